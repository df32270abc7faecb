#include "products/bandpass/Quorvel2AudioEffectPlugin.h"

#include "core/threads/YLockGuard.h"
#include "dsp/levels/BlockOperations.h"
#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/FloatArrays.h"
#include "plugin/core/parameters/GainParameter.h"
#include "plugin/core/parameters/ParameterText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr int kTailLength = 16384;
constexpr float kSilence = 1e-8f;

/// Hosts list the two after the filters' parameters.
constexpr int kOutputOrderKey = 62;

/// The longest that the old setting waits for what started anew, from the start of the wait, in seconds: a wait raised
/// by what starts anew meanwhile goes on no further, or a slope moved at every block would keep it playing for ever.
constexpr double kLongestWait = 2.0 * CutStage::kLongestWarmUp;
} // namespace

Quorvel2AudioEffectPlugin::Quorvel2AudioEffectPlugin()
    : stages_{{{YAudioFilters::FilterType::HighPass,
                std::span(parameters_).subspan<kHighPass, CutStage::kParameterCount>()},
               {YAudioFilters::FilterType::LowPass, std::span(parameters_).subspan<kLowPass>()}}}
{
    parameters_[kDryWet].SetReal(
        {.name = "Dry/wet",
         .identifier = "depth",
         .help = "<name>Dry/wet</name> defines ratio between dry and wet signals. 100% means fully processed, 0% means "
                 "no processing at all. Note that values in between may cause some phase shifting effects.",
         .defaultValue = 1.0,
         .text = ParameterTextPercent,
         .orderKey = kOutputOrderKey,
         .flags = {.updatesAll = false}});
    parameters_[kGain].SetReal(GainOptions("Gain", "gain", "<name>Gain</name> defines output gain."));
    parameters_[kGain].orderKey = kOutputOrderKey;
    parameters_[kGain].flags.outputGain = true;
    description_.parameters = parameters_;
}

void Quorvel2AudioEffectPlugin::Prepare(int channelCount, double sampleRate)
{
    for (CutStage& stage : stages_)
        stage.Prepare(channelCount, sampleRate);
    lowPassAfterHighPass_ = false;
    startsAnewUnheard_ = false;
    unsettled_ = {};
    waitLeft_ = 0;
}

float* const* Quorvel2AudioEffectPlugin::GetHighPassOutputs(int frames)
{
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        highPassOutputs_[channel] = highPassBuffers_[channel].Get(frames).data();
    return highPassOutputs_.data();
}

void Quorvel2AudioEffectPlugin::OnParametersChanged()
{
    const YLockGuard guard(GetLock());
    if (!IsPrepared())
        return;
    for (CutStage& stage : stages_)
    {
        stage.Update();
        if (stage.IsActive())
            SetParameterEnabled(stage.GetQParameter(), stage.UsesQ());
    }
}

