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
    channelCount_ = std::clamp(channelCount, 0, kMaxChannelsPerGroup);
    for (SlidingWindow& window : windows_)
    {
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
    PublishPowers();
    ResetValues();
}

void YLoudnessMeasurer::ResetValues()
{
    integrated_.Reset();
    heldMaximum_ = 0.0;
}

double YLoudnessMeasurer::ProcessChannel(int channel, std::span<const float> samples)
{
    return Take(channel, samples, nullptr);
}

double YLoudnessMeasurer::ProcessChannel(int channel, std::span<const float> samples, std::span<const float> weighted)
{
    return weighted.size() == samples.size() ? Take(channel, samples, weighted.data()) : 0.0;
}

double YLoudnessMeasurer::Take(int channel, std::span<const float> samples, const float* weighted)
{
    if (channel < 0 || channel >= channelCount_)
        return 0.0;

    const Mode mode = mode_;
    if (allModes_ || mode != Mode::Integrated)
        FeedWindows(channel, samples, weighted, mode);
    if (mode == Mode::Integrated)
    {
        if (weighted != nullptr)
            integrated_.SetWeightedChannelInput(channel, std::span(weighted, samples.size()));
        else
            integrated_.SetChannelInput(channel, samples);
        return 0.0;
    }

    const double power = windows_[static_cast<size_t>(mode)].power.load(std::memory_order_relaxed);
    if (power > GetHeldMaximum())
        heldMaximum_.store(power, std::memory_order_relaxed);
    return power;
}

void YLoudnessMeasurer::ProcessSilence(int channel, int frames) noexcept
{
    if (!allModes_ || channel < 0 || channel >= channelCount_)
        return;

    weighting_.Reset(channel);
    for (SlidingWindow& window : windows_)
        window.channels[channel].PushZeros(frames);
    PublishPowers();
}

void YLoudnessMeasurer::SetMode(Mode mode) noexcept
{
    mode_ = std::clamp(mode, Mode::Momentary, Mode::Integrated);
    heldMaximum_ = 0.0;
}

double YLoudnessMeasurer::GetPower() const noexcept
{
    const Mode mode = mode_;
    if (mode == Mode::Integrated)
        return integrated_.GetPower();
    return windows_[static_cast<size_t>(mode)].power.load(std::memory_order_relaxed);
}

void YLoudnessMeasurer::FeedWindows(int channel, std::span<const float> samples, const float* weighted, Mode mode)
{
    const bool isWeighted = weighted_;
    if (isWeighted && weighted != nullptr)
        samples = std::span(weighted, samples.size());
    std::array<float, 1024> filtered;
    while (!samples.empty())
    {
        std::span<const float> chunk = samples.first(std::min(samples.size(), filtered.size()));
        samples = samples.subspan(chunk.size());
        if (isWeighted && weighted == nullptr)
        {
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
        window.power.store(std::max(0.0, power), std::memory_order_relaxed);
    }
}
