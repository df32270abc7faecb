/*
 * Multiplies the signal by two oscillators, in series or by their sum, and keeps their shapes and
 * running state in step with the host and with a twin instance. Process() first takes up changed
 * shapes and the phase leads, then copies the input to the output and modulates it there in place.
 * Each oscillator's phase moves on only after every channel has been read. Methods that change
 * parameters or shapes from outside the audio run, such as Load() and OnParametersChanged(), hold
 * the plug-in lock while they do so.
 */
#include "products/ringmodulator/TassebryAudioEffectPlugin.h"

#include "core/random/YRandomGenerator.h"
#include "core/text/YStringFormatter.h"
#include "core/threads/YLockGuard.h"
#include "data/xml/YXMLItem.h"
#include "dsp/primitives/DenormalGuard.h"
#include "plugin/modulation/OscillatorShape.h"

#include <algorithm>
#include <utility>

namespace
{
/// Mixes each sample with its product with the next value of `carrier`.
template <typename Carrier>
void Modulate(float* samples, int frames, const YBlockRamp& depth, Carrier carrier) noexcept
{
    // The carrier is called exactly once per sample, as each call steps its reader. The result is
    // dry * ((1 - depth) + depth * carrier): at depth 0.5 a carrier of -1 gives silence, and a
    // carrier of 1 leaves the sample as it was.
    for (int i = 0; i < frames; ++i)
    {
        const double dry = double{samples[i]} + kDenormalGuard;
        samples[i] = static_cast<float>((1.0 - depth.At(i)) * dry + dry * carrier() * depth.At(i));
    }
}
} // namespace

// The oscillators write into parameters_ while they are constructed, so parameters_ must stay
// declared before them. The second span runs to the end of the array and has to hold exactly one
// oscillator's records.
TassebryAudioEffectPlugin::TassebryAudioEffectPlugin()
    : oscillators_{{{*this, 0, std::span(parameters_).subspan<kFirstOscillator, RingOscillator::kParameterCount>()},
                    {*this, 1, std::span(parameters_).subspan<kSecondOscillator>()}}}
{
    parameters_[kSumOscillators].SetSwitch(
        {.name = "Modulate oscillators",
         .identifier = "modulate",
         .help = "When <name>Modulate checkbox</name> is enabled, source signal is modulated by signal compounding "
                 "from all enabled oscillators. Otherwise each oscillator modifies the signal separately."});
    for (int index = 0; index < kOscillatorCount; ++index)
    {
        shapes_[ShapeIndexOf(index)] = {.name = FormatText("Oscillator {0} shape", index + 1),
                                        .object = &oscillators_[index].GetShape()};
    }
    description_.parameters = parameters_;
    description_.specialParameters = shapes_;
}

void TassebryAudioEffectPlugin::Prepare(int, double sampleRate)
{
    for (RingOscillator& oscillator : oscillators_)
        oscillator.Prepare(sampleRate);
    shapesTakenUp_.Reset();
}

void TassebryAudioEffectPlugin::OnParametersChanged()
{
    const YLockGuard guard(GetLock());
    // The phase step depends on the sample rate, so it is worked out only once the effect is
    // prepared.
    if (!IsPrepared())
        return;

    bool enabledChanged = false;
    for (RingOscillator& oscillator : oscillators_)
    {
        oscillator.UpdateFrequency(GetSampleRate());
        const bool enabled = oscillator.IsEnabled();
        // The depth, frequency and phase controls are enabled along with their oscillator. The |=
        // evaluates its right side every time, so all three flags are set even after the first one
        // has differed.
        for (const auto parameter : {RingOscillator::kDepth, RingOscillator::kFrequency, RingOscillator::kPhase})
            enabledChanged |= std::exchange(oscillator.GetParameter(parameter).flags.enabled, enabled) != enabled;
    }
    // The host is told only when a flag really flipped, not on every parameter change.
    if (enabledChanged)
        SendHostRequest(YHostRequest::AllParametersChanged);
}

void TassebryAudioEffectPlugin::Store(YXMLItem& item)
{
    const YLockGuard guard(GetLock());
    YAudioEffectPlugin::Store(item);
    for (RingOscillator& oscillator : oscillators_)
        oscillator.GetShape().SaveToXml(item.GetOrAddSubItem(oscillator.GetShapeKey()));
}

void TassebryAudioEffectPlugin::Load(YXMLItem& item)
{
    const YLockGuard guard(GetLock());
    // The shapes are read before the base class loads its part, so whatever that call sets off
    // already finds them in place.
    for (RingOscillator& oscillator : oscillators_)
        LoadOscillatorShape(oscillator.GetShape(), item, oscillator.GetShapeKey());
    YAudioEffectPlugin::Load(item);
}

void TassebryAudioEffectPlugin::RandomizeSpecialParameters()
{
    YAudioEffectPlugin::RandomizeSpecialParameters();

    const YLockGuard guard(GetLock());
    for (RingOscillator& oscillator : oscillators_)
    {
        // The square favours low frequencies.
        const double draw = YRandomGenerator::NextFraction();
        YParameterDescription::Real& frequency = oscillator.GetParameter(RingOscillator::kFrequency).real;
        // A draw of 0.5 becomes position 0.25. The phase step follows when OnParametersChanged()
        // next runs.
        frequency.value = frequency.FromPosition(draw * draw);
    }
}

