#pragma once

#include <cstdint>
#include <vector>

/// When a MIDI event happens.
struct YMIDITime
{
    int offset = 0;        ///< samples into the block
    double quarters = 0.0; ///< the song position
};

struct YMIDINoteEvent
{
    YMIDITime time;
    int channel = 0;       ///< 0..15
    int key = 0;           ///< 0..127
    double velocity = 0.0; ///< 0..1
    bool on = false;

    // The state after the event, filled in by YMIDIProcessor::ProcessNotePerform()
    int noteCount = 0;    ///< how often this key is held
    int channelCount = 0; ///< the notes held on this channel
    bool hold = false;    ///< the sustain pedal is down
};

/// A receiver of decoded MIDI. Every operation passes the event on to the children that listen to its channel
/// (0..15), so an override usually calls the base first. All run on the thread that delivers MIDI.
class YMIDIProcessorBase
{
public:
    static constexpr std::uint32_t kAllChannels = 0xFFFFFFFF;

    /// The key that channel pressure comes with.
    static constexpr int kWholeChannel = 0xFF;

    virtual ~YMIDIProcessorBase() = default;

    /// The child listens for good, to the channels whose bits are set and while `*enabled` is true (always, if null).
    void AddChild(YMIDIProcessorBase& child, std::uint32_t channelMask = kAllChannels, const bool* enabled = nullptr);

    virtual void ProcessNote(const YMIDINoteEvent& note);

    /// Reaches every child, listening or not.
    virtual void ProcessAllNotesOff(YMIDITime time);

    /// Also ends all notes.
    virtual void ProcessMonoMode(YMIDITime time, int channel);

    virtual void ProcessAftertouch(YMIDITime time, int channel, int key, double pressure);
    virtual void ProcessProgramChange(YMIDITime time, int channel, int program);

    /// 0..1
    virtual void ProcessVolume(YMIDITime time, int channel, double value);

    /// -1..1
    virtual void ProcessPanorama(YMIDITime time, int channel, double value);
    virtual void ProcessPitchBend(YMIDITime time, int channel, double value);

    /// `value` is 0..1. Returns whether anybody used the event.
    virtual bool ProcessMIDIController(YMIDITime time, int channel, int controller, double value);

    /// The last values received.
    double GetVolume() const noexcept { return volume_; }
    double GetPanorama() const noexcept { return panorama_; }
    double GetPitchBend() const noexcept { return pitchBend_; }

    /// Takes the last values that another received, as if it had received them; the children stay and hear nothing.
    void CopyValuesFrom(const YMIDIProcessorBase& other) noexcept
    {
        volume_ = other.volume_;
        panorama_ = other.panorama_;
        pitchBend_ = other.pitchBend_;
    }

private:
    struct Child
    {
        YMIDIProcessorBase* processor;
        std::uint32_t channelMask;
        const bool* enabled;
    };

    template <typename Function>
    void ForEachListener(int channel, Function function) const;

    std::vector<Child> children_;
    double volume_ = 0.5;
    double panorama_ = 0.0;
    double pitchBend_ = 0.0;
};
