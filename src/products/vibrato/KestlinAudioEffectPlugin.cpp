#include "products/vibrato/KestlinAudioEffectPlugin.h"

#include "core/random/YRandomGenerator.h"
#include "core/threads/YLockGuard.h"
#include "plugin/core/parameters/ParameterText.h"
#include "plugin/core/parameters/YPhaseFade.h"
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
    heardTremolo_.Prepare(YShapeJoin::GetSweepLength(sampleRate));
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

bool KestlinAudioEffectPlugin::HearsStepOf(int index) const noexcept
{
    if (index != kInvertTremolo && index != kRealisticShapes)
        return YModulationPluginBase::HearsStepOf(index);
    // At no tremolo the gain is exactly 1, whatever shape it reads: where the last block ended, along a glide under
    // way and where the next block goes.
    const YParameterDescription::Real& tremolo = parameters_[kTremolo].real;
    const bool glides = tremolo.glide.block != nullptr && (tremolo.glide.from != 0.0 || tremolo.glide.to != 0.0);
    return tremolo.value != 0.0 || tremolo.rampOrigin != 0.0 || glides;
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
    const YPhaseFade tremoloShift =
        FadePhase(parameters_[kTremoloPhase].real.TakeRampEnds(frames), [](double cycles) { return cycles; });
    const bool tremoloSounds = tremolo.moving || tremolo.start != 0.0;

    // A negative difference counts back from the last of the eight channels that a bus can have, so that no
    // channel's offset is below 0.
    constexpr int kChannelsCounted = 8;
    const auto difference = parameters_[kPhaseDifference].real.TakeRampEnds(frames);

    YDelaySweep sweepAtEnd = sweep_;
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        const auto toCycles = [channel](double cycles) {
            return (cycles < 0.0 ? -kChannelsCounted * cycles : 0.0) + channel * cycles;
        };
        const YPhaseFade offset = YPhaseFade::Sum(FadePhase(difference, toCycles), GetSongFade());
        // Where the offset, the song's phase or the tremolo's shift moves, the channel fades from what it plays at the
        // old ones to what it plays at the new ones.
        const YPhaseFade fade = tremoloSounds ? YPhaseFade::Sum(tremoloShift, offset) : offset;
        Gains gains;
        if (tremoloSounds)
            gains = GetTremoloGains(frames, offset, tremoloShift, tremolo, fade.fades);
        sweepAtEnd = Sweep(channel, offset, fade, gains, inputs[channel], std::span(outputs[channel], frames));
    }
    sweep_ = sweepAtEnd;
    heardTremolo_.Advance(frames);
}

void KestlinAudioEffectPlugin::ProcessSilence(int frames)
{
    YModulationPluginBase::ProcessSilence(frames);
    heardTremolo_.Advance(frames);
}

YDelaySweep KestlinAudioEffectPlugin::Sweep(int channel, const YPhaseFade& offset, const YPhaseFade& fade,
                                            const Gains& gains, const float* input, std::span<float> output)
{
    // A channel's offset that moves would sweep the delay across up to twice the depth within the block, and bend the
    // pitch far beyond the vibrato's own: the line is read at the offsets of both ends instead, and each read goes
    // through the tremolo's gain at its own end.
    const int frames = static_cast<int>(output.size());
    const std::span<double> lfo = lfo_.Get(frames);
    const std::span<double> toLfo = offset.fades ? lfoTo_.Get(frames) : std::span<double>();
    GenerateLfoBlock({.start = offset.from}, lfo);
    if (offset.fades)
        GenerateLfoBlock({.start = offset.to}, toLfo);

    // Both see the depth as it glides; where it stands after the block is the same for either.
    YDelaySweep sweep = sweep_;
    sweep.TurnIntoNextOffsets(lfo);
    if (offset.fades)
        YDelaySweep(sweep_).TurnIntoNextOffsets(toLfo);

    // The output may be the input.
    Line& line = lines_[channel];
    const bool sinc = GetRampSet().sinc;
    const YAudioFilters::FadeShares shares = fade.SharesOver(frames);
    if (offset.fades)
    {
        const auto pass = [&](int i, float first, float second) {
            const double from = gains.from.empty() ? double{first} : first * gains.from[i];
            const double to = gains.to.empty() ? double{second} : second * gains.to[i];
            const float sample = input[i];
            output[i] = static_cast<float>(YAudioFilters::DelayFade::Mix(from, to, shares.At(i)));
            return sample;
        };
        if (sinc)
            line.SweepPair<true>(lfo, toLfo, pass);
        else
            line.SweepPair<false>(lfo, toLfo, pass);
        return sweep;
    }
    const auto pass = [&](int i, float delayed) {
        const float sample = input[i];
        if (gains.from.empty())
            output[i] = delayed;
        else if (fade.fades)
            output[i] = static_cast<float>(
                YAudioFilters::DelayFade::Mix(delayed * gains.from[i], delayed * gains.to[i], shares.At(i)));
        else
            output[i] = static_cast<float>(delayed * gains.from[i]);
        return sample;
    };
    if (sinc)
        line.Sweep<true>(lfo, pass);
    else
        line.Sweep<false>(lfo, pass);
    return sweep;
}

KestlinAudioEffectPlugin::Gains KestlinAudioEffectPlugin::GetTremoloGains(int frames, const YPhaseFade& offset,
                                                                          const YPhaseFade& shift, YBlockRamp depth,
                                                                          bool fades)
{
    const YShapeJoin::Reader shape = heardTremolo_.GetReader();
    const double polarity = parameters_[kInvertTremolo].IsOn() ? -1.0 : 1.0;
    const double increment = GetIncrement();
    const auto render = [&](std::span<double> gains, double channelOffset, double shiftCycles) {
        double phase = GetPhase() + channelOffset;
        for (int i = 0; i < frames; ++i)
        {
            phase += increment;
            const double dip = (1.0 - polarity * GetValueWithinFullSwing(shape, shiftCycles + phase, i)) * 0.5;
            gains[i] = 1.0 - depth.At(i) * dip;
        }
        return gains;
    };
    Gains gains{.from = render(tremoloGains_.Get(frames), offset.from, shift.from)};
    if (fades)
        gains.to = render(toTremoloGains_.Get(frames), offset.to, shift.to);
    return gains;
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
    heardTremolo_.SweepsAt(GetIncrement());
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
