#pragma once

#include "dsp/signal/envelope/YADSR.h"
#include "plugin/core/midi/YMIDIProcessor.h"
#include "plugin/modulators/lfo/YLFOInput.h"
#include "plugin/modulators/lfo/YLFOProjection.h"

#include <bitset>

/// What starts and releases a modulator's envelope.
enum class YLFOEnvelopeMode : std::int32_t
{
    MIDI,
    Audio
};

template <>
inline constexpr auto kEnumNames<YLFOEnvelopeMode> = EnumNames("MIDI", "Audio");

/// The source of a modulator's mode "MIDI Envelope": an ADSR that notes or the input's level trigger.
/// The processing lock guards it.
class YLFOEnvelope
{
public:
    YParameterDescription lfoModulation; ///< the share of the plain LFO in the control value
    YLFOProjection projection;
    YADSR adsr;
    YLFOEnvelopeMode trigger = YLFOEnvelopeMode::Audio;

    // The audio trigger. Both thresholds are compared with the mean square, summed over the channels.
    YParameterDescription thresholdOn;
    YParameterDescription thresholdOff;
    YParameterDescription rmsLength; ///< seconds

    explicit YLFOEnvelope(YSynchronizer& processingLock);

    /// In the order in which hosts get them.
    std::array<YParameterDescription*, 6> GetSettings() noexcept;

    /// The ADSR stays as it is.
    void ResetToDefaults() noexcept;

    /// Brings the envelope to rest.
    void Prepare(double sampleRate);

    /// The first note held on any channel starts the envelope, and the last one let go releases it. Give it every
    /// note, also while `isListening` is false, so that it knows which are held.
    void ProcessNote(const YMIDINoteEvent& note, bool isListening) noexcept;

    /// Moves on by one block and returns the level at its start, 0..1.
    double Process(const YLFOInput& input) noexcept;

    double GetLevel() const noexcept { return level_; }

    /// As the sub-items "MIDIEnvelope" and "AudioEnvelope" of the modulator's element.
    void Serialize(YXMLArchive modulator);

private:
    void FollowAudioGate(const YLFOInput& input) noexcept;

    YADSR::State state_;
    std::bitset<YMIDIProcessor::kChannelCount> heldChannels_;
    bool isGateOpen_ = false;
    double meanSquare_ = 0.0;
    double level_ = 0.0;
};
