#include "products/limiter/SebboltAudioEffectPlugin.h"

#include "core/threads/YLockGuard.h"
#include "data/xml/YXMLArchive.h"
#include "dsp/levels/Decibels.h"
#include "dsp/primitives/FloatArrays.h"
#include "plugin/core/parameters/GainParameter.h"
#include "plugin/core/parameters/ParameterText.h"

#include <algorithm>

namespace
{
/// In the order of YSaturationCurve::Kind, with one more.
constexpr std::array kModeNames{"Soft 1", "Soft 2", "Soft 3", "Soft 4", "Clip 1", "Clip 2", "Clip 3", "Disabled"};
constexpr int kDisabledMode = kModeNames.size() - 1;

constexpr double kNoEvenHarmonics = 1e-5;

/// The share of a new block's level in the shown input level.
constexpr double kLevelSmoothing = 0.8;
} // namespace

SebboltAudioEffectPlugin::SebboltAudioEffectPlugin()
{
    parameters_[kGain].SetReal(GainOptions("Gain", "gain", "<name>Gain</name> defines input gain."));
    parameters_[kOutputGain].SetReal(
        GainOptions("Output gain", "OutputGain", "<name>Output gain</name> defines gain applied on the output."));
    parameters_[kOutputGain].flags.updatesAll = false;
    parameters_[kOutputGain].flags.outputGain = true;
    parameters_[kDryWet].SetReal({.name = "Dry/wet",
                                  .identifier = "depth",
                                  .help = "<name>Dry/wet</name> defines ratio between dry and wet signals. 100% means "
                                          "fully processed, 0% means no processing at all.",
                                  .defaultValue = 1.0,
                                  .text = ParameterTextPercent,
                                  .flags = {.updatesAll = false}});
    DescribeSaturation();
    DescribeHarmonics();

    description_.parameters = parameters_;
    SebboltAudioEffectPlugin::OnParametersChanged();
}

void SebboltAudioEffectPlugin::DescribeSaturation()
{
    parameters_[kThreshold].SetReal(
        {.name = "Threshold",
         .identifier = "threshold",
         .help = "<name>Threshold</name> determines minimal signal level, when the effect starts to apply. By lowering "
                 "the threshold you increase loudness and also distortion.",
         .minimum = 1e-40,
         .defaultValue = 0.8,
         .text = ParameterTextVolumeSquared,
         .flags = {.interpolated = true}});
    parameters_[kEvenHarmonics].SetReal(
        {.name = "Even harmonics",
         .identifier = "evenharmonics",
         .help = "<name>Even harmonics</name> determines amount of even harmonics added to the signal in addition to "
                 "the main saturation. Amount of the harmonics is dependent on the saturation signal, unlike the full "
                 "harmonic control in <reference>harmonics</reference> panel, which is completely independent on "
                 "actual saturation processing.",
         .maximum = 5.0,
         .defaultValue = 0.5,
         .text = ParameterTextPercent,
         .flags = {.updatesAll = false}});
    parameters_[kMode].SetList({.name = "Mode",
                                .identifier = "mode",
                                .help = "<name>Mode</name> defines limiting shape. In disabled mode the whole "
                                        "saturation unit is disabled leaving only the harmonics processor.",
                                .names = kModeNames});
}

void SebboltAudioEffectPlugin::DescribeHarmonics()
{
    parameters_[kHarmonics].SetGroup(
        {.name = "Harmonics",
         .identifier = "Harmonics",
         .help = "<name>Harmonics panel</name> provides generator of additional harmonics. This processing is applied "
                 "after the saturation. It is well known phenomenon, that transistors and digital shaping devices "
                 "generate only odd harmonics (3rd, 5th), while tubes, tapes and other nonlinear analog devices create "
                 "also even harmonics (2nd, 4th).",
         .enabled = &harmonicsOn_});
    parameters_[kHarmonicsGain].SetReal(GainOptions(
        "Gain", "HGain",
        "<name>Gain</name> defines input gain when the harmonics control is enabled. It may come handy as the "
        "character of each harmonic depends on the input level and also the clipper being the last module in the "
        "plugin could cause hard digital distortion if overdriven by generated harmonics."));

    int number = 2;
    for (const YString name : {"2nd", "3rd", "4th", "5th"})
    {
        parameters_[kSecondHarmonic + number - 2].SetReal({.name = name,
                                                           .identifier = "H" + YString::FromInt(number),
                                                           .help = "<name>" + name + "</name> controls amount of " +
                                                                   name + " harmonic typical for " +
                                                                   (number % 2 == 0 ? "tubes." : "transistors."),
                                                           .minimum = -1.0,
                                                           .text = ParameterTextPercent});
        ++number;
    }
}

