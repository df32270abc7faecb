#pragma once

#include "dsp/levels/YMovingAverage.h"
#include "dsp/levels/loudness/YAudioIntegratedLoudnessComputer.h"
#include "dsp/levels/loudness/YKWeighting.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

/// The measurement behind a loudness meter. Results are powers, which PowerToLU() turns into readings.
/// Its owner keeps feeding, preparing and resetting apart; the rest may be called from any thread.
class YLoudnessMeasurer
{
public:
    enum class Mode : int32_t
    {
        Momentary, ///< the last 0.4 s
        ShortTerm, ///< the last 3 s
        Integrated
    };

    /// With `allModes` both sliding windows run in every mode, so that SetMode() needs no Prepare() after it.
    /// The integrated loudness grows only while it is the mode.
    explicit YLoudnessMeasurer(Mode mode, bool allModes = false);

    /// Empties the sliding windows; the integrated loudness and the held maximum stay. Allocates.
    void Prepare(double sampleRate, int channelCount);

    /// Forgets everything that has been measured.
    void Reset();

    /// Forgets the integrated loudness and the held maximum.
    void ResetValues();

    /// Takes the next block of one channel; give every channel in order.
    /// Returns the power of the sliding window, or 0 in the integrated mode.
    double ProcessChannel(int channel, std::span<const float> samples);

    /// The same with the samples K-weighted already, by a YKWeighting that serves several measurers of one signal.
    /// Both blocks have one length: the unweighted windows take `samples`, everything else `weighted`.
    double ProcessChannel(int channel, std::span<const float> samples, std::span<const float> weighted);

    /// ProcessChannel() with samples K-weighted already, for each of several measurers of one signal, with the same
    /// results in less time: their sliding windows take the samples together.
    static void ProcessChannel(std::span<YLoudnessMeasurer* const> measurers, int channel,
                               std::span<const float> samples, std::span<const float> weighted);

    /// Lets silence into the sliding windows of one channel. Does nothing without `allModes`.
    void ProcessSilence(int channel, int frames) noexcept;

    /// Also forgets the held maximum.
    void SetMode(Mode mode) noexcept;
    Mode GetMode() const noexcept { return mode_; }

    /// Whether the sliding windows are K-weighted, as they are at first. The integrated loudness always is.
    void SetWeighted(bool weighted) noexcept { weighted_ = weighted; }
    bool IsWeighted() const noexcept { return weighted_; }

    double GetPower() const noexcept;

    /// The largest power of the sliding window since the last reset or change of mode.
    double GetHeldMaximum() const noexcept { return heldMaximum_.load(std::memory_order_relaxed); }

private:
    struct SlidingWindow
    {
        Mode mode;
        double seconds;
        std::array<YMovingAverage, kMaxChannelsPerGroup> channels;
        std::atomic<double> power = 0.0;
    };

    bool IsRunning(const SlidingWindow& window, Mode mode) const noexcept { return allModes_ || window.mode == mode; }
    /// The measurers that ProcessChannel() feeds together at most; it takes more in groups of this many.
    static constexpr size_t kMaxTogether = 4;

    /// The samples that the sliding windows take at a time.
    static constexpr size_t kChunkLength = 1024;

    bool TakesChannel(int channel) const noexcept { return channel >= 0 && channel < channelCount_; }
    bool FeedsWindows(Mode mode) const noexcept { return allModes_ || mode != Mode::Integrated; }
    /// Weights the samples itself, unless it is set not to.
    void FeedWindows(int channel, std::span<const float> samples, Mode mode);
    double TakeRest(int channel, std::span<const float> samples, const float* weighted, Mode mode);

    /// Feeds the sliding windows of measurers that take the channel, each in its mode, with weighted samples.
    static void FeedWindowsTogether(std::span<YLoudnessMeasurer* const> measurers, std::span<const Mode> modes,
                                    int channel, std::span<const float> samples, std::span<const float> weighted);
    void PublishPowers() noexcept;

    std::atomic<Mode> mode_;
    const bool allModes_;
    std::atomic<bool> weighted_ = true;
    int channelCount_ = 0;
    YKWeighting weighting_;
    std::array<SlidingWindow, 2> windows_;
    YAudioIntegratedLoudnessComputer integrated_;
    std::atomic<double> heldMaximum_ = 0.0;
};
