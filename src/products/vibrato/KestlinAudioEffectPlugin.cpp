#include "products/vibrato/KestlinAudioEffectPlugin.h"

#include "core/random/YRandomGenerator.h"
#include "core/threads/YLockGuard.h"
#include "plugin/core/parameters/ParameterText.h"
#include "plugin/modulation/LineSilence.h"
#include "plugin/modulation/OscillatorShape.h"

#include <algorithm>

namespace
{
constexpr double kDefaultHz = 4.0;
constexpr double kFullDepthSeconds = 1.0 / 220.5; // 200 samples at 44.1 kHz

/// In samples. Both kinds of read leave room for the sinc kernel, so that the latency is the same.
constexpr double kShortestDelay = 20.0;
} // namespace

KestlinAudioEffectPlugin::KestlinAudioEffectPlugin()
{
    parameters_[kDepth].SetReal({.name = "Depth",
                                 .identifier = "depth",
                                 .help = "<name>Depth</name> defines how powerful the effect is.",
                                 .defaultValue = 0.4,
                                 .text = ParameterTextPercent});
    DescribePhaseDifference(parameters_[kPhaseDifference], 0.0, false);
    parameters_[kTremolo].SetReal({.name = "Tremolo",
                                   .identifier = "tremolodepth",
                                   .help = "<name>Tremolo</name> defines how powerful additional tremolo effect is.",
                                   .text = ParameterTextPercent,
                                   .flags = {.updatesAll = false}});
    parameters_[kTremoloPhase].SetReal({.name = "Tremolo phase",
                                        .identifier = "TremoloPhase",
                                        .help = "<name>Tremolo phase</name> defines phase offset of the tremolo "
                                                "generator to the flange shape generator.",
                                        .text = ParameterTextDegrees,
                                        .flags = {.updatesAll = false}});
    parameters_[kInvertTremolo].SetSwitch(
        {.name = "Invert tremolo phase",
         .identifier = "tremoloinvert",
         .help = "<name>Invert tremolo phase</name> inverts the resulting tremolo shape.",
         .flags = {.updatesAll = false}});
    parameters_[kRealisticShapes].SetSwitch(
        {.name = "Simulate realistic shapes",
         .identifier = "ClassicMode",
         .help =
             "<name>Simulate realistic shapes</name> enables advanced processing which tries to approximate response "
             "of real vibrato. This is unfortunately not possible with digital signals, only synthesizers can do "
             "that when generating the sound."});
    SetUpModulation(parameters_, kRate, kDefaultHz, kSync);
}

void KestlinAudioEffectPlugin::Prepare(int channelCount, double sampleRate)
{
    YModulationPluginBase::Prepare(channelCount, sampleRate);
    maximumDepth_ = static_cast<int>(sampleRate * kFullDepthSeconds);
    sweep_ = {};
    tremoloSource_.reset();
    heardTremolo_.Prepare(YShapeJoin::GetStandardLength(sampleRate));
    for (Line& line : std::span(lines_).first(channelCount))
    {
        line.Configure(maximumDepth_, Line::kSincKernelLength);
        line.Silence();
    }
}

void KestlinAudioEffectPlugin::OnParametersChanged()
{
    const YLockGuard guard(GetLock());
    if (!IsPrepared())
        return;
    YModulationPluginBase::OnParametersChanged();
    sweep_.SetTargetDepth(parameters_[kDepth].GetReal() * GetSampleRate() * kFullDepthSeconds, maximumDepth_);
}

void KestlinAudioEffectPlugin::CommitParameterValues()
{
    YModulationPluginBase::CommitParameterValues();
    if (EndsGlidesOnCommit())
        sweep_.Land();
}

void KestlinAudioEffectPlugin::CopyRunningState(const YAudioEffectPlugin& from)
{
    YModulationPluginBase::CopyRunningState(from);
    const auto& other = static_cast<const KestlinAudioEffectPlugin&>(from);
    sweep_.GoOnFrom(other.sweep_);
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        lines_[channel].CopyFrom(other.lines_[channel]);

    // The tremolo plays the shape that the other one heard. Its own table is read only once its source changes, which
    // makes that table anew.
    heardTremolo_.CopyFrom(other.heardTremolo_);
    tremoloSource_ = other.tremoloSource_;
    if (tremoloSource_.has_value())
        tremoloSource_->revision = GetShape().GetTableRevision();
}

void KestlinAudioEffectPlugin::RandomizeSpecialParameters()
{
    YModulationPluginBase::RandomizeSpecialParameters();

    // Three times in four a basic shape replaces the preset, and half of those are the first one.
    if (YRandomGenerator::NextIndex(4) != 0)
        ResetToBasicShape(GetShape(), YRandomGenerator::NextCoin() ? 0.0 : DrawBasicShapePosition());
}

