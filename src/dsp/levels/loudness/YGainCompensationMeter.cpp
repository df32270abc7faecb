#include "dsp/levels/loudness/YGainCompensationMeter.h"

#include "core/math/Rounding.h"
#include "dsp/levels/loudness/Loudness.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
constexpr double kGeneratorPower = 0.05;
constexpr double kSilentPower = 1e-10;
constexpr double kLowestGain = 0.01;
constexpr double kHighestGain = 100.0;
constexpr int kChunkLength = 512;
/// Blocks up to this many frames hold a fall without allocating.
constexpr size_t kReservedFrames = 8192;
/// How fast a held fall may move, as a share of itself per sample, times the block's length: a gain that moves by
/// that share adds a step of at most that share of the ceiling over the block, as a fade over it would. Fast enough to
/// follow an output that grows by 24 dB within the block, slow enough not to bend each wave of a tone at its peaks.
constexpr double kHeldFallRate = 4.0;

double BlockPeak(std::span<float* const> channels, int frames) noexcept
{
    double peak = 0.0;
    for (const float* channel : channels)
        for (const float sample : std::span(channel, frames))
            peak = std::max(peak, static_cast<double>(std::abs(sample)));
    return peak;
}
} // namespace

void YGainCompensationMeter::Setup(double sampleRate, int channelCount, int latency)
{
    input_.Prepare(sampleRate, channelCount, latency, windowSeconds_);
    output_.Prepare(sampleRate, channelCount, 0, windowSeconds_);
    inputPower_ = 0.0;
    gain_ = 0.0;
    heardPeak_ = 0.0;
    scaling_ = false;
    gains_.reserve(kReservedFrames);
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

    // The last block was heard at its peak, and this one is heard at its own at the new gain: the louder of the two is
    // as loud as a fall may play. A ramp from a gain meant for a far quieter output would play louder.
    const double blockPeak = BlockPeak(channels, frames);
    const double ceiling = std::max(heardPeak_, target * blockPeak);
    if (scaling_ && gain_ > target && gain_ * blockPeak > ceiling)
    {
        if (gains_.size() < static_cast<size_t>(frames))
            gains_.resize(frames);
        const std::span<float> gains = std::span(gains_).first(frames);
        HoldFall(channels, gains, target, ceiling);
        for (float* channel : channels)
        {
            const std::span<float> samples(channel, frames);
            std::transform(samples.begin(), samples.end(), gains.begin(), samples.begin(), std::multiplies<>());
        }
    }
    else
    {
        const auto start = static_cast<float>(gain_);
        const auto step = static_cast<float>((target - gain_) / frames);
        for (float* channel : channels)
        {
            const std::span<float> samples(channel, frames);
            ScaleWithRamp(samples, samples, start, step);
        }
    }
    heardPeak_ = BlockPeak(channels, frames);
    gain_ = target;
    scaling_ = true;
}

void YGainCompensationMeter::HoldFall(std::span<float* const> channels, std::span<float> gains, double target,
                                      double ceiling) const noexcept
{
    const auto frames = static_cast<int>(gains.size());
    const auto start = static_cast<float>(gain_);
    const auto step = static_cast<float>((target - gain_) / frames);
    const auto limit = static_cast<float>(ceiling);
    for (int i = 0; i < frames; ++i)
    {
        float loudest = 0.0f;
        for (const float* channel : channels)
            loudest = std::max(loudest, std::abs(channel[i]));
        const float ramp = start + static_cast<float>(i) * step;
        // At least the target: no sample of the block is louder than the ceiling at that.
        gains[i] = loudest * ramp > limit ? limit / loudest : ramp;
    }
    // The largest gains that move by at most `rate` of themselves per sample and nowhere exceed those found: each
    // sample's gain is the least of every other's, raised by the rate for each sample between them.
    const auto rate = static_cast<float>(1.0 + kHeldFallRate / frames);
    for (int i = frames - 2; i >= 0; --i)
        gains[i] = std::min(gains[i], gains[i + 1] * rate);
    for (int i = 1; i < frames; ++i)
        gains[i] = std::min(gains[i], gains[i - 1] * rate);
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
    heardPeak_ = other.heardPeak_;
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
