/*
 * Sends raw MIDI messages through a YMIDIProcessor and checks what reaches a listening child. The
 * fixture owns both, and a test links them with AddChild before it plays anything. The listener
 * keeps the last note, the channel count that came with each note and the phase of each reset, so
 * that expectations read as the sequence of calls.
 */
#include "plugin/core/midi/YMIDIProcessor.h"

#include "data/xml/YXMLArchive.h"
#include "plugin/core/midi/YMIDIResetProcessor.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;

struct Listener : YMIDIResetProcessor
{
    void ProcessNote(const YMIDINoteEvent& note) override
    {
        // The base class has to see the note as well, since the calls to OnReset come from there.
        YMIDIResetProcessor::ProcessNote(note);
        last = note;
        counts.push_back(note.channelCount);
    }

    void OnReset(double phase) override { resets.push_back(phase); }

    YMIDINoteEvent last;
    std::vector<int> counts;
    std::vector<double> resets;
};

class YMIDIProcessorTest : public testing::Test
{
protected:
    void Play(std::initializer_list<YMIDIMessage> messages)
    {
        for (const YMIDIMessage& message : messages)
            processor.ProcessMIDIEvent(481, message);
    }

    YMIDIProcessor processor;
    Listener listener;
};

TEST_F(YMIDIProcessorTest, DecodesValuesAndMusicalTime)
{
    processor.AddChild(listener);
    processor.transport = {.position = 8.0, .sampleRate = 48000.0};
    Play({{0x93, 60, 127}, {0xE0, 127, 127}, {0xB0, 10, 0}, {0xB0, 7, 127}});
    EXPECT_EQ(listener.last.channel, 3);
    EXPECT_EQ(listener.last.velocity, 126.0 / 127.0);
    EXPECT_DOUBLE_EQ(listener.last.time.quarters, 8.02);
    EXPECT_EQ(listener.GetPitchBend(), 1.0);
    EXPECT_EQ(listener.GetPanorama(), -1.0);
    EXPECT_EQ(listener.GetVolume(), 1.0);
}

TEST_F(YMIDIProcessorTest, CountsNotesThroughPedalAndPanic)
{
    processor.AddChild(listener);
    // The opening message, a note-on with velocity 0, is a release of a key not held and reports
    // no count.
    Play({{0x90, 60, 0}, {0x90, 60, 9}, {0x90, 60, 9}, {0x80, 60, 9}});
    EXPECT_THAT(std::exchange(listener.counts, {}), ElementsAre(1, 2, 1));

    // A doubled release under the pedal must not take the counts below zero.
    Play({{0xB0, 64, 100}, {0x80, 60, 0}, {0x80, 60, 0}, {0xB0, 64, 0}});
    EXPECT_THAT(std::exchange(listener.counts, {}), ElementsAre(1, 1, 0));

    // Channel 16 and key -1 are out of range and add no count. Controller 123, though sent on
    // channel 5, then releases both notes of channel 0 one by one: 1, 0.
    processor.ProcessNotePerform({.channel = 16, .key = 0, .on = true});
    processor.ProcessNotePerform({.channel = 0, .key = -1, .on = true});
    Play({{0x90, 1, 9}, {0x90, 2, 9}, {0xB5, 123, 0}});
    EXPECT_THAT(listener.counts, ElementsAre(1, 2, 1, 0));
}

TEST_F(YMIDIProcessorTest, FiltersChildrenByChannelAndFlag)
{
    bool enabled = true;
    // Bit 1 of the mask admits channel 1 alone; the flag is read through its pointer as events
    // arrive.
    processor.AddChild(listener, 0b10, &enabled);
    Play({{0x90, 60, 9}, {0x91, 60, 9}});
    enabled = false;
    Play({{0x91, 61, 9}});
    EXPECT_THAT(listener.counts, ElementsAre(1));
}

TEST_F(YMIDIProcessorTest, ResetsOnTheFirstNoteOfAChordWithAStoredPhaseWrapped)
{
    processor.AddChild(listener);
    YXMLItem item;
    YMIDIResetSettings{.enabled = true, .noteOnOnlyFirst = true, .minNote = 50, .phase = -0.25}.Serialize(
        YXMLArchive::Storing(item));
    EXPECT_EQ(item.FindAttribute("MaxNote"), nullptr);
    listener.resetSettings.Serialize(YXMLArchive::Loading(item));

    // Key 60 resets; 64 joins a held chord, and 49 lies below the minimum. Key 50 is just in range
    // and the first on its own channel, although channel 0 still holds 64. Phase -0.25 wraps to
    // 0.75.
    Play({{0x90, 60, 9}, {0x90, 64, 9}, {0x80, 60, 9}, {0x91, 49, 9}, {0x92, 50, 9}});
    EXPECT_THAT(listener.resets, ElementsAre(0.75, 0.75));
}
} // namespace