void TassebryAudioEffectPlugin::CopyRunningState(const YAudioEffectPlugin& from)
{
    // The cast is unchecked: the caller must pass an instance of this same class.
    const auto& other = static_cast<const TassebryAudioEffectPlugin&>(from);
    for (int index = 0; index < kOscillatorCount; ++index)
        oscillators_[index].CopyRunningState(other.oscillators_[index]);
}

void TassebryAudioEffectPlugin::FollowJoinsOf(YAudioEffectPlugin& effect)
{
    auto& other = static_cast<TassebryAudioEffectPlugin&>(effect);
    shapesTakenUp_.Lead(
        other.shapesTakenUp_, [&other] { return other.TakeUpShapes(); },
        [&] {
            for (int index = 0; index < kOscillatorCount; ++index)
                oscillators_[index].HearShapeAs(other.oscillators_[index]);
        });
}

int TassebryAudioEffectPlugin::StartAnewUnheard()
{
    // Each oscillator makes its table side by side with a share of its own (YEffectShape::kMakingShare), so that both
    // are made, and the old settings stop playing alone, as soon as one would be: the two shares still leave the block
    // most of its time for the effect and the twin, where halving them would double that wait.
    int hold = 0;
    for (RingOscillator& oscillator : oscillators_)
        hold = std::max(hold, oscillator.StartMakingUnheard());
    return hold;
}

double TassebryAudioEffectPlugin::GetLongestUnheardStart() const noexcept
{
    double longest = 0.0;
    for (const RingOscillator& oscillator : oscillators_)
        longest = std::max(longest, oscillator.GetLongestMakingSeconds());
    return longest;
}

bool TassebryAudioEffectPlugin::HearsStepOf(int index) const noexcept
{
    // With one oscillator the sum is that one alone. Where an oscillator is switched on or off in the same block, that
    // switch is heard by itself.
    return index != kSumOscillators || std::ranges::all_of(oscillators_, &RingOscillator::IsEnabled);
}

bool TassebryAudioEffectPlugin::TakeUpShapes()
{
    bool changed = false;
    // The call stands before the ||, so that the second oscillator takes up its shape even when
    // the first one has changed.
    for (RingOscillator& oscillator : oscillators_)
        changed = oscillator.TakeUpShape() || changed;
    return changed;
}

void TassebryAudioEffectPlugin::Process(const YBlockTime&, const float* const* inputs, float* const* outputs,
                                        int frames)
{
    // Shapes and leads come before any Reader is built, because its constructor copies the lead,
    // the block length and the shape's reader. A disabled oscillator takes part here too.
    shapesTakenUp_.AtRun([this] { return TakeUpShapes(); });
    for (RingOscillator& oscillator : oscillators_)
        oscillator.TakePhaseLead(frames);

    CopyInputsToOutputs(inputs, outputs, frames);
    // Series and sum differ: with full depths and carriers of 0.5 and -0.5, a sample of 1 becomes
    // -0.25 in series but 0 by the sum.
    if (parameters_[kSumOscillators].IsOn() && std::ranges::all_of(oscillators_, &RingOscillator::IsEnabled))
    {
        ModulateBySum(outputs, frames);
    }
    else
    {
        for (RingOscillator& oscillator : oscillators_)
        {
            // The second oscillator works on what the first one has left in the outputs. A
            // disabled one keeps its phase where it stands.
            if (oscillator.IsEnabled())
                ModulateBy(oscillator, outputs, frames);
        }
    }
    for (RingOscillator& oscillator : oscillators_)
        oscillator.AdvanceJoin(frames);
}

void TassebryAudioEffectPlugin::ModulateBy(RingOscillator& oscillator, float* const* channels, int frames)
{
    // The ramp is taken once, ahead of the loop, so that every channel follows the same depth.
    const YBlockRamp depth = oscillator.TakeDepthRamp(frames);
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        Modulate(channels[channel], frames, depth, RingOscillator::Reader(oscillator, channel));
    // Advancing inside the loop would start later channels a block ahead. As it is, all start from
    // one phase plus their lead: with a lead of 0.1, channel 1 runs 0.1 cycles ahead of channel 0.
    oscillator.Advance(frames);
}

void TassebryAudioEffectPlugin::ModulateBySum(float* const* channels, int frames)
{
    auto& [first, second] = oscillators_;
    const YBlockRamp firstDepth = first.TakeDepthRamp(frames);
    const YBlockRamp secondDepth = second.TakeDepthRamp(frames);
    // The mean of two linear ramps is linear itself, so averaging start and step is exact: depths
    // of 1.0 and 0.5 give 0.75. The carriers are added without halving.
    const YBlockRamp depth{.start = (firstDepth.start + secondDepth.start) * 0.5,
                           .step = (firstDepth.step + secondDepth.step) * 0.5,
                           .moving = firstDepth.moving || secondDepth.moving};

    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        RingOscillator::Reader readFirst(first, channel);
        RingOscillator::Reader readSecond(second, channel);
        // The lambda refers to the readers, so they keep their place although Modulate() takes the
        // carrier by value. New ones are built for each channel.
        Modulate(channels[channel], frames, depth, [&] { return readFirst() + readSecond(); });
    }
    first.Advance(frames);
    second.Advance(frames);
}

void TassebryAudioEffectPlugin::ProcessSilence(int frames)
{
    // Nothing is read during silence, but both cycles and shape joins move on by its length, so
    // that sound resumes further along the cycle.
    for (RingOscillator& oscillator : oscillators_)
    {
        oscillator.Advance(frames);
        oscillator.AdvanceJoin(frames);
    }
}