bool SebboltAudioEffectPlugin::IsSaturating() const noexcept
{
    return parameters_[kMode].GetItem() != kDisabledMode;
}

void SebboltAudioEffectPlugin::UpdateSaturationEnabling()
{
    parameters_[kEvenHarmonics].flags.enabled = IsSaturating();
    SetParameterEnabled(parameters_[kThreshold], IsSaturating());
}

void SebboltAudioEffectPlugin::OnParameterChanged(int index)
{
    if (index == kMode)
        UpdateSaturationEnabling();
}

void SebboltAudioEffectPlugin::OnParametersChanged()
{
    const YLockGuard guard(GetLock());
    curve_ = CurveOfSettings();
    inputGain_ = DecibelsToGain(parameters_[kGain].GetReal());
}

YSaturationCurve SebboltAudioEffectPlugin::CurveOfSettings() const
{
    YSaturationCurve curve;
    curve.Setup(parameters_[kMode].GetItem<YSaturationCurve::Kind>(), std::pow(parameters_[kThreshold].GetReal(), 2));
    return curve;
}

void SebboltAudioEffectPlugin::OnRampTargets()
{
    const YLockGuard guard(GetLock());
    rampTarget_ = CurveOfSettings();
}

void SebboltAudioEffectPlugin::SerializeCustom(YXMLArchive archive)
{
    if (archive.IsStoring())
        MarkGainsAsWhole(archive.GetItem());
    else
        RestoreHalvedGain(archive.GetItem(), parameters_[kGain]);
}

void SebboltAudioEffectPlugin::AfterLoad()
{
    UpdateSaturationEnabling();
}

YSaturationCurve SebboltAudioEffectPlugin::GetCurve() const
{
    const YLockGuard guard(GetLock());
    return curve_;
}

void SebboltAudioEffectPlugin::Prepare(int /*channelCount*/, double /*sampleRate*/)
{
    played_.reset();
    heard_ = false;
    join_.Reset();
    fadingIntoRampTarget_ = false;
}

void SebboltAudioEffectPlugin::CommitParameterValues()
{
    YAudioEffectPlugin::CommitParameterValues();
    // Until a block has played, the committed settings are where the first block starts: one that a host changes
    // after them, for a point inside that block, fades in across it as in any later block. Once blocks have played,
    // a commit such as a state's load joins from what last played.
    if (IsPrepared() && !heard_)
        played_ = TakeChain(0);
}

void SebboltAudioEffectPlugin::Process(const YBlockTime&, const float* const* inputs, float* const* outputs, int frames)
{
    float peak = 0.0f;
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        peak = std::max(peak, MaxAbs(inputs[channel], frames));
    const double level =
        kLevelSmoothing * peak * inputGain_ + (1.0 - kLevelSmoothing) * inputLevel_.load(std::memory_order_relaxed);
    inputLevel_.store(level, std::memory_order_relaxed);

    Chain chain = TakeChain(frames);
    if (GetHostBlock().done == 0)
        fadingIntoRampTarget_ = FadesIntoRampTarget(chain);
    if (fadingIntoRampTarget_)
        chain.curve = rampTarget_;
    if (played_.has_value() && *played_ != chain && !join_.IsUnderWay())
    {
        // A change fades over what is left of the host's block, however the block is cut; each step of the threshold's
        // glide joins within its own piece.
        joined_ = *played_;
        join_.Start(DiffersInThresholdAlone(joined_, chain) ? frames : GetFramesLeftInHostBlock(frames));
    }
    const auto playing = [this](const Chain& played) {
        return [this, &played](const float* const* in, float* const* out, int count) { Play(played, in, out, count); };
    };
    join_.Process(GetChannelCount(), inputs, outputs, frames, playing(joined_), playing(chain));
    played_ = chain;
    heard_ = true;
}

