#pragma once

#include "plugin/modulation/YBlockBuffer.h"
#include "plugin/modulation/YModulationPluginBase.h"

/// The tremolo: the LFO swings the gain between 1 and 1 - depth.
class CorvashAudioEffectPlugin : public YModulationPluginBase
{
public:
    enum Parameter
    {
        kDepth,
        kRate,
        kPhaseDifference,
        kInvert,
        kSync,
        kParameterCount = kSync + int{YAudioPluginHostSync::kParameterCount}
    };

    CorvashAudioEffectPlugin();

    void SerializeCustom(YXMLArchive archive) override;
    /// What the LFO keeps is all that the gains remember.
    bool CopiesRunningState() const noexcept override { return true; }

protected:
    void ProcessModulated(const float* const* inputs, float* const* outputs, int frames) override;

private:
    std::array<YParameterDescription, kParameterCount> parameters_;
    YBlockBuffer<float> gains_;
    YBlockBuffer<float> toGains_; ///< the LFO at the offset to which a moving phase difference goes
};
