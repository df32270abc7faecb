#pragma once

#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/effect/YRampSet.h"
#include "support/plugin/core/GainEffect.h"

#include <functional>

/// A whole plug-in, "Test Gain", around a GainEffect, whose parameter indices are its parameter numbers.
/// It needs a module with presets (see TestModule). The state holds the effect and the oversampling factor.
class GainPlugin : public YAudioPlugin
{
public:
    explicit GainPlugin(int inputGroups = 1, int channelsPerGroup = 2);
    ~GainPlugin() override;

    bool InitProcessing() override;
    void OnParametersChanged() override { effect.OnParametersChanged(); }
    void Store(YXMLArchive archive) override;

    using YAudioPlugin::SetSubBlockLengths;

    mutable GainEffect effect;
    double outputLimit = -1.0;

    /// Runs after each sub-block, on the audio thread.
    std::function<void(int frames)> onSubBlock;

protected:
    int GetEffectLatency() const override { return effect.GetLatency(); }
    int GetTailLength() const override { return effect.GetTailLength(); }
    double GetOutputLimit() const override { return outputLimit; }
    void Process(const float* const* inputs, float* const* outputs, int frames) override;

private:
    YRampSet rampSet_;
    bool effectPrepared_ = false;
};
