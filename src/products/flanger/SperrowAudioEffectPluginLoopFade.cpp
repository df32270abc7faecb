#include "products/flanger/SperrowAudioEffectPlugin.h"

#include <algorithm>
#include <cmath>

void SperrowAudioEffectPlugin::StartLoopFade(int frames)
{
    // The designs heard, before the new ones are made.
    leavingSettings_ = settings_;
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        // A pre-delay's fade under way goes on in both.
        leaving_[channel].CopyLoopFrom(channels_[channel]);
        if (channels_[channel].IsFadingPreDelay())
            continue;
        const int played = channels_[channel].GetPlayedPreDelay();
        leaving_[channel].TakePreDelayAtOnce(played);
        leavingSettings_.preDelay = played;
    }
    // The mix as it was heard, before the pieces of this block move it.
    const double depth = depthGlide_.GetHeard();
    const double jet = jetGlide_.GetHeard();
    leavingDepth_ = std::isnan(depth) ? parameters_[kDepth].real.value : depth;
    leavingJet_ = std::isnan(jet) ? parameters_[kJet].real.value : jet;
    loopFade_.Start(std::max(frames, 1));
    leavingOffsetsStand_ = false;
    leavingSweepStands_ = false;
}

void SperrowAudioEffectPlugin::LeaveOffsetsStanding() noexcept
{
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        leavingOffsets_[channel] = phaseGlides_[channel].GetStanding();
    leavingOffsetsStand_ = true;
}

void SperrowAudioEffectPlugin::LeaveSweepStanding()
{
    leavingSweep_ = sweep_;
    leavingSweep_.SetTargetDepth(sweep_.GetDepth(), sweep_.GetDepth());
    leavingSweepStands_ = true;
    // The tape modes delay the dry signal by a share of the depth: the loops that leave mix theirs at the depth that
    // they stand at.
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        leaving_[channel].CopyDryFrom(channels_[channel]);
}

YAudioFilters::FadeShares SperrowAudioEffectPlugin::TakeLoopFade(int frames) noexcept
{
    const YAudioFilters::FadeShares shares = loopFade_.SharesOver(frames);
    loopFade_.MoveOn(frames);
    return shares;
}

void SperrowAudioEffectPlugin::TurnFeeds(const std::array<std::span<float>, 2>& feeds,
                                         const std::array<std::span<float>, 2>& leavingFeeds, int count,
                                         bool last) noexcept
{
    if (!feedTurn_.IsUnderWay())
        return;
    const int frames = static_cast<int>(feeds[0].size());
    const int turning = feedTurn_.CoveredOf(frames);
    const YAudioFilters::FadeShares shares = feedTurn_.SharesOver(frames);
    for (int channel = 0; channel < count; ++channel)
    {
        for (int i = 0; i < turning; ++i)
        {
            feeds[channel][i] = YAudioFilters::DelayFade::Mix(leavingFeeds[channel][i], feeds[channel][i],
                                                              YAudioFilters::DelayFade::Eased(shares.At(i)));
        }
    }
    if (!last)
        return;
    feedTurn_.MoveOn(frames);
}

const FlangerSettings& SperrowAudioEffectPlugin::GetLeavingSettings() noexcept
{
    // Only what the corners and the pre-delay design is the leaving loop's own, and where it stands at a depth of its
    // own, the tape modes' delay of its dry signal.
    leavingSettings_.glideFrames = settings_.glideFrames;
    if (!leavingSweepStands_)
        leavingSettings_.tapeDelay = settings_.tapeDelay;
    leavingSettings_.sinc = settings_.sinc;
    leavingSettings_.saturator = settings_.saturator;
    return leavingSettings_;
}
