/*
 * Corrects the pitch of the input towards the notes of a scale, with detuning, formant control and
 * a dry/wet mix on top. Prepare() makes one FFT processor for each channel, and the first one
 * alone detects the pitch. Process() cuts the host's block at frame boundaries, and where a frame
 * is shifted, GetShift() has the first processor refresh the shared correction_, which the later
 * channels then read. The channels therefore have to run in order and in step.
 * OnParametersChanged() works out the detuning of each channel, while the scale is edited under
 * the plugin's lock.
 */
#include "products/pitch/IlderockAudioEffectPlugin.h"

#include "core/threads/YLockGuard.h"
#include "data/xml/YXMLArchive.h"
#include "dsp/levels/BlockOperations.h"
#include "plugin/core/parameters/ParameterText.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kSemitonesPerOctave = 12.0;
constexpr double kCentsPerOctave = 1200.0;
constexpr double kConcertPitch = 440.0;
// Notes are counted so that 440 Hz is 57, which puts note 0 at about 16.35 Hz. MIDI numbers lie 12
// higher, so the two must not be mixed.
constexpr double kConcertPitchNote = 57.0;
// Stands in for the frame size in GetLatency() as long as Prepare() has made no processors.
constexpr int kLatencyAt44100 = 1024;

/// Covers two frames of the sizes up to 96 kHz.
constexpr int kShortestTail = 4096;

// "Dry/wet" first fades the wet signal in, from 0 to 1, and then the dry one out, from 1 to 2.

double WetGain(double dryWet)
{
    // At 0.5 the wet signal plays at 0.5 beside the full dry one; from 1 upwards it stays at 1.
    return std::min(dryWet, 1.0);
}

double DryGain(double dryWet)
{
    // At 1.5 the dry signal is down to 0.5, and at 2, the default, it is gone. At 1 both signals
    // play in full.
    return std::min(2.0 - dryWet, 1.0);
}

} // namespace

IlderockAudioEffectPlugin::IlderockAudioEffectPlugin()
{
    DescribeTuning();
    DescribeEffects();
    // The description keeps the addresses of scale_ and scaleParameter_, so the plugin has to stay
    // where it was constructed.
    scaleParameter_ = {.kind = YSpecialParameterKind::OwnAdapter, .name = "Scale", .object = &scale_};
    description_.parameters = parameters_;
    description_.specialParameters = {&scaleParameter_, 1};
}

// Depth and Speed are read anew for each block in Process(). Detune instead goes into the factors
// that OnParametersChanged() works out.
void IlderockAudioEffectPlugin::DescribeTuning()
{
    parameters_[kTuningGroup].SetGroup(
        {.name = "Automatic tuning",
         .help = "<name>Tuning panel</name> contains parameters controlling the automatic tuning algorithm. Most of "
                 "them affect the naturalness of the output."});
    parameters_[kDepth].SetReal(
        {.name = "Depth",
         .identifier = "AutoTuneDepth",
         .help = "<name>Depth</name> defines how accurate the output should be. With 100% depth the output usually "
                 "sounds \"machine-like\", exactly in tune. With lower depth the plugin tolerates more deviations.",
         .defaultValue = 0.5,
         .text = ParameterTextPercent,
         .flags = {.updatesAll = false}});
    parameters_[kSpeed].SetReal(
        {.name = "Speed",
         .identifier = "AutoTuneSpeed",
         .help = "<name>Speed</name> defines how quickly the plugin adjusts, when a note has been changed. Higher "
                 "speed makes the results immediately in tune, but can cause less natural results.",
         .defaultValue = 0.5,
         .text = ParameterTextPercent,
         .flags = {.updatesAll = false}});
    parameters_[kDetune].SetReal({.name = "Detune",
                                  .identifier = "Detune",
                                  .help = "<name>Detune</name> defines global pitch change in cents of a semitone.",
                                  .minimum = -100.0,
                                  .maximum = 100.0,
                                  .format = "{+0.1} cents"});
}

