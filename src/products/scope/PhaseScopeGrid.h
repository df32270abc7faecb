#pragma once

#include "dsp/levels/YAudioBlockProcessor.h"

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

    /// Grows with every block that changes the cells, so that a picture of them is redrawn only then. Any thread.
    std::uint32_t GetBlockCount() const noexcept { return blockCount_.load(std::memory_order_relaxed); }

    /// Nothing when no cell is bright enough.
    static std::optional<Spread> MeasureSpread(const Cells& cells);

private:
    static constexpr int kBlockLength = 2048;

    void ProcessNewSamples(int channel, std::span<float> samples) override;
    void ProcessBlock() override;

    /// Cells per unit of level.
    float FollowLevel() noexcept;

    Cells cells_{};
    float level_ = 0.0f;
    std::atomic<std::uint32_t> blockCount_ = 0;
};
