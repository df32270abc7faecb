#pragma once

#include "core/threads/YLockGuard.h"
#include "plugin/core/effect/YAudioEffectPlugin.h"

#include <memory>

/// An effect that measures only while somebody looks: its editor starts the measurements and stops them, which
/// discards the readings. `Measurements` has Prepare(channelCount, sampleRate).
template <typename Measurements>
class YMeasuringEffectT : public YAudioEffectPlugin
{
public:
    /// The result stays valid until measuring is stopped or started again.
    Measurements& StartMeasuring()
    {
        auto fresh = std::make_unique<Measurements>();
        const YLockGuard guard(GetLock());
        if (IsPrepared())
            fresh->Prepare(GetChannelCount(), GetSampleRate());
        measurements_ = std::move(fresh);
        return *measurements_;
    }

    void StopMeasuring()
    {
        const YLockGuard guard(GetLock());
        measurements_.reset();
    }

protected:
    void Prepare(int channelCount, double sampleRate) override
    {
        if (measurements_)
            measurements_->Prepare(channelCount, sampleRate);
    }

    std::unique_ptr<Measurements> measurements_; ///< under the plug-in lock; null while nobody looks
};
