/*
 * Plays one generator shape in every channel, each with its own phase and increment. Note, pitch
 * bend and parameters meet in OnParametersChanged(), which turns them into increments; Generate()
 * then reads the shape with these and moves the phases on. When the width returns to 0,
 * BringChannelsInPhase() sets up a short drift that Generate() carries out over the following
 * blocks until all channels equal the first. The plug-in lock guards the note, which the editor's
 * piano and MIDI both set.
 */
#include "products/oscillator/BrindossAudioEffectPlugin.h"

#include "core/text/Translation.h"
#include "core/threads/YLockGuard.h"
#include "data/xml/YXMLArchive.h"
#include "gui/window/painting/YControlInvalidator.h"
#include "plugin/core/parameters/ParameterText.h"
#include "values/text/ValueText.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kSemitonesPerOctave = 12.0;
constexpr double kBendRange = 2.0; // semitones
// The reference from which GetBaseFrequency() counts: note 69 gives 440 Hz and note 81, twelve
// semitones higher, 880 Hz.
constexpr int kConcertPitchNote = 69;
constexpr double kConcertPitch = 440.0;
constexpr int kHighestNote = 127;

/// The lowest setting of "Frequency", and what lies this near it, leaves the pitch to the note.
constexpr double kDisabledWidth = 1e-6; // decades

bool IsFrequencyDisabled(double logFrequency)
{
    return std::abs(logFrequency - kLog20Hz) < kDisabledWidth;
}

YString FrequencyText(const YParameterDescription& parameter, double& value, const YString& text)
{
    const YString disabled = TranslateText("Disabled");
    // An empty text asks for the value to be shown; any other text is typed input that changes the
    // value and returns nothing.
    if (text.IsEmpty())
        return IsFrequencyDisabled(value) ? disabled : ParameterTextFrequencyLog(parameter, value, text);
    if (text.EqualsNoCase(disabled))
    {
        value = kLog20Hz;
        return {};
    }
    // A typed frequency sounds: the lowest one is the first beyond the setting that disables it.
    if (const std::optional<double> typed = ParseFrequencyToLog10(text))
        value = std::max(*typed, kLog20Hz + 2.0 * kDisabledWidth);
    return {};
}

double PitchRatio(double semitones)
{
    return std::exp2(semitones / kSemitonesPerOctave);
}
} // namespace

BrindossAudioEffectPlugin::BrindossAudioEffectPlugin()
{
    parameters_[kDry].SetReal({.name = "Dry",
                               .identifier = "Dry",
                               .help = "<name>Dry</name> defines input signal volume.",
                               .text = ParameterTextVolumeSquared});
    parameters_[kWet].SetReal({.name = "Wet",
                               .identifier = "Wet",
                               .help = "<name>Wet</name> defines output volume, thus volume of the generated signal.",
                               .defaultValue = std::sqrt(0.5),
                               .text = ParameterTextVolumeSquared});
    DescribePitchParameters();
    // The signal generator and, below, the MIDI processor are handed over by address, so both have
    // to stay members of this object for as long as the description is used.
    shapeDescription_ = {
        .kind = YSpecialParameterKind::SignalGeneratorWithHarmonics, .name = "Shape", .object = &shape_.GetGenerator()};

    description_.parameters = parameters_;
    description_.specialParameters = {&shapeDescription_, 1}; // kShapeIndex
    description_.midiProcessor = &midiProcessor_;
}

