/*
 * Copies the effect's channel count and sample rate under its lock, then compares and updates the
 * strip after releasing it.
 */
#include "plugin/core/editor/EffectMeters.h"

#include "core/threads/YLockGuard.h"
#include "gui/meters/MeterStrip.h"
#include "plugin/core/effect/YAudioEffectPlugin.h"

void FollowEffectChannels(MeterStrip& strip, const YAudioEffectPlugin& effect, int unprepared)
{
    int channelCount = unprepared;
    // Until the effect is prepared, this rate of 0 goes with the `unprepared` count.
    double sampleRate = 0.0;
    {
        const YLockGuard guard(effect.GetLock());
        if (effect.IsPrepared())
        {
            channelCount = effect.GetChannelCount();
            sampleRate = effect.GetSampleRate();
        }
    }
    if (channelCount != strip.GetChannelCount() || sampleRate != strip.GetSampleRate())
        strip.SetChannels(channelCount, sampleRate);
}
