/*
 * Puts the VST2 and the VST3 adapter through the same expectations, so that a host finds the
 * plug-in behaving alike through either. The parameterized tests act as a host on the hosted
 * plug-in, and many also look inside through the fixture's plugin pointer, which tells what
 * arrived there. The last two tests bring both formats together in one process and so use the
 * plain fixture.
 */
#include "data/module/YModule.h"
#include "plugin/hosts/AdapterTest.h"
#include "support/Allocations.h"
#include "support/TestSignals.h"

#include <gmock/gmock.h>

#include <optional>
#include <thread>

using host::Format;
using host::MidiMessage;
using testing::Each;
using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

namespace
{
class EitherAdapter : public AdapterTest, public testing::WithParamInterface<Format>
{
protected:
    // Starts at 48000 Hz with blocks of 100 frames. Tests that need another block size, or
    // parameters set before the start, call Create() and Start() themselves.
    std::unique_ptr<host::HostedPlugin> Start()
    {
        auto hosted = Create(GetParam());
        hosted->Start(48000, 100);
        return hosted;
    }
};

INSTANTIATE_TEST_SUITE_P(, EitherAdapter, testing::Values(Format::Vst2, Format::Vst3),
                         [](const auto& test) { return test.param == Format::Vst2 ? "Vst2" : "Vst3"; });

TEST_P(EitherAdapter, PlaysTheSideChainWithTheLatencyThatItReports)
{
    shape.inputGroups = 2;
    const auto hosted = Create(GetParam());
    // Both are set before the start, so that processing begins with them: 0.5 selects the side
    // chain and 0.25 gives 25 samples of latency.
    hosted->SetParameter(hosted->FindParameter("Source"), 0.5);
    hosted->SetParameter(hosted->FindParameter("Latency"), 0.25);
    hosted->Start(48000, 100);
    EXPECT_EQ(hosted->GetParameterText(GainEffect::kSource), "Side chain");
    EXPECT_EQ(hosted->GetLatency(), 25);
    EXPECT_EQ(plugin->GetHostSampleRate(), 48000);

    const host::Channels input{sound::Noise(333, 1, 1), sound::Noise(333, 1, 2), sound::Noise(333, 1, 3),
                               sound::Noise(333, 1, 4)};
    // With two groups of two channels, input[2] and input[3] are the side chain. The four signals
    // differ, so that a mixed-up channel would show.
    const host::Channels output = Render(*hosted, input, 333);
    EXPECT_THAT(output, ElementsAre(Pointwise(FloatNear(1e-9f), sound::Delayed(input[2], 25)),
                                    Pointwise(FloatNear(1e-9f), sound::Delayed(input[3], 25))));
}

TEST_P(EitherAdapter, ProcessesInPlaceWithoutAllocating)
{
    const auto hosted = Start();
    hosted->SetParameter(GainEffect::kInvert, 1);
    std::array<sound::Signal, 2> signals{sound::Constant(100, 0.5f), sound::Constant(100, 0.25f)};
    std::array channels{signals[0].data(), signals[1].data()};

    // Input and output are the same buffers, so the adapter must not clear or overwrite one before
    // it has read the other.
    hosted->Process(channels.data(), channels.data(), 100);
    EXPECT_THAT(signals, ElementsAre(Each(-0.5f), Each(-0.25f)));
    EXPECT_TRUE(DoesNotAllocate([&] { hosted->Process(channels.data(), channels.data(), 37); }));
}

TEST_P(EitherAdapter, WildParameterValuesHarmNothing)
{
    const auto hosted = Start();
    // Values beyond the range end at its nearer limit, 7.0 at 1 and minus infinity at 0. NaN has
    // no nearer limit and is expected to read as 0.5.
    for (const auto& [value, kept] : {std::pair{std::nan(""), 0.5}, {7.0, 1.0}, {-HUGE_VAL, 0.0}})
    {
        hosted->SetParameter(GainEffect::kGain, value);
        EXPECT_EQ(hosted->GetParameter(GainEffect::kGain), kept);
    }
}

TEST_P(EitherAdapter, AChangeBetweenBlocksRampsAcrossTheNext)
{
    const auto hosted = Create(GetParam());
    hosted->Start(48000, 1024);
    std::vector<double> gains;
    // Notes the gain in force at each sub-block, which makes the steps of a ramp visible.
    plugin->onSubBlock = [&](int) { gains.push_back(plugin->effect.parameters[GainEffect::kGain].GetReal()); };
    const auto render = [&](std::optional<double> gain) {
        if (gain)
            hosted->SetParameter(GainEffect::kGain, *gain);
        gains.clear();
        Render(*hosted, {}, 1024);
        return gains;
    };

    // The first block takes its gain at once: 0.25 is a real gain of 0.5. Then 0.75 means 1.5, and
    // the way there is spread over four sub-blocks in steps of 0.25, starting from the old 0.5.
    // The target itself is reached only in the block after.
    EXPECT_THAT(render(0.25), ElementsAre(0.5));
    EXPECT_THAT(render(0.75), ElementsAre(0.5, 0.75, 1.0, 1.25));
    EXPECT_THAT(render(std::nullopt), ElementsAre(1.5));
    // The callback refers to gains, which is destroyed before hosted, so it must not stay behind.
    plugin->onSubBlock = nullptr;
}

TEST_P(EitherAdapter, ExchangesMidi)
{
    const auto hosted = Start();
    // A note on and off on channel index 3, controller 20 at its maximum, and the pitch bend at
    // its lowest, which arrives as -1. With blocks of 100 frames all of them fall into the second
    // one, so frame 130 becomes offset 30.
    const std::vector<MidiMessage> midi{
        {130, {0x93, 60, 127}}, {140, {0xB0, 20, 127}}, {150, {0xE0, 0, 0}}, {160, {0x83, 60, 0}}};
    Render(*hosted, {}, 200, midi);
    ASSERT_EQ(plugin->notes.size(), 2u);
    const YMIDINoteEvent& note = plugin->notes[0];
    // The decoder of raw messages takes one off the offset and the velocity.
    const int less = GetParam() == Format::Vst2 ? 1 : 0;
    EXPECT_EQ(std::tuple(note.time.offset, note.channel, note.key, note.on), std::tuple(30 - less, 3, 60, true));
    EXPECT_NEAR(note.velocity, (127 - less) / 127.0, 1e-6);
    // Quarters count from the start of playback, not of the block: 24000 frames to a quarter at
    // 48000 Hz are 120 beats a minute.
    EXPECT_NEAR(note.time.quarters, (130 - less) / 24000.0, 1e-12);
    EXPECT_FALSE(plugin->notes[1].on);
    EXPECT_THAT(plugin->controllers, ElementsAre(std::pair(20, 1.0)));
    EXPECT_EQ(plugin->GetPitchBend(), -1.0);

    // Generated between two blocks, these leave with the next one at their own offsets. The exact
    // match also shows that the input from before is not echoed.
    plugin->GenerateMIDIEvent(5, {0x93, 60, 127});
    plugin->GenerateMIDIEvent(9, {0x80, 61, 3});
    Render(*hosted, {}, 200);
    EXPECT_THAT(hosted->notifications.midi,
                ElementsAre(MidiMessage{5, {0x93, 60, 127}}, MidiMessage{9, {0x80, 61, 3}}));
}

TEST_P(EitherAdapter, ABusyPluginIsSilentAndGetsItsNotesLater)
{
    const auto hosted = Start();
    sound::Signal signal = sound::Constant(100, 1.0f);
    std::array channels{signal.data(), signal.data()};
    WhileBusy([&] {
        hosted->Process(channels.data(), channels.data(), 100, {{{10, {0x90, 60, 100}}, {90, {0x80, 60, 0}}}});
    });
    // The buffer held the input of 1.0, so the adapter has to write silence rather than leave it
    // alone.
    EXPECT_THAT(signal, Each(0.0f));
    EXPECT_TRUE(plugin->notes.empty());

    // This block has only 10 frames, and the note off that was meant for offset 90 is expected at
    // its start.
    Render(*hosted, {}, 10);
    ASSERT_EQ(plugin->notes.size(), 2u);
    EXPECT_FALSE(plugin->notes[1].on);
    EXPECT_EQ(plugin->notes[1].time.offset, 0);
}

TEST_P(EitherAdapter, FollowsTheTransport)
{
    const auto hosted = Start();
    const auto playAt = [&](double position, bool playing = true) {
        hosted->transport = {.tempo = 90, .position = position, .playing = playing};
        Render(*hosted, {}, 1);
        return std::pair(plugin->transport.playing, plugin->transport.jumped);
    };

    EXPECT_EQ(playAt(10.0), std::pair(false, true));
    EXPECT_EQ(playAt(10.1), std::pair(true, false));
    // Going back from 10.1 to 3.0 while playing is a jump. Neither the move to 50 with the
    // transport stopped nor the start from 5 after it counts as one.
    EXPECT_EQ(playAt(3.0), std::pair(true, true));
    EXPECT_EQ(playAt(50.0, false), std::pair(false, false));
    EXPECT_EQ(playAt(5.0), std::pair(true, false));
    EXPECT_EQ(plugin->transport.tempo, 90);
    // With bars of four quarters, position 5 lies in the bar that starts at 4.
    EXPECT_EQ(plugin->transport.barStart, 4);

    // Without the sync the plug-in no longer follows: the host stands still at 99, yet playing
    // stays true and no jump is seen.
    plugin->hostSync = false;
    EXPECT_EQ(playAt(99.0, false), std::pair(true, false));
}

TEST_P(EitherAdapter, TellsTheHostOfVisibleParametersAndOfLatency)
{
    const auto hosted = Start();
    // Drops what the start may have reported, so that only the calls below count.
    hosted->notifications = {};
    plugin->SendAutomationToHost(GainEffect::kInvert, 1.0);
    // This index lies just past the effect's own parameters, and no edit of it may reach the host.
    plugin->SendAutomationToHost(GainEffect::kParameterCount, 1.0);
    EXPECT_THAT(hosted->notifications.edits, ElementsAre(host::Notifications::Edit{GainEffect::kInvert, 1.0}));

    plugin->SetOversamplingFactor(2);
    EXPECT_EQ(hosted->notifications.latencyChanges, 1);
    EXPECT_EQ(hosted->GetLatency(), 768);
}

TEST_P(EitherAdapter, RefusesAnUnreadableStateAndChangesNothing)
{
    const auto hosted = Start();
    // Taken before the inversion is set, so it differs from the current state: if any part of the
    // damaged copies were applied, the comparison below could show it.
    const std::vector<uint8_t> first = hosted->GetState();
    hosted->SetParameter(GainEffect::kInvert, 1);
    const std::vector<uint8_t> state = hosted->GetState();

    std::vector<uint8_t> damaged = first;
    damaged[damaged.size() / 2] ^= 0x55;
    for (const std::vector<uint8_t>& bytes : {{}, {1, 2, 3}, {first.begin(), first.end() - 9}, damaged})
    {
        EXPECT_FALSE(hosted->SetState(bytes));
        EXPECT_EQ(hosted->GetState(), state);
    }
}

TEST_P(EitherAdapter, TellsTheHostOfAStateThatFailed)
{
    const auto hosted = Start();
    // Fetched while storing still works, so that SetState() fails through the plug-in's refusal
    // and not through bad bytes. The two calls report failure differently, one by throwing and the
    // other by returning false.
    const std::vector<uint8_t> state = hosted->GetState();
    plugin->failingStore = true;
    EXPECT_THROW(hosted->GetState(), std::runtime_error);
    EXPECT_FALSE(hosted->SetState(state));
}

TEST_P(EitherAdapter, BearsStateCallsWhileAudioRuns)
{
    const auto hosted = Start();
    std::atomic<bool> done = false;
    std::thread audio([&] {
        while (!done)
            Render(*hosted, {}, 200, {{{0, {0xB0, 20, 1}}}});
    });
    // EXPECT rather than ASSERT, which would return at once and destroy a thread that has not been
    // joined, and that ends the program.
    for (int round = 0; round < 50; ++round)
        EXPECT_TRUE(hosted->SetState(hosted->GetState()));
    done = true;
    audio.join();
}

TEST_P(EitherAdapter, AFailedCreationLeavesNothingBehind)
{
    // The fixture's destructor does the rest of the check, as it expects no module to remain.
    shape.failing = true;
    EXPECT_THROW(Create(GetParam()), std::runtime_error);
}

TEST_F(AdapterTest, StateIsTheSameThroughBothInterfaces)
{
    const auto first = Create(Format::Vst2);
    const auto second = Create(Format::Vst3);
    first->SetParameter(GainEffect::kGain, 0.25);
    const std::vector<uint8_t> state = first->GetState();
    EXPECT_THAT(std::span(state).first(2), ElementsAre(0x78, 0xDA));

    // The state crosses from one format to the other and has to come out again byte for byte, not
    // just with the same gain.
    ASSERT_TRUE(second->SetState(state));
    EXPECT_EQ(second->GetParameter(GainEffect::kGain), 0.25);
    EXPECT_EQ(second->GetState(), state);
}

TEST_F(AdapterTest, TheModuleLivesFromTheFirstInstanceToTheLastOfEitherKind)
{
    auto first = Create(Format::Vst2);
    auto second = Create(Format::Vst3);
    // The instance that came first goes first, so the module must not depend on the one that
    // brought it up.
    first.reset();

    ASSERT_NE(YModule::TryGet(), nullptr);
    EXPECT_EQ(YModule::Get().GetName(), "Quillfern Test Gain");
    const YModule::Documentation& documentation = YModule::Get().GetDocumentation();
    EXPECT_EQ(documentation.setName, "DocEffects");
    EXPECT_EQ(std::vector<YString>(documentation.sourceFiles.begin(), documentation.sourceFiles.end()),
              (std::vector<YString>{"C:/GENDOC_MULTIPARAM.txt", "C:/GENDOC_MIDI.txt"}));

    second.reset();
    EXPECT_EQ(YModule::TryGet(), nullptr);
    // A module can come up again after the last one went. The temporary instance is gone at the
    // end of this statement, as the destructor's check needs.
    EXPECT_EQ(Create(Format::Vst2)->GetName(), "Test Gain");
}
} // namespace