void BrindossAudioEffectPlugin::DescribePitchParameters()
{
    parameters_[kOctaves].SetInteger({.name = "Octaves",
                                      .identifier = "Octaves",
                                      .help = "<name>Octaves</name> defines global pitch change in octaves.",
                                      .minimum = -3,
                                      .maximum = 3,
                                      .format = "{+0}"});
    parameters_[kSemitones].SetInteger({.name = "Semitones",
                                        .identifier = "Semitones",
                                        .help = "<name>Semitones</name> defines global pitch change in semitones.",
                                        .minimum = -12,
                                        .maximum = 12,
                                        .format = "{+0}"});
    parameters_[kCents].SetReal({.name = "Cents",
                                 .identifier = "Cents",
                                 .help = "<name>Cents</name> defines global pitch change in cents of a semitone.",
                                 .minimum = -100.0,
                                 .maximum = 100.0,
                                 .format = "{+0.1}"});
    parameters_[kPitch].SetReal({.name = "Pitch",
                                 .identifier = "Pitch",
                                 .help = "<name>Pitch</name> defines global pitch change, not limited to any units. "
                                         "It can be manipulated using MIDI pitch-bend controller.",
                                 .minimum = -24.0,
                                 .maximum = 24.0,
                                 .format = "{+0.02} semitones"});
    parameters_[kWidth].SetReal({.name = "Width",
                                 .identifier = "Width",
                                 .help = "<name>Width</name> defines pitch difference between channels. This can "
                                         "generally be used to perform some kind of stereo expansion or make the track "
                                         "sound like it has been recorded twice and panned hard left and hard right.",
                                 .minimum = -12.0,
                                 .maximum = 12.0,
                                 .format = "{0.02} semitones"});
    // The default equals the minimum, which is the disabled setting, so the note decides the pitch
    // until this is moved.
    parameters_[kFrequency].SetReal(
        {.name = "Frequency",
         .identifier = "Frequency",
         .help = "<name>Frequency</name> overrides frequency defined by note using piano editor.",
         .minimum = kLog20Hz,
         .maximum = kLog20kHz,
         .defaultValue = kLog20Hz,
         .text = FrequencyText});
}

void BrindossAudioEffectPlugin::Prepare(int, double sampleRate)
{
    // All channels start at the same phase, so no join is pending.
    phases_ = {};
    phaseJoinLeft_ = 0;
    // The same length that BringChannelsInPhase() takes for closing the phases.
    shape_.Prepare(YShapeJoin::GetStandardLength(sampleRate));
    shapeTakenUp_.Reset();
}

void BrindossAudioEffectPlugin::SerializeCustom(YXMLArchive archive)
{
    YXMLItem& shape = archive.SubItem("Shape").GetItem();
    if (archive.IsStoring())
    {
        archive.GetItem().SetAttributeInt("NoteIndex", note_);
        shape_.GetGenerator().SaveToXml(shape);
    }
    else
    {
        // A state without the attribute gets the default note, and a number out of range is pulled
        // in, for example 200 to 127.
        note_ = std::clamp(archive.GetItem().GetAttributeInt("NoteIndex", kDefaultNote), 0, kHighestNote);
        shape_.GetGenerator().LoadFromXml(shape);
    }
}

int BrindossAudioEffectPlugin::GetNote() const
{
    const YLockGuard guard(GetLock());
    return note_;
}

void BrindossAudioEffectPlugin::OnEditorChange(int note)
{
    {
        const YLockGuard guard(GetLock());
        note = std::clamp(note, 0, kHighestNote);
        // Choosing the note that already sounds neither recomputes the pitch nor tells the host of
        // an edit.
        if (note == note_)
            return;
        note_ = note;
        OnParametersChanged();
    }
    // Sent after the block above has released the lock, so this function does not hold it while
    // the host is called.
    SendHostRequest(YHostRequest::StateEdited);
}

void BrindossAudioEffectPlugin::SetPianoRepainter(YControlInvalidator* repainter)
{
    const YLockGuard guard(GetLock());
    pianoRepainter_ = repainter;
}

double BrindossAudioEffectPlugin::GetBaseFrequency() const
{
    const double logFrequency = parameters_[kFrequency].GetReal();
    // The default note 72 lies 3 semitones above 69 and gives 440 * 2^(3/12), about 523.25 Hz. A
    // set frequency replaces only this base; the transposition still applies to it.
    return IsFrequencyDisabled(logFrequency) ? kConcertPitch * PitchRatio(note_ - kConcertPitchNote)
                                             : std::pow(10.0, logFrequency);
}

double BrindossAudioEffectPlugin::GetTransposition() const
{
    // The sum is in semitones. With 3 semitones, a bend of 0.5, -1 octave and 50 cents it is 3 + 1
    // - 12 + 0.5 = -7.5.
    return parameters_[kSemitones].GetInteger() + midiProcessor_.GetPitchBend() * kBendRange +
           parameters_[kOctaves].GetInteger() * kSemitonesPerOctave + parameters_[kCents].GetReal() * 0.01 +
           parameters_[kPitch].GetReal();
}

