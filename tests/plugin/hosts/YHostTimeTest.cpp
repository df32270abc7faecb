/*
 * Hands a fresh YTransportFollower one host time report at a time and checks the YMIDIState it
 * fills, including what stays there when a value is refused.
 */
#include "plugin/hosts/YHostTime.h"

#include "plugin/core/midi/YMIDIProcessor.h"

#include <gtest/gtest.h>

namespace
{
YMIDIState Follow(const YHostTime& time)
{
    YMIDIState transport;
    YTransportFollower().Follow(time, transport);
    return transport;
}

TEST(YTransportFollower, RoundsTheBarStartToABeat)
{
    // A beat of 6/8 is half a quarter note, so 3.26 goes to 3.5, 0.24 away, rather than to 3.0,
    // 0.26 away.
    EXPECT_EQ(Follow({.signature = {{6, 8}}, .barStart = 3.26}).barStart, 3.5);
    EXPECT_EQ(Follow({.signature = {{4, 4}}, .barStart = 3.49}).barStart, 3.0);
    EXPECT_EQ(Follow({.signature = {{3, 2}}, .barStart = 3.5}).barStart, 4.0);
}

TEST(YTransportFollower, TakesOnlyALoopWithALength)
{
    EXPECT_EQ(Follow({.loop = {{4.0, 8.0}}}).loopEnd, 8.0);
    EXPECT_EQ(Follow({.loop = {{4.0, 4.0}}}).loopEnd, -1.0);
    EXPECT_EQ(Follow({.loop = {{4.0, HUGE_VAL}}}).loopStart, -1.0);
}

TEST(YTransportFollower, IgnoresNonsense)
{
    const YMIDIState transport =
        Follow({.position = std::nan(""), .tempo = 0.0, .signature = {{0, 0}}, .barStart = HUGE_VAL});
    EXPECT_EQ(std::tuple(transport.position, transport.tempo, transport.denominator, transport.barStart),
              std::tuple(0.0, 120.0, 4, 0.0));
}
} // namespace