void Quorvel2AudioEffectPlugin::Process(const YBlockTime&, const float* const* inputs, float* const* outputs,
                                        int frames)
{
    const float* const* signal = inputs;
    auto& [highPass, lowPass] = stages_;
    // A stage may keep the sound it had while a new slope warms up only where the rest of the chain keeps its own.
    const bool outputHolds = OutputHolds();
    const bool startsAnewUnheard = std::exchange(startsAnewUnheard_, false);
    const auto chain = [&](bool alone) {
        if (startsAnewUnheard)
            return CutStage::Chain::Unheard;
        return outputHolds && alone ? CutStage::Chain::Holds : CutStage::Chain::Moves;
    };
    const CutStage::Chain highPassChain = chain(!lowPass.Changes());
    for (int& left : unsettled_)
        left = std::max(left - frames, 0);
    waitLeft_ = std::max(waitLeft_ - frames, 0);
    // The high-pass switched on or off gives the low-pass another signal, which it changes over to unheard, hearing
    // the old one meanwhile: switched off, the high-pass plays on to it until then.
    const bool switches = HighPassSwitched();
    const bool playsToLowPass = !highPass.IsActive() && (switches || lowPass.HearsOldInput());
    float* const* highPassOutputs = highPass.IsActive() ? outputs : GetHighPassOutputs(frames);
    const int hostFrames = GetFramesLeftInHostBlock(frames);
    // A leap of the high-pass plays its two designs apart to a low-pass that hears it, which fades after itself.
    float* const* leapOutputs = nullptr;
    if (highPass.IsActive() && lowPass.IsActive() && lowPassAfterHighPass_ && !switches && !lowPass.HearsOldInput() &&
        (highPass.LeapsApart() || lowPass.CanHearLeapBefore()))
    {
        leapOutputs = GetHighPassOutputs(frames);
        highPass.PlayLeapApartInto(leapOutputs, lowPass);
    }
    // A resonant low-pass rings out what a quick move of the high-pass puts beside the signal.
    if (highPass.IsActive() && lowPass.IsActive() && !switches)
        highPass.GlideBefore(lowPass.GetHeardDecayTime());
    if (highPass.IsActive() || playsToLowPass)
    {
        highPass.Process(signal, highPassOutputs, frames, hostFrames, highPassChain);
        // What the high-pass leaves of a constant decays towards 0, through the denormal numbers.
        for (int channel = 0; channel < GetChannelCount(); ++channel)
        {
            AddDenormalGuard(std::span(highPassOutputs[channel], frames));
            if (leapOutputs != nullptr)
                AddDenormalGuard(std::span(leapOutputs[channel], frames));
        }
        if (highPass.IsActive())
            signal = outputs;
    }
    else
    {
        highPass.Hear(signal, frames);
    }
    if (switches)
    {
        lowPassAfterHighPass_ = highPass.IsActive();
        lowPass.SwitchInput(signal);
    }
    if (lowPass.IsActive())
    {
        // The cascade heard hears the input itself, where the high-pass was switched on and the low-pass still hears
        // what it heard before, or where the high-pass is off; or else the high-pass, heard or playing on to it.
        const bool hearsInput = lowPass.HearsOldInput() == lowPassAfterHighPass_;
        const CutStage::Chain lowPassChain = chain(hearsInput || !highPass.Moves());
        const float* const* heard = lowPassAfterHighPass_ ? inputs : highPassOutputs;
        if (highPass.StartedLeapApart())
            lowPass.HearLeapBefore(hostFrames);
        if (leapOutputs != nullptr && lowPass.HearsLeapBefore())
            lowPass.Process(signal, leapOutputs, outputs, frames, hostFrames, lowPassChain);
        else
            lowPass.Process(lowPass.HearsOldInput() ? heard : signal, signal, outputs, frames, hostFrames,
                            lowPassChain);
        signal = outputs;
    }
    else
    {
        lowPass.Hear(signal, frames);
    }
    const bool filtered = highPass.IsActive() || lowPass.IsActive();

    ApplyGain(parameters_[kGain], signal, outputs, frames);
    // Unheard while no filter runs, the mix takes its value at once: a filter switched on mixes from the one that it
    // has then, not from where it stood when a filter last ran, settings ago.
    if (filtered)
        MixWithDry(inputs, outputs, frames);
    else
        parameters_[kDryWet].real.Settle();
    lastOutput_ = filtered && frames > 0 ? outputs[0][frames - 1] : 0.0f;
    heardGain_ = parameters_[kGain].real.value;
    heardMix_ = parameters_[kDryWet].real.value;
}

int Quorvel2AudioEffectPlugin::StartAnewUnheard()
{
    // A new slope needs the twin to wait, and so does a filter that is heard while its frequency or Q moves, which
    // beside a switch it takes at once: a resonant high-pass whose Q jumped would ring through a fade over the host's
    // block, stepping beyond the tone's own steps. Where it waits, a filter whose frequency or Q jumped meanwhile
    // settles too.
    const auto settled = [](int left) { return left == 0; };
    const auto changesHeard = [](const CutStage& stage) { return stage.IsActive() && stage.Changes(); };
    if (std::ranges::all_of(unsettled_, settled) && std::ranges::none_of(stages_, &CutStage::StartsAnewUnheard) &&
        std::ranges::none_of(stages_, changesHeard))
        return 0;
    const CutStage& lowPass = stages_.back();
    // The high-pass switched on or off gives the low-pass another signal, on which it starts anew too.
    const bool lowPassHearsAnew = HighPassSwitched();
    std::array<int, 2> wanted = unsettled_;
    for (std::size_t index = 0; index < stages_.size(); ++index)
    {
        // What a stage that is off holds is not heard: waited for, a slow slope switched off again would keep the
        // old setting playing long after the new one had settled.
        const CutStage& stage = stages_[index];
        const bool anew = stage.StartsAnewUnheard() || (&stage == &lowPass && lowPassHearsAnew);
        if (!stage.IsActive())
            unsettled_[index] = wanted[index] = 0;
        else if (anew || stage.Changes())
            wanted[index] = std::max(unsettled_[index], stage.GetWarmUpFrames());
    }
    if (std::ranges::all_of(unsettled_, settled))
        waitLeft_ = static_cast<int>(std::ceil(kLongestWait * GetSampleRate()));
    // Beyond the longest wait nothing starts anew unheard: a newer slope waits its turn beside the cascade that warms
    // up, and the old setting fades in once that one has settled.
    if (std::ranges::max(wanted) > waitLeft_)
    {
        startsAnewUnheard_ = false;
        return std::ranges::max(unsettled_);
    }
    unsettled_ = wanted;
    const int unsettled = std::ranges::max(unsettled_);
    startsAnewUnheard_ = unsettled > 0;
    return unsettled;
}

