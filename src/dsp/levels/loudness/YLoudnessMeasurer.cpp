/*
 * Measures the power of a signal over two sliding windows and, through a gated computer, as
 * integrated loudness. Samples come channel by channel, either plain or with their K-weighted form
 * alongside. Their squares go into the averages of the running windows, and PublishPowers() then
 * sums the channels into one atomic power per window. TakeRest() comes last: it feeds the
 * integrated measurement or raises the held maximum from the published power.
 */
#include "dsp/levels/loudness/YLoudnessMeasurer.h"

#include "dsp/levels/loudness/Loudness.h"

#include <algorithm>

YLoudnessMeasurer::YLoudnessMeasurer(Mode mode, bool allModes)
    : mode_(mode),
      allModes_(allModes),
      windows_{{{Mode::Momentary, kMomentarySeconds}, {Mode::ShortTerm, kShortTermSeconds}}}
{
}

void YLoudnessMeasurer::Prepare(double sampleRate, int channelCount)
{
    // Every later loop over the channels runs to this count and indexes the windows' fixed set of
    // channels with it.
    channelCount_ = std::clamp(channelCount, 0, kMaxChannelsPerGroup);
    for (SlidingWindow& window : windows_)
    {
        // A running window of 0.4 s at 48000 Hz takes 19200 samples; one that does not run is kept
        // at a single sample. SetMode() leaves these lengths as they are.
        for (int channel = 0; channel < channelCount_; ++channel)
            window.channels[channel].SetLength(IsRunning(window, mode_) ? sampleRate * window.seconds : 1.0);
    }
    weighting_.Prepare(sampleRate, channelCount_);
    if (allModes_ || mode_ == Mode::Integrated)
        integrated_.Prepare(sampleRate, channelCount_);
    PublishPowers();
}

void YLoudnessMeasurer::Reset()
{
    for (int channel = 0; channel < channelCount_; ++channel)
    {
        weighting_.Reset(channel);
        for (SlidingWindow& window : windows_)
            window.channels[channel].Clear();
    }
    // The published powers are stored apart from the averages, so GetPower() would go on giving
    // the old ones until the next samples came.
    PublishPowers();
    ResetValues();
}

// Leaves the windows and the weighting's memory alone, so the momentary and short-term readings
// run on without a gap.
void YLoudnessMeasurer::ResetValues()
{
    integrated_.Reset();
    heldMaximum_ = 0.0;
}

double YLoudnessMeasurer::ProcessChannel(int channel, std::span<const float> samples)
{
    if (!TakesChannel(channel))
        return 0.0;

    // Read once and passed on, so that the windows and TakeRest() work with the same mode even if
    // SetMode() is called in between.
    const Mode mode = mode_;
    if (FeedsWindows(mode))
        FeedWindows(channel, samples, mode);
    // Without weighted samples, the integrated measurement runs its own weighting on the plain
    // ones.
    return TakeRest(channel, samples, nullptr, mode);
}

double YLoudnessMeasurer::ProcessChannel(int channel, std::span<const float> samples, std::span<const float> weighted)
{
    // Both spans are cut at the same positions later, so they must match in length; otherwise
    // nothing is measured.
    if (weighted.size() != samples.size() || !TakesChannel(channel))
        return 0.0;

    const Mode mode = mode_;
    YLoudnessMeasurer* const self = this;
    FeedWindowsTogether({&self, 1}, {&mode, 1}, channel, samples, weighted);
    return TakeRest(channel, samples, weighted.data(), mode);
}

void YLoudnessMeasurer::ProcessChannel(std::span<YLoudnessMeasurer* const> measurers, int channel,
                                       std::span<const float> samples, std::span<const float> weighted)
{
    if (weighted.size() != samples.size())
        return;

    while (!measurers.empty())
    {
        // The arrays used for a group have a fixed size. Were kMaxTogether 4, ten measurers would
        // go as 4, 4 and 2.
        const std::span<YLoudnessMeasurer* const> group = measurers.first(std::min(measurers.size(), kMaxTogether));
        measurers = measurers.subspan(group.size());
        std::array<Mode, kMaxTogether> modes{};
        for (size_t i = 0; i < group.size(); ++i)
            modes[i] = group[i]->mode_;
        FeedWindowsTogether(group, std::span(modes).first(group.size()), channel, samples, weighted);
        for (size_t i = 0; i < group.size(); ++i)
        {
            if (group[i]->TakesChannel(channel))
                group[i]->TakeRest(channel, samples, weighted.data(), modes[i]);
        }
    }
}

