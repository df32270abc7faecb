#include "products/utility/OrvanelAudioEffectPlugin.h"

#include <algorithm>
#include <utility>

// The delay lines: a new length taken at once or faded down to, the fade after the stages that follow the delay, the
// lines that start on the first sample that they take in, and the lines that the old chain of a join hears.

void OrvanelAudioEffectPlugin::TakeDelayLength(bool runsOn, int frames)
{
    if (delayFade_.under.IsUnderWay() && !runsOn)
        EndDelayFade();
    // A length set while a fade runs, as where a glide of the time cuts the host's block, fades in once it has ended:
    // a line cut short in the midst of its fade would jump to the shorter delay.
    if (!delayFade_.pending || delayFade_.under.IsUnderWay())
        return;
    const int pending = *std::exchange(delayFade_.pending, std::nullopt);
    if (runsOn && pending < delays_[0].GetCount())
    {
        delayFade_.under = YAudioFilters::DelayFade::To(pending, GetFramesLeftInHostBlock(frames));
        delayFade_.oldMemories = memories_;
        delayFade_.oldExpression = expression_.GetMemory();
    }
    else if (pending >= 1)
        TakeDelayCountAtOnce(pending);
}

void OrvanelAudioEffectPlugin::TakeDelayCountAtOnce(int length)
{
    if (!running_.delay.IsRunning() || length >= delays_[0].GetCount())
        return SetDelayCount(length);
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        delays_[channel].TrimOrPad(length);
}

void OrvanelAudioEffectPlugin::SetDelayCount(int length)
{
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        delays_[channel].SetCount(length);
}

void OrvanelAudioEffectPlugin::EndDelayFade() noexcept
{
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        delays_[channel].TrimOrPad(delayFade_.under.to);
    delayFade_.under = {};
}

void OrvanelAudioEffectPlugin::DelayInPlace(float* const* channels, int frames) noexcept
{
    if (!delayFade_.under.IsUnderWay())
    {
        for (int channel = 0; channel < GetChannelCount(); ++channel)
            delays_[channel].ProcessInPlace(std::span(channels[channel], frames));
        return;
    }
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        delays_[channel].ProcessFadingInPlace(std::span(channels[channel], frames), delayFade_.under);
    if (delayFade_.under.Advance(frames))
        EndDelayFade();
}

bool OrvanelAudioEffectPlugin::FadesAfterStages(const ChainShape& shape, int frames) const noexcept
{
    const bool shapes = IsOn(shape, kRms) || IsOn(shape, kEnvelope) || IsOn(shape, kMath) || shape.back() != 0;
    return shapes && delayFade_.under.IsUnderWay() && frames <= kPreparedBlockLength;
}

void OrvanelAudioEffectPlugin::PlayFadeAfterStages(const ChainShape& shape, const Settings& settings,
                                                   float* const* channels, int frames)
{
    StartLines(channels, frames);
    std::array<float*, kMaxChannels> shorter{};
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        shorter[channel] = delayFade_.shorter[channel].data();
        delays_[channel].ProcessBothInPlace(std::span(channels[channel], frames), std::span(shorter[channel], frames),
                                            delayFade_.under.to);
    }
    // The old delay through the stages as they went on hearing it, and the new one through them as they are.
    WithMemories(delayFade_.oldMemories, delayFade_.oldExpression,
                 [&] { PlayAfterDelay(shape, settings, channels, frames); });
    PlayAfterDelay(shape, settings, shorter.data(), frames);
    const YAudioFilters::FadeShares shares = delayFade_.under.Shares();
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        for (int i = 0; i < frames; ++i)
            channels[channel][i] =
                YAudioFilters::DelayFade::Mix(channels[channel][i], shorter[channel][i], shares.At(i));
    }
    if (delayFade_.under.Advance(frames))
        EndDelayFade();
}

void OrvanelAudioEffectPlugin::StartLines(float* const* channels, int frames) noexcept
{
    if (!startsLines_ || frames <= 0)
        return;
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        delays_[channel].Fill(channels[channel][0]);
    startsLines_ = false;
}

void OrvanelAudioEffectPlugin::ApplyDelay(DelayUse delay, float* const* channels, int frames)
{
    if (delay == DelayUse::Store)
    {
        StartLines(channels, frames);
        DelayInPlace(channels, frames);
    }
    for (int channel = 0; delay == DelayUse::Held && channel < GetChannelCount(); ++channel)
        joined_.heldLines[channel].ProcessInPlace(std::span(channels[channel], frames));
}

void OrvanelAudioEffectPlugin::HeldLine::Prepare(int length)
{
    line_.assign(static_cast<std::size_t>(std::max(length, 1)), 0.0f);
    delay_ = 0;
    played_ = 0;
}

void OrvanelAudioEffectPlugin::HeldLine::Start(const YAudioFilters::Delay<float>& line) noexcept
{
    delay_ = line.GetCount();
    line.Peek(std::span(line_).first(static_cast<std::size_t>(std::min<long long>(delay_, std::ssize(line_)))));
    played_ = 0;
}

void OrvanelAudioEffectPlugin::HeldLine::ProcessInPlace(std::span<float> samples) noexcept
{
    const long long length = std::ssize(line_);
    if (length == 0)
        return;
    // The old chain plays no longer than the line.
    for (float& sample : samples)
    {
        const long long at = std::min<long long>(played_, length - 1);
        if (delay_ + at < length)
            line_[static_cast<std::size_t>(delay_ + at)] = sample;
        sample = line_[static_cast<std::size_t>(at)];
        played_ = static_cast<int>(std::min(at + 1, length - 1));
    }
}
