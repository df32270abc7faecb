/*
 * Carries a host's time report into the transport state, leaving alone what the report lacks.
 * Follow() stores the position before FollowPlaying() compares it with the last one seen while
 * playing.
 */
#include "plugin/hosts/YHostTime.h"

#include "core/math/Rounding.h"
#include "plugin/core/midi/YMIDIProcessor.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kLongestStep = 2.0; ///< quarter notes; a longer one is a jump
constexpr double kShortestLoop = 1e-20;
constexpr double kNoLoop = -1.0;

bool IsFinite(std::optional<double> value) noexcept
{
    return value && std::isfinite(*value);
}
} // namespace

void YTransportFollower::Follow(const YHostTime& time, YMIDIState& transport) noexcept
{
    if (IsFinite(time.position))
        transport.position = *time.position;
    if (IsFinite(time.tempo) && *time.tempo > 0.0)
        transport.tempo = *time.tempo;

    if (time.signature && time.signature->numerator > 0 && time.signature->denominator > 0)
    {
        transport.numerator = time.signature->numerator;
        transport.denominator = time.signature->denominator;
    }

    if (IsFinite(time.barStart))
    {
        // A bar starts on a beat, whatever rounding errors the host has gathered.
        const int beatsPerQuarter = std::max(1, transport.denominator / 4);
        // Relies on the signature stored above. A denominator of 2 gives 2 / 4 = 0, which is
        // raised to 1 so that the divisor is never zero.
        transport.barStart = RoundHalfUp(beatsPerQuarter * *time.barStart) / beatsPerQuarter;
    }

    if (time.loop)
    {
        const auto [start, end] = *time.loop;
        // An empty, reversed or non-finite loop becomes -1 at both ends.
        const bool looping = std::isfinite(end - start) && end - kShortestLoop > start;
        transport.loopStart = looping ? start : kNoLoop;
        transport.loopEnd = looping ? end : kNoLoop;
    }

    if (time.playing)
        FollowPlaying(*time.playing, transport);
}

void YTransportFollower::FollowPlaying(bool playing, YMIDIState& transport) noexcept
{
    // Playing on from 4 to 10 is a jump: playing keeps its old value for this call. As 10 is then
    // remembered, a following 10.5 clears jumped and sets playing.
    transport.jumped = playing && std::abs(lastPosition_ - transport.position) > kLongestStep;
    if (!transport.jumped)
        transport.playing = playing;
    if (playing)
        lastPosition_ = transport.position;
}
