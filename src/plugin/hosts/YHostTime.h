#pragma once

#include <optional>

struct YMIDIState;

/// What a host says about its transport. Positions are in quarter notes, and what it does not say is empty.
struct YHostTime
{
    struct Signature
    {
        int numerator;
        int denominator;
    };

    /// One that does not end after its start is no loop.
    struct Loop
    {
        double start = 0.0;
        double end = 0.0;
    };

    std::optional<double> position;
    std::optional<double> tempo;
    std::optional<Signature> signature;
    std::optional<double> barStart;
    std::optional<Loop> loop;
    std::optional<bool> playing;
};

/// Keeps a plug-in's transport in step with the host's.
class YTransportFollower
{
public:
    /// A value that is missing or makes no sense leaves the transport's as it was.
    void Follow(const YHostTime& time, YMIDIState& transport) noexcept;

private:
    void FollowPlaying(bool playing, YMIDIState& transport) noexcept;

    double lastPosition_ = 0.0; ///< of the last block that played
};