SebboltAudioEffectPlugin::Chain SebboltAudioEffectPlugin::TakeChain(int frames)
{
    // Every setting is taken at once: a block that changes the chain fades from the old one into the new, since a
    // stage that ramped would meet the others' new settings at its old one.
    for (const Parameter settled : {kDryWet, kEvenHarmonics, kOutputGain})
        parameters_[settled].real.Settle();
    return {.curve = curve_,
            .mode = parameters_[kMode].GetItem(),
            .inputGain = inputGain_,
            .saturating = IsSaturating(),
            .wet = parameters_[kDryWet].real.value,
            .even = parameters_[kEvenHarmonics].real.value,
            .harmonicsOn = harmonicsOn_,
            .harmonicsGain = DecibelsToGain(parameters_[kHarmonicsGain].GetReal()),
            .harmonics = {parameters_[kSecondHarmonic].GetReal(), parameters_[kThirdHarmonic].GetReal(),
                          parameters_[kFourthHarmonic].GetReal(), parameters_[kFifthHarmonic].GetReal()},
            .outputGain = GetGainRamp(parameters_[kOutputGain], frames).start};
}

void SebboltAudioEffectPlugin::Play(const Chain& chain, const float* const* inputs, float* const* outputs,
                                    int frames) const
{
    if (chain.saturating)
        Saturate(chain, inputs, outputs, frames);
    else
        CopyInputsToOutputs(inputs, outputs, frames);

    if (chain.harmonicsOn)
        AddHarmonics(chain, outputs, frames);
    if (chain.outputGain != 1.0)
    {
        for (int channel = 0; channel < GetChannelCount(); ++channel)
            ScaleCopy(outputs[channel], outputs[channel], frames, static_cast<float>(chain.outputGain));
    }
}

bool SebboltAudioEffectPlugin::DiffersInThresholdAlone(const Chain& from, const Chain& to) noexcept
{
    Chain withItsCurve = from;
    withItsCurve.curve = to.curve;
    return from.mode == to.mode && withItsCurve == to;
}

bool SebboltAudioEffectPlugin::FadesIntoRampTarget(const Chain& chain) const noexcept
{
    if (!RampsToOfferedTargets() || !played_.has_value())
        return false;
    Chain atTarget = chain;
    atTarget.curve = rampTarget_;
    return !DiffersInThresholdAlone(*played_, atTarget);
}

void SebboltAudioEffectPlugin::Saturate(const Chain& chain, const float* const* inputs, float* const* outputs,
                                        int frames) const
{
    const double even = chain.even > kNoEvenHarmonics ? chain.even : 0.0;
    // Locals throughout: a store to an output could otherwise alias any member, which the loop would then have to
    // read again after every sample.
    const YSaturationCurve curve = chain.curve;
    const double gain = chain.inputGain;
    const double wet = chain.wet;
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        const std::span<const float> input(inputs[channel], static_cast<std::size_t>(frames));
        float* const output = outputs[channel];
        for (std::size_t i = 0; i < input.size(); ++i)
        {
            // What the curve takes away, squared, is the same for both half waves: even harmonics. Beyond full scale
            // they add no more than at it, or a loud negative peak would come out as a positive one.
            const double dry = input[i] * gain;
            const double processed = curve.EvaluateWithEvenHarmonics(dry, even);
            output[i] = static_cast<float>(processed * wet + dry * (1.0 - wet));
        }
        // The curve alone stays within full scale; the dry signal and the even harmonics do not.
        if (wet != 1.0 || even > 0.0)
            ClampFloats(outputs[channel], frames, -1.0f, 1.0f);
    }
}

void SebboltAudioEffectPlugin::AddHarmonics(const Chain& chain, float* const* channels, int frames) const
{
    // Only the added harmonics follow the mix; the fundamental keeps its weight.
    const double gain = chain.harmonicsGain;
    const double h2 = chain.wet * chain.harmonics[0];
    const double h3 = chain.wet * chain.harmonics[1];
    const double h4 = chain.wet * chain.harmonics[2];
    const double h5 = chain.wet * chain.harmonics[3];
    // The Chebyshev polynomials T1 to T5, gathered by powers. Their constant terms go, so that silence stays silent.
    const double c1 = 1.0 - 3.0 * h3 + 5.0 * h5;
    const double c2 = 2.0 * h2 - 8.0 * h4;
    const double c3 = 4.0 * h3 - 20.0 * h5;
    const double c4 = 8.0 * h4;
    const double c5 = 16.0 * h5;

    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        for (float& sample : std::span(channels[channel], frames))
        {
            const double y = static_cast<float>(sample * gain);
            sample = static_cast<float>(y * (c1 + y * (c2 + y * (c3 + y * (c4 + y * c5)))));
        }
        // The clipper is the last module, as the help on their gain warns: overdriven, a fifth harmonic grows with
        // the fifth power of the level.
        ClampFloats(channels[channel], frames, -1.0f, 1.0f);
    }
}