void KestlinAudioEffectPlugin::ProcessModulated(const float* const* inputs, float* const* outputs, int frames)
{
    const YBlockRamp tremolo = parameters_[kTremolo].real.TakeRamp(frames);
    const YBlockRamp tremoloPhase = parameters_[kTremoloPhase].real.TakeRamp(frames);

    // A negative difference counts back from the last of the eight channels that a bus can have, so that no
    // channel's offset is below 0.
    // A difference that glides takes each channel's offset the shorter way round from where it was to where it goes.
    constexpr int kChannelsCounted = 8;
    const auto difference = parameters_[kPhaseDifference].real.TakeRampEnds(frames);

    YDelaySweep sweepAtEnd = sweep_;
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        const YBlockRamp phaseOffset = PhaseRamp(difference, frames, [channel](double cycles) {
            return (cycles < 0.0 ? -kChannelsCounted * cycles : 0.0) + channel * cycles;
        });
        const std::span output(outputs[channel], frames);
        sweepAtEnd = Sweep(channel, phaseOffset, inputs[channel], output);
        if (tremolo.moving || tremolo.start != 0.0)
            ApplyTremolo(output, phaseOffset, tremolo, tremoloPhase);
    }
    sweep_ = sweepAtEnd;
    heardTremolo_.Advance(frames);
}

void KestlinAudioEffectPlugin::ProcessSilence(int frames)
{
    YModulationPluginBase::ProcessSilence(frames);
    heardTremolo_.Advance(frames);
}

YDelaySweep KestlinAudioEffectPlugin::Sweep(int channel, const YBlockRamp& phaseOffset, const float* input,
                                            std::span<float> output)
{
    const int frames = static_cast<int>(output.size());
    const std::span<double> lfo = lfo_.Get(frames);
    GenerateLfoBlock(phaseOffset, lfo);

    YDelaySweep sweep = sweep_;
    sweep.TurnIntoNextOffsets(lfo);

    // The output may be the input.
    const auto pass = [input, output](int i, float delayed) {
        const float sample = input[i];
        output[i] = delayed;
        return sample;
    };
    if (GetRampSet().sinc)
        lines_[channel].Sweep<true>(lfo, pass);
    else
        lines_[channel].Sweep<false>(lfo, pass);
    return sweep;
}

void KestlinAudioEffectPlugin::ApplyTremolo(std::span<float> samples, const YBlockRamp& phaseOffset, YBlockRamp depth,
                                            YBlockRamp shift)
{
    const YShapeJoin::Reader shape = heardTremolo_.GetReader();
    const double polarity = parameters_[kInvertTremolo].IsOn() ? -1.0 : 1.0;
    const double increment = GetIncrement() + phaseOffset.step;
    double phase = GetPhase() + phaseOffset.start;
    for (int i = 0; i < std::ssize(samples); ++i)
    {
        phase += increment;
        const double value = GetValueWithinFullSwing(shape, shift.At(i) + phase, i);
        const double dip = (1.0 - polarity * value) * 0.5;
        samples[i] = static_cast<float>(samples[i] * (1.0 - depth.At(i) * dip));
    }
}

bool KestlinAudioEffectPlugin::TakeUpShapes()
{
    const bool lfoChanged = YModulationPluginBase::TakeUpShapes();
    return FollowTremoloShape() || lfoChanged;
}

void KestlinAudioEffectPlugin::FollowShapesOf(const YModulationPluginBase& other)
{
    YModulationPluginBase::FollowShapesOf(other);
    heardTremolo_.CopyFrom(static_cast<const KestlinAudioEffectPlugin&>(other).heardTremolo_);
}

bool KestlinAudioEffectPlugin::FollowTremoloShape()
{
    const TremoloSource wanted{.revision = GetShape().GetTableRevision(),
                               .integrated = parameters_[kRealisticShapes].IsOn()};
    if (tremoloSource_ == wanted)
        return false;

    // A new shape of the LFO is joined as the sweep joins it. "Simulate realistic shapes" switched alone is a change
    // of a parameter, which smoothing joins, unless every setting was taken at once with it.
    const bool switchedAlone = tremoloSource_.has_value() && tremoloSource_->revision == wanted.revision;
    const bool joins = switchedAlone ? JoinsShapeChanges() : JoinsShapeChange();
    tremoloShape_.CopyTableFrom(GetShape());
    if (wanted.integrated)
        tremoloShape_.IntegrateTable(true);
    tremoloSource_ = wanted;
    return heardTremolo_.Follow(joins) && joins;
}

bool KestlinAudioEffectPlugin::IsSilent()
{
    return std::ranges::all_of(std::span(lines_).first(GetChannelCount()),
                               [](const Line& line) { return IsLineSilent(line); });
}

int KestlinAudioEffectPlugin::GetLatency()
{
    return static_cast<int>(sweep_.GetDepth() + kShortestDelay);
}

int KestlinAudioEffectPlugin::GetTailLength()
{
    return lines_.front().GetCount();
}
