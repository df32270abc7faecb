#pragma once

#include "dsp/levels/YAudioBlockProcessor.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

/// The picture of a goniometer: every pair of samples is a point with the mid signal upwards and the side signal
/// to the right. Points build up and fade, and the scale follows the level.
class PhaseScopeGrid : private YAudioBlockProcessor
{
public:
    static constexpr int kSize = 257;
    static constexpr int kCentre = kSize / 2;

    /// Intensities from 0 to 1, row by row from the top.
    using Cells = std::array<float, kSize * kSize>;

    /// Below this an intensity shows as nothing in a picture of 8-bit alpha; it is far below what the spread counts.
    static constexpr float kFaintestShown = 1.0f / 255.0f;

    /// The columns `first` to `last` of a row. The cells outside a row's span in the grid are all fainter than
    /// kFaintestShown.
    struct RowSpan
    {
        int first = kSize;
        int last = -1;

        bool IsEmpty() const noexcept { return first > last; }
        friend bool operator==(const RowSpan&, const RowSpan&) = default;
    };
    using RowSpans = std::array<RowSpan, kSize>;

    /// A copy of the cells that can show: those within the spans. Elsewhere `cells` holds what it held before.
    struct Visible
    {
        Cells cells{};
        RowSpans spans;
    };

    /// Where a picture's bright cells lie, in cells.
    struct Spread
    {
        double centreX;
        double centreY;
        double angle; ///< of the principal axis, in radians from the right towards the bottom
        double radiusAlong;
        double radiusAcross;
    };

    std::atomic<double> attack = 0.5;  ///< 0..1: how slowly points build up
    std::atomic<double> release = 0.5; ///< 0..1: how slowly they fade; at 1 never

    PhaseScopeGrid();

    void FeedSamples(const float* left, const float* right, int frames);

    /// Copy them under the lock that feeding holds.
    const Cells& GetCells() const noexcept { return cells_; }

    /// Copies the cells that can show, about as many as the cloud of points has covered lately, and their spans.
    /// Under the lock that feeding holds.
    void CopyVisible(Visible& copy) const noexcept;

    /// Grows with every block that changes the cells, so that a picture of them is redrawn only then. Any thread.
    std::uint32_t GetBlockCount() const noexcept { return blockCount_.load(std::memory_order_relaxed); }

    /// Nothing when no cell is bright enough.
    static std::optional<Spread> MeasureSpread(const Cells& cells);

    /// The same of a copy that holds only the cells that can show: exactly what the whole grid gives.
    static std::optional<Spread> MeasureSpread(const Visible& copy);

private:
    static constexpr int kBlockLength = 2048;

    void ProcessNewSamples(int channel, std::span<float> samples) override;
    void ProcessBlock() override;

    /// Cells per unit of level.
    float FollowLevel() noexcept;

    static std::optional<Spread> MeasureSpread(const Cells& cells, const RowSpans& spans);

    /// Where the points of a row have fallen lately: no cell outside both spans shows. Points since `older` was begun
    /// lie in `recent`; when the cells of `older` alone have all faded out, `older` takes over what `recent` holds.
    struct RowHistory
    {
        RowSpan older;
        RowSpan recent;
        float olderBound = 0.0f; ///< no cell of `older` outside `recent` exceeds it
    };

    /// Keeps the rows' histories true of the cells after the fade.
    void FadeRows(float fade) noexcept;

    Cells cells_{};
    std::array<RowHistory, kSize> rows_;
    float level_ = 0.0f;
    std::atomic<std::uint32_t> blockCount_ = 0;
};