double Quorvel2AudioEffectPlugin::GetLongestUnheardStart() const noexcept
{
    return kLongestWait;
}

double Quorvel2AudioEffectPlugin::GetLoudestGainDb() const
{
    // The dry/wet mix shares one signal out between the two, so it adds nothing to the louder of them.
    const YParameterDescription& gain = parameters_[kGain];
    double loudest = GetGain(gain, gain.real.maximum);
    for (const CutStage& stage : stages_)
        loudest *= stage.GetLoudestResonance();
    return 20.0 * std::log10(loudest);
}

bool Quorvel2AudioEffectPlugin::HearsStepOf(int index) const noexcept
{
    const auto& [highPass, lowPass] = stages_;
    if (index == kHighPass + int{CutStage::kSlope})
        return highPass.HearsSlope() || lowPass.HearsOldInput();
    if (index == kLowPass + int{CutStage::kSlope})
        return lowPass.HearsSlope();
    return true;
}

bool Quorvel2AudioEffectPlugin::HighPassSwitched() const noexcept
{
    return lowPassAfterHighPass_ != stages_.front().IsActive();
}

bool Quorvel2AudioEffectPlugin::OutputHolds() const noexcept
{
    const auto holds = [](const YParameterDescription::Real& real, double heard) {
        return real.value == heard && real.rampOrigin == heard && real.glide.block == nullptr;
    };
    return holds(parameters_[kGain].real, heardGain_) && holds(parameters_[kDryWet].real, heardMix_);
}

void Quorvel2AudioEffectPlugin::MixWithDry(const float* const* inputs, float* const* outputs, int frames)
{
    const YBlockRamp ramp = parameters_[kDryWet].real.TakeRamp(frames);
    const auto wet = static_cast<float>(ramp.start);
    const auto dry = static_cast<float>(1.0 - ramp.start);
    const auto step = static_cast<float>(ramp.step);
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        const std::span output(outputs[channel], frames);
        if (ramp.moving)
        {
            ScaleWithRamp(output, output, wet, step);
            AddRamped(output, std::span(inputs[channel], frames), dry, -step);
        }
        else if (ramp.start != 1.0)
        {
            MixTwoScaled(output.data(), output.data(), wet, inputs[channel], dry, frames);
        }
    }
}

void Quorvel2AudioEffectPlugin::CopyRunningState(const YAudioEffectPlugin& from)
{
    const auto& other = static_cast<const Quorvel2AudioEffectPlugin&>(from);
    for (std::size_t stage = 0; stage < stages_.size(); ++stage)
        stages_[stage].CopyRunningState(other.stages_[stage]);
    lastOutput_ = other.lastOutput_;
    lowPassAfterHighPass_ = other.lowPassAfterHighPass_;
    heardGain_ = other.heardGain_;
    heardMix_ = other.heardMix_;
    startsAnewUnheard_ = other.startsAnewUnheard_;
    unsettled_ = other.unsettled_;
    waitLeft_ = other.waitLeft_;
}

bool Quorvel2AudioEffectPlugin::IsSilent()
{
    return std::abs(lastOutput_) < kSilence;
}

int Quorvel2AudioEffectPlugin::GetTailLength()
{
    return kTailLength;
}
