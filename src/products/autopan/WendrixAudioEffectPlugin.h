#pragma once

#include "plugin/modulation/YBlockBuffer.h"
#include "plugin/modulation/YModulationPluginBase.h"

/// The auto-pan: the LFO moves the left channel into the right one while it is positive, and the right one into the
/// left while it is negative. Mono, and the channels after the first two, pass unchanged.
class WendrixAudioEffectPlugin : public YModulationPluginBase
{
public:
    enum Parameter
    {
        kDepth,
        kRate,
        kPanLaw,
        kSync,
        kParameterCount = kSync + int{YAudioPluginHostSync::kParameterCount}
    };

    WendrixAudioEffectPlugin();

    void SerializeCustom(YXMLArchive archive) override;
    /// What the LFO keeps is all that the pan remembers.
    bool CopiesRunningState() const noexcept override { return true; }

protected:
    std::vector<YString> GetFormerParameterKeys() const override;
    void ProcessModulated(const float* const* inputs, float* const* outputs, int frames) override;

    /// Mono has no other side to move to.
    bool MovesLfo() const noexcept override { return GetChannelCount() >= kStereo; }

private:
    static constexpr int kStereo = 2;

    /// From -1 (left) to 1 (right).
    std::span<const float> RenderPositions(int frames);

    std::array<YParameterDescription, kParameterCount> parameters_;
    YBlockBuffer<float> positions_;
    YBlockBuffer<float> toPositions_; ///< the LFO where it stands, into which a move of the song's phase fades
};
