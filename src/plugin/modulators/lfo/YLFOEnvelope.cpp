/*
 * Drives one ADSR from a gate that either held notes or the input's level opens and closes, and
 * moves it on once for each block. ProcessNote() records the held channels whatever the trigger,
 * but touches the ADSR only in MIDI mode; in Audio mode Process() runs FollowAudioGate() before it
 * steps the ADSR. Both paths meet in `state_`. Prepare() has to come first, as the gate's
 * averaging reads the sample rate from `adsr.timeScale`.
 */
#include "plugin/modulators/lfo/YLFOEnvelope.h"

#include "dsp/levels/follower/FollowerSteps.h"
#include "dsp/primitives/DenormalGuard.h"
#include "plugin/modulators/SettingStorage.h"
#include "plugin/modulators/lfo/CommonSettings.h"

#include <cmath>

YLFOEnvelope::YLFOEnvelope(YSynchronizer& processingLock) : projection("Envelope", 5)
{
    constexpr double kMinus15Db = 0.1778279410038923;
    constexpr double kMinus25Db = 0.05623413251903491;

    lfoModulation.SetReal(PercentSetting("Envelope - LFO modulation", 0.0, 10));
    thresholdOn.SetReal(ThresholdSetting("Envelope - Threshold on", kMinus15Db, YParameterCurve::Square, 5));
    thresholdOff.SetReal(ThresholdSetting("Envelope - Threshold off", kMinus25Db, YParameterCurve::Square, 5));
    rmsLength.SetReal(TimeSetting("Envelope - RMS length", 0.1, 0.01, 5));
    adsr.lock = &processingLock;
}

std::array<YParameterDescription*, 6> YLFOEnvelope::GetSettings() noexcept
{
    // ResetToDefaults() goes through this list too, so a setting left out would keep its old value
    // there.
    return {&lfoModulation, &thresholdOn, &thresholdOff, &rmsLength, &projection.phase, &projection.intervalSize};
}

void YLFOEnvelope::ResetToDefaults() noexcept
{
    ResetSettings(GetSettings());
    projection.enabled = false;
    trigger = YLFOEnvelopeMode::Audio;
    level_ = 0.0;
}

void YLFOEnvelope::Prepare(double sampleRate)
{
    adsr.timeScale = sampleRate;
    adsr.UpdateEnvelope();
    state_ = {};
    heldChannels_.reset();
    isGateOpen_ = false;
    meanSquare_ = 0.0;
}

void YLFOEnvelope::ProcessNote(const YMIDINoteEvent& note, bool isListening) noexcept
{
    // Only a channel's first note on and its last note off pass. With two overlapping notes the
    // counts run 1, 2, 1, 0, and the middle two events change nothing.
    const bool changesChannel = note.on ? note.channelCount <= 1 : note.channelCount <= 0;
    if (!changesChannel || note.channel < 0 || note.channel >= YMIDIProcessor::kChannelCount)
        return;

    const bool wasHeld = heldChannels_.any();
    heldChannels_[note.channel] = note.on;
    if (!isListening || trigger != YLFOEnvelopeMode::MIDI || wasHeld == heldChannels_.any())
        return;

    if (note.on)
        adsr.NoteOn(state_, 0.0);
    else
        adsr.NoteOff(state_, 0.0);
}

double YLFOEnvelope::Process(const YLFOInput& input) noexcept
{
    if (trigger == YLFOEnvelopeMode::Audio)
        FollowAudioGate(input);
    level_ = std::clamp(adsr.Step(state_, input.GetFrames()), 0.0, 1.0);
    return level_;
}

void YLFOEnvelope::FollowAudioGate(const YLFOInput& input) noexcept
{
    // The length goes in as samples: 0.01 s at 48000 Hz makes 480.
    const double kept = FollowerSteps::GetCoefficient(rmsLength.real.value * adsr.timeScale);
    const bool wasOpen = isGateOpen_;
    int lastFlip = 0;
    for (int frame = 0; frame < input.GetFrames(); ++frame)
    {
        double power = 0.0;
        for (int channel = 0; channel < input.GetChannelCount(); ++channel)
        {
            const double sample = input.GetPiece(channel, frame).front();
            power += sample * sample;
        }

        meanSquare_ = kept * meanSquare_ + (1.0 - kept) * power + kDenormalGuard;
        // With `thresholdOff` the lower one, a level between the two leaves the gate as it is, so
        // hovering about one threshold does not flip it at every sample. A NaN fails both
        // comparisons.
        if (isGateOpen_ ? meanSquare_ < thresholdOff.real.value : meanSquare_ > thresholdOn.real.value)
        {
            isGateOpen_ = !isGateOpen_;
            lastFlip = frame;
        }
    }

    // One bad sample would hold the gate for good.
    if (!std::isfinite(meanSquare_))
        meanSquare_ = 0.0;

    // Only the state at the block's end counts: opening at frame 10 and closing at 40 sends
    // nothing. Where the state did change, `lastFlip` is the flip that led to it.
    if (isGateOpen_ && !wasOpen)
        adsr.NoteOn(state_, lastFlip);
    else if (wasOpen && !isGateOpen_)
        adsr.NoteOff(state_, lastFlip);
}

void YLFOEnvelope::Serialize(YXMLArchive modulator)
{
    adsr.Serialize(modulator.SubItem("MIDIEnvelope"));

    const YXMLArchive archive = modulator.SubItem("AudioEnvelope");
    SerializeSetting(archive, "LFOModulation", lfoModulation);
    SerializeMode(archive, "Threshold", trigger, YLFOEnvelopeMode::Audio);
    SerializeSetting(archive, "ThresholdOn", thresholdOn);
    SerializeSetting(archive, "ThresholdOff", thresholdOff);
    SerializeSetting(archive, "RMSLength", rmsLength);
    projection.Serialize(archive);
}
