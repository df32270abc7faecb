#pragma once

#include "plugin/core/automation/YProcessingLock.h"
#include "plugin/core/midi/YMIDIProcessor.h"
#include "plugin/hosts/YHandoverQueue.h"
#include "plugin/hosts/YHostTime.h"

#include <algorithm>
#include <variant>

class YAudioPlugin;

/// Brings a value from a host into 0..1; NaN gives 0.
constexpr double LimitHostValue(double value) noexcept
{
    return value > 0.0 ? std::min(value, 1.0) : 0.0;
}

/// Carries what a host sends along with a block into the plug-in, without making the audio thread wait and without
/// losing anything: while the plug-in is busy, say with loading a state, events are kept for the next delivery.
class YHostInput
{
public:
    struct Parameter
    {
        int id;
        double value01;
    };

    /// On channel 0. The number is a MIDI controller's, or 128 for channel pressure.
    struct Controller
    {
        int number;
        double value01;
    };

    /// On channel 0.
    struct PitchBend
    {
        double value01;
    };

    struct Note
    {
        int channel;
        int key;
        double velocity;
        bool on;
    };

    using Event = std::variant<Parameter, Controller, PitchBend, Note, YMIDIMessage>;

    /// Holds the plug-in's locks for a scope, if it is not busy, and first delivers the events that were kept.
    class [[nodiscard]] Delivery
    {
    public:
        explicit Delivery(YHostInput& input);

        /// Dropped while the plug-in is busy, as the next block brings a newer time.
        void SetTime(const YHostTime& time) noexcept;

        /// An event that has to wait comes at the very start of its block.
        void Add(const Event& event, int sampleOffset = 0);

        /// What was added so far holds from the first sample of the first block after a start, and what is added
        /// after this glides across it (see YAudioPlugin::StartFromPresentSettings()).
        void StartFromWhatCame() noexcept;

    private:
        YHostInput& input_;
        YTryLockGuard audioGuard_;
        YProcessingLock::QuietGuard processingGuard_;
    };

    explicit YHostInput(YAudioPlugin& plugin) : plugin_(plugin) {}

private:
    static constexpr size_t kExpectedBacklog = 1024;

    void Apply(const Event& event, int sampleOffset) noexcept;
    void Apply(const Parameter& change, int sampleOffset);
    void Apply(const Controller& change, int sampleOffset);
    void Apply(const PitchBend& change, int sampleOffset);
    void Apply(const Note& note, int sampleOffset);
    void Apply(const YMIDIMessage& message, int sampleOffset);

    YAudioPlugin& plugin_;
    YTransportFollower follower_;
    YHandoverQueue<Event> backlog_{kExpectedBacklog};
};
