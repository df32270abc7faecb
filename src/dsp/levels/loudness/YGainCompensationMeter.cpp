#include "dsp/levels/loudness/YGainCompensationMeter.h"

#include "core/math/Rounding.h"
#include "dsp/levels/loudness/Loudness.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kGeneratorPower = 0.05;
constexpr double kSilentPower = 1e-10;
constexpr double kLowestGain = 0.01;
constexpr double kHighestGain = 100.0;
constexpr int kChunkLength = 512;
/// The most that the gain falls by over a block (6 dB). A greater fall means that the effect has just become far
/// louder, and a ramp from the gain of its quieter sound would play the start of the louder one at that gain.
constexpr double kLargestRampedFall = 2.0;
} // namespace

void YGainCompensationMeter::Setup(double sampleRate, int channelCount, int latency)
{
    input_.Prepare(sampleRate, channelCount, latency, windowSeconds_);
    output_.Prepare(sampleRate, channelCount, 0, windowSeconds_);
    inputPower_ = 0.0;
    gain_ = 0.0;
    scaling_ = false;
    settlingLength_ = RoundHalfUpToInt(sampleRate * kSettlingSeconds);
    settlingSamples_ = settlingLength_;
}

void YGainCompensationMeter::MeasureInput(std::span<const float* const> channels, int frames)
{
    inputPower_ = input_.Measure(channels, frames);
}

void YGainCompensationMeter::AssumeGeneratorInput() noexcept
{
    inputPower_ = kGeneratorPower;
}

void YGainCompensationMeter::MeasureOutputAndCompensate(std::span<float* const> channels, int frames)
{
    if (frames < 1)
        return;

    const double outputPower = output_.Measure(channels, frames);
    double target = 1.0;
    if (outputPower >= kSilentPower)
        target = std::clamp(std::sqrt(inputPower_ / outputPower), kLowestGain, kHighestGain);
    if (settlingSamples_ > 0)
    {
        target = std::min(target, 1.0);
        settlingSamples_ -= frames;
    }

    // While the control scales, a gain that falls that far was meant for a far quieter output and falls at once; it
    // rises, and falls by less, over the block. Just turned on, it starts from the gain just heard, which was meant
    // for what the effect plays now, and glides from there however far it falls.
    const double start = scaling_ && gain_ > kLargestRampedFall * target ? target : gain_;
    for (float* channel : channels)
    {
        const std::span<float> samples(channel, frames);
        ScaleWithRamp(samples, samples, static_cast<float>(start), static_cast<float>((target - start) / frames));
    }
    gain_ = target;
    scaling_ = true;
}

void YGainCompensationMeter::Release(std::span<float* const> channels, int frames)
{
    if (frames < 1)
        return;
    // The block plays as the effect made it: a control turned on later starts from that gain, not from the fade-in
    // of a fresh one, whose output has been heard all along.
    if (!scaling_)
    {
        gain_ = 1.0;
        return;
    }
    // The gain is never below kLowestGain after a scaled block.
    const double factor = std::pow(1.0 / gain_, 1.0 / frames);
    for (float* channel : channels)
    {
        double gain = gain_;
        for (float& sample : std::span(channel, frames))
        {
            sample *= static_cast<float>(gain);
            gain *= factor;
        }
    }
    gain_ = 1.0;
    scaling_ = false;
    input_.Restart();
    output_.Restart();
    inputPower_ = 0.0;
    settlingSamples_ = settlingLength_;
}

void YGainCompensationMeter::Side::Prepare(double sampleRate, int channelCount, int delay, double windowSeconds)
{
    measuredChannels = std::clamp(channelCount, 0, kMaxChannelsPerGroup);
    mean.SetLength(RoundHalfUp(sampleRate * windowSeconds));
    weighting.Prepare(sampleRate, channelCount);
    for (YAudioFilters::Delay<float>& line : std::span(delays).first(measuredChannels))
    {
        if (delay > 0)
            line.SetCount(delay);
        else
            line.Clear();
    }
}

void YGainCompensationMeter::Side::Restart() noexcept
{
    mean.Clear();
    for (int channel = 0; channel < static_cast<int>(measuredChannels); ++channel)
    {
        delays[channel].Silence();
        weighting.Reset(channel);
    }
}

double YGainCompensationMeter::Side::Measure(std::span<const float* const> channels, int frames)
{
    const int channelCount = static_cast<int>(std::min(channels.size(), measuredChannels));
    if (channelCount == 0)
        return 0.0;

    const auto share = static_cast<float>(1.0 / channelCount);
    for (int done = 0; done < frames; done += kChunkLength)
    {
        const size_t count = std::min(frames - done, kChunkLength);
        std::array<float, kChunkLength> powers{};
        std::array<float, kChunkLength> scratch;
        const std::span<float> weighted = std::span(scratch).first(count);
        for (int channel = 0; channel < channelCount; ++channel)
        {
            delays[channel].Process({channels[channel] + done, count}, weighted);
            weighting.Process(channel, weighted, weighted);
            for (size_t i = 0; i < count; ++i)
                powers[i] += weighted[i] * weighted[i] * share;
        }
        mean.Push(std::span(powers).first(count));
    }

    // A mean that rounding has taken below 0 would have no square root.
    return std::max(0.0, mean.GetMean());
}

void YGainCompensationMeter::CopyFrom(const YGainCompensationMeter& other)
{
    input_.CopyFrom(other.input_);
    output_.CopyFrom(other.output_);
    windowSeconds_ = other.windowSeconds_;
    inputPower_ = other.inputPower_;
    gain_ = other.gain_;
    settlingLength_ = other.settlingLength_;
    settlingSamples_ = other.settlingSamples_;
    scaling_ = other.scaling_;
}

void YGainCompensationMeter::Side::CopyFrom(const Side& other)
{
    delays = other.delays;
    weighting.CopyFrom(other.weighting);
    mean = other.mean;
    measuredChannels = other.measuredChannels;
}