void BrindossAudioEffectPlugin::OnParametersChanged()
{
    // Several callers, such as OnEditorChange() and the MIDI handlers, already hold this lock, so
    // it must allow the same thread to take it again.
    const YLockGuard guard(GetLock());
    const int channelCount = GetChannelCount();
    if (!IsPrepared() || channelCount < 1)
        return;

    // The channels are spread evenly over the width, around the tone.
    const double width = parameters_[kWidth].GetReal();
    // Two channels with a width of 2 lie at -1 and +1 semitone around the transposition; four with
    // a width of 3 lie at -1.5, -0.5, 0.5 and 1.5. With one channel the integer division gives 0,
    // so the width has no effect. A negative width makes the first channel the highest.
    const double lowest = GetTransposition() - width / channelCount * (channelCount / 2);
    // A single channel has no neighbour, and the test avoids a division by zero. A width of 0
    // gives a ratio of exactly 1, hence identical increments, which the exact comparison in
    // Generate() relies on.
    const double spacing = channelCount > 1 ? PitchRatio(width / (channelCount - 1)) : 1.0;

    // In cycles per sample: 441 Hz at a sample rate of 44100 gives 0.01. Multiplying by the ratio
    // for each further channel keeps the steps equal in semitones.
    double increment = PitchRatio(lowest) * GetBaseFrequency() / GetSampleRate();
    for (int channel = 0; channel < channelCount; ++channel)
    {
        increments_[channel] = increment;
        increment *= spacing;
    }

    // Channels that have drifted apart must come together again when they are meant to be the same.
    if (width == 0.0)
        BringChannelsInPhase();
    else
        phaseJoinLeft_ = 0;
}

void BrindossAudioEffectPlugin::BringChannelsInPhase() noexcept
{
    // A join under way goes on through a change of pitch, because its drifts are added to the
    // increments, whatever these become.
    if (phaseJoinLeft_ > 0 || std::ranges::all_of(phases_, [&](double phase) { return phase == phases_[0]; }))
        return;
    // Taken at once the phases would step every channel but the first. Each closes the shorter way round to the
    // first one over as long as a shape joins, at a pitch that differs from the first one's by half a cycle over that
    // time at most, and then plays it, bit for bit.
    const double length = YShapeJoin::GetStandardLength(GetSampleRate());
    // A length below one sample would become 0 as an integer and then divide the drifts below.
    if (!GetRampSet().smoothing || length < 1.0)
    {
        phases_.fill(phases_[0]);
        return;
    }
    phaseJoinLeft_ = static_cast<int>(length);
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        const double ahead = phases_[channel] - phases_[0];
        // Rounding picks the nearer whole cycle. A channel at 0.9 with the first at 0.2 is 0.7
        // ahead and moves on by 0.3 to 1.2, the same point of the cycle as 0.2; one that is 0.3
        // ahead falls back by 0.3.
        phaseDrifts_[channel] = (std::round(ahead) - ahead) / phaseJoinLeft_;
    }
}

void BrindossAudioEffectPlugin::CopyRunningState(const YAudioEffectPlugin& from)
{
    // The note and the bend, which MIDI and the piano set and no host parameter reaches, play on, at this instance's
    // own transposition.
    const auto& other = static_cast<const BrindossAudioEffectPlugin&>(from);
    shape_.CopyFrom(other.shape_);
    midiProcessor_.CopyValuesFrom(other.midiProcessor_);
    note_ = other.note_;
    phases_ = other.phases_;
    phaseDrifts_ = other.phaseDrifts_;
    phaseJoinLeft_ = other.phaseJoinLeft_;
    // Comes last because it needs the copied note, bend and phases. The increments are not copied
    // but worked out anew from this instance's own parameters and sample rate. It also drops the
    // copied join if the width here is not 0.
    OnParametersChanged();
}

void BrindossAudioEffectPlugin::FollowJoinsOf(YAudioEffectPlugin& effect)
{
    // Not const, since the other effect has to take up its own shape before this one can hear it
    // in the same way.
    auto& other = static_cast<BrindossAudioEffectPlugin&>(effect);
    shapeTakenUp_.Lead(
        other.shapeTakenUp_, [&other] { return other.TakeUpShape(); }, [&] { shape_.HearAs(other.shape_); });
}