void YLoudnessMeasurer::FeedWindowsTogether(std::span<YLoudnessMeasurer* const> measurers, std::span<const Mode> modes,
                                            int channel, std::span<const float> samples,
                                            std::span<const float> weighted)
{
    // Each window takes the weighted samples or, if its measurer is set so, the plain ones.
    constexpr size_t kMaxWindows = kMaxTogether * std::tuple_size_v<decltype(windows_)>;
    // Sorting the windows into two lists first lets one pass over the samples serve all measurers,
    // whatever their modes.
    std::array<YMovingAverage*, kMaxWindows> takingWeighted{};
    std::array<YMovingAverage*, kMaxWindows> takingPlain{};
    size_t weightedCount = 0;
    size_t plainCount = 0;
    for (size_t i = 0; i < measurers.size(); ++i)
    {
        YLoudnessMeasurer& measurer = *measurers[i];
        if (!measurer.TakesChannel(channel) || !measurer.FeedsWindows(modes[i]))
            continue;
        const bool isWeighted = measurer.weighted_;
        for (SlidingWindow& window : measurer.windows_)
        {
            if (measurer.IsRunning(window, modes[i]))
            {
                YMovingAverage* const average = &window.channels[channel];
                (isWeighted ? takingWeighted[weightedCount++] : takingPlain[plainCount++]) = average;
            }
        }
    }

    for (size_t start = 0; start < samples.size(); start += kChunkLength)
    {
        const size_t length = std::min(kChunkLength, samples.size() - start);
        YMovingAverage::PushSquares(std::span(takingWeighted).first(weightedCount), weighted.subspan(start, length));
        YMovingAverage::PushSquares(std::span(takingPlain).first(plainCount), samples.subspan(start, length));
    }
    // Publishes once the whole block is in, so that TakeRest() finds powers that include it.
    for (size_t i = 0; i < measurers.size(); ++i)
    {
        if (measurers[i]->TakesChannel(channel) && measurers[i]->FeedsWindows(modes[i]))
            measurers[i]->PublishPowers();
    }
}

// The windows must have been fed and published before. Returns the current window's power over all
// channels, or 0 in integrated mode, where the result comes from GetPower().
double YLoudnessMeasurer::TakeRest(int channel, std::span<const float> samples, const float* weighted, Mode mode)
{
    if (mode == Mode::Integrated)
    {
        if (weighted != nullptr)
            integrated_.SetWeightedChannelInput(channel, std::span(weighted, samples.size()));
        else
            integrated_.SetChannelInput(channel, samples);
        return 0.0;
    }

    // The mode's value is the index, so windows_ must keep the order of the enumerators. Channels
    // not yet fed with this block still count with their earlier samples.
    const double power = windows_[static_cast<size_t>(mode)].power.load(std::memory_order_relaxed);
    if (power > GetHeldMaximum())
        heldMaximum_.store(power, std::memory_order_relaxed);
    return power;
}

void YLoudnessMeasurer::ProcessSilence(int channel, int frames) noexcept
{
    if (!allModes_ || channel < 0 || channel >= channelCount_)
        return;

    // Clears the filter's memory, so that what sounded before the silence does not ring on into
    // the samples after it.
    weighting_.Reset(channel);
    // Zeros move the windows on, so their powers fall as the signal leaves them. The integrated
    // measurement and the held maximum are not touched.
    for (SlidingWindow& window : windows_)
        window.channels[channel].PushZeros(frames);
    PublishPowers();
}

void YLoudnessMeasurer::SetMode(Mode mode) noexcept
{
    // Beyond this range the mode would index past the windows.
    mode_ = std::clamp(mode, Mode::Momentary, Mode::Integrated);
    // A maximum held from one window says nothing about another, so holding starts afresh.
    heldMaximum_ = 0.0;
}

double YLoudnessMeasurer::GetPower() const noexcept
{
    const Mode mode = mode_;
    if (mode == Mode::Integrated)
        return integrated_.GetPower();
    return windows_[static_cast<size_t>(mode)].power.load(std::memory_order_relaxed);
}

void YLoudnessMeasurer::FeedWindows(int channel, std::span<const float> samples, Mode mode)
{
    const bool isWeighted = weighted_;
    std::array<float, kChunkLength> filtered;
    while (!samples.empty())
    {
        std::span<const float> chunk = samples.first(std::min(samples.size(), filtered.size()));
        samples = samples.subspan(chunk.size());
        if (isWeighted)
        {
            // The input is read-only and may be longer than the buffer, so it is weighted chunk by
            // chunk into the buffer, which then stands in for the chunk.
            const std::span<float> result = std::span(filtered).first(chunk.size());
            weighting_.Process(channel, chunk, result);
            chunk = result;
        }
        for (SlidingWindow& window : windows_)
        {
            if (IsRunning(window, mode))
                window.channels[channel].PushSquares(chunk);
        }
    }
    PublishPowers();
}

void YLoudnessMeasurer::PublishPowers() noexcept
{
    for (SlidingWindow& window : windows_)
    {
        double power = 0.0;
        for (int channel = 0; channel < channelCount_; ++channel)
            power += GetLoudnessChannelWeight(channel) * window.channels[channel].GetMean();
        // With weights of 1, channel means of 0.02 and 0.03 publish 0.05. A negative sum becomes
        // 0, and so does one that is not a number, because std::max() returns its first argument
        // when the comparison fails; the order of the arguments matters.
        window.power.store(std::max(0.0, power), std::memory_order_relaxed);
    }
}