void IlderockAudioEffectPlugin::DescribeEffects()
{
    parameters_[kEffectsGroup].SetGroup(
        {.name = "Effects",
         .help = "<name>Effects panel</name> contains additional parameters that affect resulting sound."});
    parameters_[kDryWet].SetReal(
        {.name = "Dry/wet",
         .identifier = "DryWet",
         .help = "<name>Dry/wet</name> defines amount of the dry & wet signals. Note that if you don't apply any "
                 "global pitch shifting and leave C0 key enabled, then the C0 will basically contain the dry signal.",
         .maximum = 2.0,
         .defaultValue = 2.0,
         .text = ParameterTextWetDry});
    // Any width other than zero also takes a stereo signal out of mid/side processing, since its
    // two channels then need different detunings.
    parameters_[kWidth].SetReal({.name = "Width",
                                 .identifier = "Width",
                                 .help = "<name>Width</name> defines pitch difference between channels. This can "
                                         "generally be used to perform some kind of stereo expansion or make the track "
                                         "sound like it has been recorded twice and panned hard left and hard right.",
                                 .minimum = -100.0,
                                 .maximum = 100.0,
                                 .format = "{+0.1} cents"});
    parameters_[kKeepFormants].SetReal(
        {.name = "Keep formants",
         .identifier = "KeepFormants",
         .help = "<name>Keep formants</name> makes the vocoder algorithm try to lessen the altering of the spectral "
                 "envelope. Most natural instruments including human voice do not change complete spectrum when "
                 "changing pitch. However pitch shifting algorithm does that since it does not follow the complex "
                 "physical laws, which results in the typical mickey-mouse effect etc. Keeping formants tries to "
                 "approximate these physical laws.",
         .defaultValue = 1.0,
         .text = ParameterTextPercent,
         .flags = {.updatesAll = false}});
    parameters_[kFormantShift].SetReal(
        {.name = "Formant shift",
         .identifier = "FormantShift",
         .help = "<name>Formant shift</name> lets you manually alter the formant information, which generally results "
                 "in no pitch shifting, but creating the mickey-mouse effect for example.",
         .minimum = -12.0,
         .maximum = 12.0,
         .format = "{+0.02} semitones",
         .flags = {.updatesAll = false}});
}

void IlderockAudioEffectPlugin::SerializeCustom(YXMLArchive archive)
{
    scale_.Serialize(archive);
}

// Type, root and notes change under one lock, so that no other holder of it sees the new type with
// the old notes.
void IlderockAudioEffectPlugin::SelectScale(ScaleAdapter::Type type, int root)
{
    const YLockGuard guard(GetLock());
    scale_.type = type;
    scale_.root = root;
    scale_.SetNotes(ScaleAdapter::GetPresetNotes(type, root));
}

// Reads the notes that the quantizer works with, not the description held in scale_.
ScaleAdapter::Notes IlderockAudioEffectPlugin::GetScale() const
{
    const YLockGuard guard(GetLock());
    return quantizer_.allowedNotes;
}

void IlderockAudioEffectPlugin::SetScale(const ScaleAdapter::Notes& notes)
{
    const YLockGuard guard(GetLock());
    scale_.SetNotes(notes);
}

ScaleAdapter::Type IlderockAudioEffectPlugin::GetScaleType() const
{
    const YLockGuard guard(GetLock());
    return scale_.type;
}

// Changes the type alone and fills in no preset notes; SelectScale() does both.
void IlderockAudioEffectPlugin::SetScaleType(ScaleAdapter::Type type)
{
    const YLockGuard guard(GetLock());
    scale_.type = type;
}

// Allows all twelve notes again, and restarts the phases of each processor so that the next frames
// don't build on those run up under the former scale.
void IlderockAudioEffectPlugin::ResetScale()
{
    const YLockGuard guard(GetLock());
    scale_.SetNotes(ScaleAdapter::GetPresetNotes(ScaleAdapter::Type::Chromatic, 0));
    for (const auto& processor : processors_)
        processor->RestartPhases();
}