int BrindossAudioEffectPlugin::StartAnewUnheard()
{
    return shape_.StartMakingUnheard(YEffectShape::BesideSwitch::TakenAtOnce);
}

bool BrindossAudioEffectPlugin::TakeUpShape()
{
    // The editor changes the table at once, and automation asks for it here; each is joined.
    return shape_.TakeUp(YEffectShape::Joins::EveryChange);
}

void BrindossAudioEffectPlugin::Process(const YBlockTime&, const float* const* inputs, float* const* outputs,
                                        int frames)
{
    // Has to come before Generate(), which reads the shape that results.
    shapeTakenUp_.AtRun([this] { return TakeUpShape(); });
    Generate(outputs, frames);
    // Once per block, after every channel has read the shape, so that all channels read the same
    // stretch of it.
    shape_.Advance(frames);

    ApplyGainInPlace(parameters_[kWet], outputs, frames);
    AddWithGain(parameters_[kDry], inputs, outputs, frames);
}

void BrindossAudioEffectPlugin::Generate(float* const* outputs, int frames) noexcept
{
    // Kept because the first pass of the loop moves phases_[0] on; the other channels must be
    // compared with the phase from before this block.
    const double firstPhase = phases_[0];
    // With 300 samples left and a block of 512, a channel drifts for 300 samples and copies the
    // remaining 212 from the first channel. With 1000 left, the whole block drifts and 700 remain
    // if the block has 300 frames.
    const int joined = std::min(frames, phaseJoinLeft_);
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        double& phase = phases_[channel];
        const double increment = increments_[channel];
        if (channel > 0 && joined > 0)
        {
            // The first channel is finished by now, as the loop starts with it, so its samples can
            // be copied below.
            shape_.GetHeard().Read(std::span(outputs[channel], joined), phase, increment + phaseDrifts_[channel]);
            std::copy(outputs[0] + joined, outputs[0] + frames, outputs[channel] + joined);
            continue;
        }
        // Equal phase and increment would give the same samples, so the first channel's are copied
        // instead of reading the shape again.
        if (channel > 0 && phase == firstPhase && increment == increments_[0])
        {
            std::copy_n(outputs[0], frames, outputs[channel]);
            phase = phases_[0];
            continue;
        }

        shape_.GetHeard().Read(std::span(outputs[channel], frames), phase, increment);
        // Whole cycles are dropped, as a phase that grew without end would lose precision.
        phase = std::fmod(phase, 1.0);
    }
    if (joined == 0)
        return;
    // Counted down once per block, after the loop, since every channel in the loop needs the same
    // value of joined.
    phaseJoinLeft_ -= joined;
    // Each channel has met the first one, up to the rounding of its phase, which no longer counts.
    if (phaseJoinLeft_ == 0)
        phases_.fill(phases_[0]);
    else
        for (int channel = 1; channel < GetChannelCount(); ++channel)
            phases_[channel] = std::fmod(phases_[channel], 1.0);
}

void BrindossAudioEffectPlugin::MIDIProcessorType::ProcessNote(const YMIDINoteEvent& note)
{
    // A note-off goes to the base class alone and leaves note_ as it is, so the tone stays at the
    // last pressed key.
    if (!note.on)
        return YMIDIProcessorBase::ProcessNote(note);
    const YLockGuard guard(owner_.GetLock());
    owner_.note_ = note.key;
    owner_.OnParametersChanged();
    // Tested and used under the lock that SetPianoRepainter() takes, so a closing editor cannot
    // withdraw the pointer in between.
    if (owner_.pianoRepainter_ != nullptr)
        owner_.pianoRepainter_->InvalidateAll();
}

void BrindossAudioEffectPlugin::MIDIProcessorType::ProcessPitchBend(YMIDITime time, int channel, double value)
{
    const YLockGuard guard(owner_.GetLock());
    // The base class takes the new bend first; OnParametersChanged() then reads it back through
    // GetPitchBend() for the increments.
    YMIDIProcessorBase::ProcessPitchBend(time, channel, value);
    owner_.OnParametersChanged();
}
