#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

/// The analysis knows no magnitude below this.
inline constexpr float kMagnitudeFloor = 1e-10f;
inline constexpr float kLogMagnitudeFloor = -23.02585f;

/// Gathers the spectra of successive blocks into the curve that one kind of graph shows. Frames and results hold
/// the natural logarithms of magnitudes, one for each bin.
class BlockProcessor
{
public:
    enum Kind
    {
        kAverage,
        kAverageInfinite,
        kMaximum,
        kMaximumInfinite,
        kKindCount
    };

    struct Format
    {
        int binCount;
        int averagedFrames; ///< at least 1
        double blocksPerSecond;
        /// The most frames that a later Configure() of as many bins may average: room is made for them now, so that
        /// that one allocates nothing, as where a host moves the averaging time on the audio thread.
        int longestAveragedFrames = 0;
    };

    static std::unique_ptr<BlockProcessor> Create(Kind kind);

    virtual ~BlockProcessor() = default;

    /// Must come before the other calls, none of which allocates. Keeps what was gathered if that is still valid.
    virtual void Configure(const Format& format) = 0;

    virtual void Reset() noexcept = 0;
    virtual void AddFrame(std::span<const float> frame) noexcept = 0;
    virtual void GetResult(std::span<float> result) const noexcept = 0;
};

/// The mean since the last reset.
class BlockProcessorAverageInfinite : public BlockProcessor
{
public:
    void Configure(const Format& format) override;
    void Reset() noexcept override;
    void AddFrame(std::span<const float> frame) noexcept override;
    void GetResult(std::span<float> result) const noexcept override;

protected:
    std::vector<float> sum_;
    std::int64_t frameCount_ = 0; ///< in the sum
};

/// The mean of the latest frames.
///
/// A history that would exceed kMaxHistoryValues keeps sums of several frames instead. Those leave the mean together,
/// so that it still spans about the time that was asked for.
class BlockProcessorAverage : public BlockProcessorAverageInfinite
{
public:
    static constexpr int kMaxHistoryValues = 1 << 22;

    void Configure(const Format& format) override;
    void Reset() noexcept override;
    void AddFrame(std::span<const float> frame) noexcept override;

private:
    std::vector<float> history_; ///< a ring of slots, each the sum of `framesPerSlot_` frames
    int averagedFrames_ = 0;
    int slotCount_ = 0;
    int framesPerSlot_ = 1;
    int slot_ = 0;
    int framesInSlot_ = 0;
};

/// The highest value since the last reset.
class BlockProcessorMaximumInfinite : public BlockProcessor
{
public:
    static constexpr float kEmpty = -400.0f;

    void Configure(const Format& format) override;
    void Reset() noexcept override;
    void AddFrame(std::span<const float> frame) noexcept override;
    void GetResult(std::span<float> result) const noexcept override;

protected:
    std::vector<float> held_;
};

/// A peak hold that falls by one neper (8.7 dB) a second.
class BlockProcessorMaximum : public BlockProcessorMaximumInfinite
{
public:
    void Configure(const Format& format) override;
    void AddFrame(std::span<const float> frame) noexcept override;

private:
    float fallPerBlock_ = 0.0f;
};
