#pragma once

#include "plugin/core/effect/YAudioEffectPlugin.h"
#include "products/bandpass/CutStage.h"

#include <array>

/// The band-pass: a high-pass and a low-pass of 6 to 120 dB per octave, an output gain and a dry/wet mix.
class Quorvel2AudioEffectPlugin : public YAudioEffectPlugin
{
public:
    enum Parameter
    {
        kDryWet,
        kGain,
        kHighPass,
        kLowPass = kHighPass + int{CutStage::kParameterCount},
        kParameterCount = kLowPass + int{CutStage::kParameterCount}
    };

    Quorvel2AudioEffectPlugin();

    void OnParametersChanged() override;
    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) override;
    bool IsSilent() override;
    int GetTailLength() override;
    bool CopiesRunningState() const noexcept override { return true; }
    void CopyRunningState(const YAudioEffectPlugin& from) override;
    /// A filter at a new slope starts anew, and one that is heard takes a new frequency or Q at once: the whole old
    /// setting plays on until it and whatever else moved with it have settled on the signal
    /// (CutStage::GetWarmUpFrames()). What starts anew while it waits raises the wait up
    /// to twice the longest warm-up from its start, and no further.
    int StartAnewUnheard() override;
    double GetLongestUnheardStart() const noexcept override;
    /// The slope of a filter that is off, and was through the last block, changes nothing heard; but a high-pass that
    /// plays on to a low-pass changing over from it is heard there.
    bool HearsStepOf(int index) const noexcept override;
    /// The gain at its highest, and each filter's resonance at its highest Q.
    double GetLoudestGainDb() const override;

protected:
    void Prepare(int channelCount, double sampleRate) override;

private:
    void MixWithDry(const float* const* inputs, float* const* outputs, int frames);
    /// Whether the gain and the mix play in the coming block as they played in the last one.
    bool OutputHolds() const noexcept;
    /// Whether the high-pass was switched on or off since the low-pass last took its input, which gives the low-pass
    /// another signal (CutStage::SwitchInput()).
    bool HighPassSwitched() const noexcept;
    /// Where the high-pass plays while it is off, to the low-pass that changes over from it.
    float* const* GetHighPassOutputs(int frames);

    std::array<YParameterDescription, kParameterCount> parameters_;
    std::array<CutStage, 2> stages_;
    float lastOutput_ = 0.0f;        ///< of the first channel
    double heardGain_ = -1.0;        ///< where the last block ended; none before the first
    double heardMix_ = -1.0;         ///< where the last block ended; none before the first
    bool startsAnewUnheard_ = false; ///< in the coming block, since StartAnewUnheard()
    /// For each stage, the samples until what it started anew unheard, or what moved in it meanwhile, has settled.
    std::array<int, 2> unsettled_{};
    int waitLeft_ = 0; ///< samples until the longest wait from the start of the one under way has passed
    /// Whether the low-pass hears the high-pass, or changes over to it (CutStage::SwitchInput()).
    bool lowPassAfterHighPass_ = false;
    std::array<YBlockBuffer<float>, kMaxChannels> highPassBuffers_;
    std::array<float*, kMaxChannels> highPassOutputs_{};
};
