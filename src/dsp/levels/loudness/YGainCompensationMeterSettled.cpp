// The automatic gain's settled follow: how the meter takes what the effect tells of its new settings, what they would
// have played, measured ahead of the block in which they are heard, or a scale that the effect applies last.

#include "dsp/levels/loudness/YGainCompensationMeter.h"

#include "core/math/Rounding.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
/// How long the K-weighting runs on what FollowSettingsTo() is given before that is measured: 8 time constants of its
/// high-pass, by which an offset that it starts on has died away.
constexpr double kSettledLeadSeconds = 0.035;
} // namespace

YGainCompensationMeter::Settled YGainCompensationMeter::FollowSettingsTo(std::span<const float* const> settled,
                                                                         int frames)
{
    const int lead = RoundHalfUpToInt(sampleRate_ * kSettledLeadSeconds);
    const int measured = std::min(frames - lead, output_.mean.GetLength());
    if (!scaling_ || measured < 1 || settled.size() > kMaxChannelsPerGroup)
        return Settled::Untold;
    std::array<const float*, kMaxChannelsPerGroup> from{};
    for (std::size_t channel = 0; channel < settled.size(); ++channel)
        from[channel] = settled[channel] + (frames - measured - lead);
    settled_.Restart();
    settled_.Measure(std::span(from).first(settled.size()), lead);
    for (std::size_t channel = 0; channel < settled.size(); ++channel)
        from[channel] += lead;
    settled_.Measure(std::span(from).first(settled.size()), measured);
    return TakeSettledPower(settled_.block.GetMean(), measured);
}

void YGainCompensationMeter::BeginSettled() noexcept
{
    settled_.Restart();
    settledSteps_ = {};
    settledLead_ = RoundHalfUpToInt(sampleRate_ * kSettledLeadSeconds);
}

void YGainCompensationMeter::SettleFurther(std::span<const float* const> part, int frames)
{
    // What the weighting gives before it has run for the lead is left out, as FollowSettingsTo() leaves it.
    const int lead = std::clamp(settledLead_, 0, frames);
    if (lead > 0)
        settled_.Measure(part, lead);
    settledLead_ -= lead;
    if (lead == frames)
        return;
    std::array<const float*, kMaxChannelsPerGroup> from{};
    const std::size_t channels = std::min(part.size(), from.size());
    for (std::size_t channel = 0; channel < channels; ++channel)
        from[channel] = part[channel] + lead;
    settled_.Measure(std::span(from).first(channels), frames - lead);
    settledSteps_.Add(settled_.block);
}

YGainCompensationMeter::Settled YGainCompensationMeter::TakeSettled() noexcept
{
    const int window = std::min(output_.mean.GetLength(), settled_.mean.GetLength());
    if (!scaling_ || settledSteps_.frames < 1)
        return Settled::Untold;
    // Beyond the windows' length, the last of it, as FollowSettingsTo() takes.
    if (settledSteps_.frames > window)
        return TakeSettledPower(settled_.mean.GetMeanOfLast(window), window);
    return TakeSettledPower(settledSteps_.GetMean(), settledSteps_.frames);
}

YGainCompensationMeter::Settled YGainCompensationMeter::TakeSettledPower(double louder, int measured) noexcept
{
    const double measuredBefore = output_.mean.GetMeanOfLast(measured);
    if (measuredBefore < kSilentPower)
        return Settled::Untold;
    settledUpToBlock_ = true;
    if (louder <= measuredBefore)
    {
        quieter_ =
            louder >= kSilentPower ? SettledPower{.power = louder, .scale = louder / measuredBefore} : SettledPower{};
        return Settled::NoLouder;
    }
    TakeSettledAs({.power = louder, .scale = louder / measuredBefore});
    return Settled::Taken;
}

void YGainCompensationMeter::TakeSettledAs(const SettledPower& settled) noexcept
{
    output_.Scale(settled.scale);
    outputLately_.Scale(settled.scale);
    outputTurnLately_.Scale(settled.scale);
    endsLately_.Scale(settled.scale);
    settledPower_ = settled.power;
    // The windows know what the output has become: nothing to follow.
    rise_ = {};
    settingsMove_ = settingsMoved_ = false;
}

void YGainCompensationMeter::FollowSettledBlock(int channel, std::span<const float> settled, double gain) noexcept
{
    if (channel < 0 || static_cast<size_t>(channel) >= settled_.measuredChannels)
        return;
    // The weighting runs on beyond the block's start.
    settledUpToBlock_ = false;
    double sum = 0.0;
    std::array<float, kChunkLength> weighted;
    for (size_t done = 0; done < settled.size(); done += weighted.size())
    {
        const std::span<const float> chunk = settled.subspan(done, std::min(weighted.size(), settled.size() - done));
        const std::span<float> through = std::span(weighted).first(chunk.size());
        // At the gain, as the weighting's memory holds what FollowSettingsTo() measured: a block through it at another
        // scale would ring as a step of the difference, an offset's above all.
        std::ranges::transform(chunk, through.begin(),
                               [gain](float sample) { return static_cast<float>(sample * gain); });
        settled_.weighting.Process(channel, through, through);
        for (const float sample : through)
            sum += static_cast<double>(sample) * sample;
    }
    settledBlock_ = {settledBlock_.sum + sum, static_cast<int>(settled.size())};
}

bool YGainCompensationMeter::TakeOutputScale(double factor) noexcept
{
    if (!scaling_ || !(factor > 0.0) || !std::isfinite(factor))
        return false;
    const double power = factor * factor;
    output_.Scale(power);
    output_.weighting.Scale(factor);
    outputLately_.Scale(power);
    outputTurnLately_.Scale(power);
    output_.ScaleLastWeighted(factor);
    peakLately_.Scale(factor);
    loudestMade_.Scale(factor);
    endsLately_.Scale(power);
    rise_.output.Scale(power);
    rise_.endsBefore *= power;
    // What was heard stays as loud: the gain falls as the output rises.
    gain_ /= factor;
    scaleTaken_ = true;
    return true;
}