IlderockAudioEffectPlugin::Correction IlderockAudioEffectPlugin::GetCorrection() const
{
    const YLockGuard guard(GetLock());
    return correction_;
}

int IlderockAudioEffectPlugin::GetLatency()
{
    // The latency is one whole frame, the same for each channel, so the first processor answers
    // for them all.
    return processors_.empty() ? kLatencyAt44100 : processors_.front()->GetFrameSize();
}

// Frames of 1024 samples would give 2048, which the lower bound raises to 4096; frames of 4096
// give 8192.
int IlderockAudioEffectPlugin::GetTailLength()
{
    // A sample sounds on for the latency, a frame, and then through the frames that held it, one frame more.
    return std::max(2 * GetLatency(), kShortestTail);
}

// Builds the processors anew, which drops their detuning along with their audio, so
// OnParametersChanged() has to run afterwards for Detune and Width to take hold.
void IlderockAudioEffectPlugin::Prepare(int channelCount, double sampleRate)
{
    processors_.clear();
    for (int channel = 0; channel < channelCount; ++channel)
    {
        FFTProcessor& processor = *processors_.emplace_back(std::make_unique<FFTProcessor>(*this));
        // With a second detector, the quantizer would advance twice for each hop and the channels
        // could be shifted by different ratios.
        processor.detectsPitch = channel == 0;
        processor.Prepare(sampleRate);
    }
    // A resume starts from rest, as a new instance does: the correction of what played before is over.
    quantizer_.sampleRate = sampleRate;
    quantizer_.Restart();
    midSide_ = false;
}

// The other instance must be of this same class, as the cast goes unchecked, and must have at
// least as many processors as this one.
void IlderockAudioEffectPlugin::CopyRunningState(const YAudioEffectPlugin& from)
{
    // The scale and each channel's detuning are this instance's own settings.
    const auto& other = static_cast<const IlderockAudioEffectPlugin&>(from);
    quantizer_.ContinueFrom(other.quantizer_);
    correction_ = other.correction_;
    // Has to go with the frames copied below: it tells whether they hold mid and side or left and
    // right. Left behind, it could make the next Process() turn them wrongly or not at all.
    midSide_ = other.midSide_;
    for (std::size_t channel = 0; channel < processors_.size(); ++channel)
        processors_[channel]->CopyFrom(*other.processors_[channel]);
}

void IlderockAudioEffectPlugin::OnParametersChanged()
{
    const YLockGuard guard(GetLock());
    const int channelCount = GetChannelCount();
    const double width = parameters_[kWidth].GetReal();
    for (int channel = 0; channel < channelCount; ++channel)
    {
        // The width is spread around the detune: in stereo, a detune of 0 and a width of 20 give
        // -10 and +10 cents. In mono the integer division gives 0, so the width has no effect.
        const double lowest = parameters_[kDetune].GetReal() - width / channelCount * (channelCount / 2);
        const double cents = lowest + width * channel / std::max(channelCount - 1, 1);
        // Cents become a frequency factor: 100 cents give about 1.0595. Prepare() must already
        // have made a processor for each channel.
        processors_[channel]->detuning = std::exp2(cents / kCentsPerOctave);
    }
}

