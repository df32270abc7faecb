#include "products/flanger/SperrowAudioEffectPlugin.h"

#include <algorithm>
#include <cmath>

void SperrowAudioEffectPlugin::StartLoopFade(int frames)
{
    if (!FadesLoops())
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
        loopFadeShare_ = 0.0;
        // The mix as it was heard, before the pieces of this block move it.
        const double depth = depthGlide_.GetHeard();
        const double jet = jetGlide_.GetHeard();
        leavingDepth_ = std::isnan(depth) ? parameters_[kDepth].real.value : depth;
        leavingJet_ = std::isnan(jet) ? parameters_[kJet].real.value : jet;
    }
    loopFadeLeft_ = std::max({loopFadeLeft_, frames, 1});
}

YAudioFilters::FadeShares SperrowAudioEffectPlugin::TakeLoopFade(int frames) noexcept
{
    const int fading = std::min(frames, loopFadeLeft_);
    const double after =
        fading == loopFadeLeft_ ? 1.0 : loopFadeShare_ + (1.0 - loopFadeShare_) * fading / loopFadeLeft_;
    const YAudioFilters::FadeShares shares = YAudioFilters::FadeShares::Across(loopFadeShare_, after, fading);
    loopFadeShare_ = after;
    loopFadeLeft_ -= fading;
    return shares;
}

void SperrowAudioEffectPlugin::TurnFeeds(const std::array<std::span<float>, 2>& feeds,
                                         const std::array<std::span<float>, 2>& leavingFeeds, int count,
                                         bool last) noexcept
{
    if (feedTurnLeft_ == 0)
        return;
    const int frames = static_cast<int>(feeds[0].size());
    const int turning = std::min(frames, feedTurnLeft_);
    const double after =
        turning == feedTurnLeft_ ? 1.0 : feedTurnShare_ + (1.0 - feedTurnShare_) * turning / feedTurnLeft_;
    const YAudioFilters::FadeShares shares = YAudioFilters::FadeShares::Across(feedTurnShare_, after, turning);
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
    feedTurnShare_ = after;
    feedTurnLeft_ -= turning;
}

const FlangerSettings& SperrowAudioEffectPlugin::GetLeavingSettings() noexcept
{
    // Only what the corners and the pre-delay design is the leaving loop's own.
    leavingSettings_.glideFrames = settings_.glideFrames;
    leavingSettings_.tapeDelay = settings_.tapeDelay;
    leavingSettings_.sinc = settings_.sinc;
    leavingSettings_.saturator = settings_.saturator;
    return leavingSettings_;
}
