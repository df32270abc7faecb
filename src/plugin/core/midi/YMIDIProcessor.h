#pragma once

#include "plugin/core/midi/YMIDIProcessorBase.h"

#include <array>

/// A short MIDI message: the status byte and up to three more.
using YMIDIMessage = std::array<std::uint8_t, 4>;

/// The host's transport, which the host adapters write before every block, under the processing lock.
/// Times are in quarter notes.
struct YMIDIState
{
    double tempo = 120.0;  ///< beats per minute
    double position = 0.0; ///< of the block's start
    double barStart = 0.0;
    int numerator = 4;
    int denominator = 4;
    double sampleRate = 44100.0; ///< the processing rate
    double loopStart = -1.0;     ///< -1 without a loop
    double loopEnd = -1.0;
    bool playing = false;
    bool jumped = false; ///< the position moved by more than two quarter notes since the last block
};

/// Decodes MIDI messages, gives them their musical time, and keeps count of held and sustained notes.
class YMIDIProcessor : public YMIDIProcessorBase
{
public:
    static constexpr int kChannelCount = 16;
    static constexpr int kKeyCount = 128;

    YMIDIState transport;

    /// Returns whether the message was used. Lets no exception out.
    virtual bool ProcessMIDIEvent(int sampleOffset, const YMIDIMessage& message);

    /// Counts a note and passes it to ProcessNote(). Drops the release of a key that is not held, and a note whose
    /// channel or key does not exist. Lets no exception out.
    void ProcessNotePerform(YMIDINoteEvent note);

    /// Releases every held key as often as it was pressed.
    void ProcessAllNotesOff(YMIDITime time) override;

    /// Acts on volume, panorama, the sustain pedal, "all notes off" and "mono mode".
    bool ProcessMIDIController(YMIDITime time, int channel, int controller, double value) override;

    YMIDITime GetEventTime(int sampleOffset) const noexcept;

    /// MIDI output. `velocity` is 0..1.
    void GenerateNote(int sampleOffset, int channel, int key, double velocity, bool on);
    virtual void GenerateMIDIEvent(int /*sampleOffset*/, const YMIDIMessage& /*message*/) {}

private:
    struct Key
    {
        int held = 0;
        int sustained = 0; ///< releases that wait for the pedal
    };

    struct Channel
    {
        std::array<Key, kKeyCount> keys;
        int held = 0;
    };

    bool Decode(YMIDITime time, const YMIDIMessage& message);
    void SetHold(YMIDITime time, int channel, bool hold);
    void Release(YMIDITime time, int channel, int key, int times);

    std::array<Channel, kChannelCount> channels_;
    bool hold_ = false;
};