void IlderockAudioEffectPlugin::Process(const YBlockTime&, const float* const* inputs, float* const* outputs,
                                        int frames)
{
    quantizer_.speed = parameters_[kSpeed].GetReal();
    quantizer_.depth = parameters_[kDepth].GetReal();
    const auto input = [&](int channel) { return std::span(inputs[channel], frames); };
    const auto output = [&](int channel) { return std::span(outputs[channel], frames); };

    // Shifted on their own, left and right would drift apart in phase; mid and side keep the stereo image.
    const bool midSide = GetChannelCount() == 2 && parameters_[kWidth].GetReal() == 0.0;
    // Runs only when the mode flips, and before any of this block's input is taken in, so that a
    // frame never mixes the two kinds of signal.
    if (midSide != midSide_)
    {
        // The frames that still overlap are turned too. Played on as they were, the mid would sound as left alone and
        // the side as right, and left and right taken for mid and side would add up to twice their level. The phases
        // start afresh from what the next frame analyses, as after silence: those kept ran on with the other signals.
        FFTProcessor::ConvertInFlight(*processors_[0], *processors_[1],
                                      [midSide](std::span<float> a, std::span<float> b) {
                                          if (midSide)
                                              ConvertToMidSide(a, b, a, b);
                                          else
                                              ConvertFromMidSide(a, b, a, b);
                                      });
        midSide_ = midSide;
        processors_[0]->RestartPhases();
        processors_[1]->RestartPhases();
    }
    if (midSide)
    {
        // The host's input is left as it is: mid and side are written to the output buffers,
        // shifted there in place and turned back. The pitch is then detected on the mid, the first
        // channel.
        ConvertToMidSide(output(0), output(1), input(0), input(1));
        ProcessInStep(outputs, outputs, frames);
        ConvertFromMidSide(output(0), output(1), output(0), output(1));
        return;
    }
    ProcessInStep(inputs, outputs, frames);
}

void IlderockAudioEffectPlugin::ProcessInStep(const float* const* inputs, float* const* outputs, int frames)
{
    // Every frame of a channel is shifted by what the first channel's frame at the same place found, wherever the
    // host's blocks begin: each step ends where the channels' next frame completes, and the first channel goes first.
    if (processors_.empty())
        return;
    // With the next frame due in 200 samples and further ones every 256, a block of 512 runs in
    // steps of 200, 256 and 56.
    for (int done = 0; done < frames;)
    {
        // The step must come out as at least one sample, or the loop would not end.
        const int count = std::min(frames - done, processors_.front()->GetFramesUntilNextFrame());
        for (int channel = 0; channel < GetChannelCount(); ++channel)
            processors_[channel]->Process(std::span(inputs[channel] + done, count),
                                          std::span(outputs[channel] + done, count));
        done += count;
    }
}

// Turns a detected frequency into the ratio that brings it to the quantizer's note; the frames
// passed in are the hop since the last detection.
void IlderockAudioEffectPlugin::Correct(double frequency, int frames)
{
    if (frequency <= 0.0)
    {
        // Without a pitch the logarithm has no meaning, so the signal keeps its pitch. The
        // quantizer is not advanced, and the input and output notes keep their last values.
        correction_.ratio = 1.0;
        correction_.targetNote = YPitchQuantizer::kNoNote;
        return;
    }

    const double note = kSemitonesPerOctave * std::log2(frequency / kConcertPitch) + kConcertPitchNote;
    const double corrected = quantizer_.Process(note, frames);
    // For 450 Hz the note is about 57.39; corrected to 57, the ratio is about 0.978, which gives
    // 440 Hz. A negative result from the quantizer leaves the pitch alone.
    correction_ = {.ratio = corrected >= 0.0 ? std::exp2((corrected - note) / kSemitonesPerOctave) : 1.0,
                   .inputNote = note,
                   .outputNote = corrected,
                   .targetNote = quantizer_.GetTargetNote()};
}

PeakShifter::Shift IlderockAudioEffectPlugin::FFTProcessor::GetShift()
{
    // Has to come before the ratio is read below, so that the first channel's frame already uses
    // its own detection.
    if (detectsPitch)
        owner_.Correct(GetDetectedFrequency(), GetHop());

    const auto& parameters = owner_.parameters_;
    // The detuning multiplies the correction, so it also applies where no pitch was found. The
    // formant factor is inverse to the setting: +12 semitones give 0.5.
    return {.ratio = owner_.correction_.ratio * detuning,
            .dryGain = DryGain(parameters[kDryWet].real.value),
            .wetGain = WetGain(parameters[kDryWet].real.value),
            .keepFormants = parameters[kKeepFormants].GetReal(),
            .formantFactor = std::exp2(-parameters[kFormantShift].GetReal() / kSemitonesPerOctave)};
}
