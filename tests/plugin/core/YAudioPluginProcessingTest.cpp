/*
 * Sends known signals through a gain plug-in's ProcessAudio and compares the outputs with signals
 * computed here from the same inputs. The fixture builds a new plug-in for each test; a test
 * changes settings, calls InitProcessing() where they need a new set-up, and processes blocks
 * through Run or RunInPlace. Trace also uses Run, but hooks into the sub-blocks to see values that
 * move inside one block. Delayed sound and the last parameter values carry over between blocks, so
 * the order of calls in a test matters.
 */
#include "core/object/YException.h"
#include "core/threads/YLockGuard.h"
#include "support/Allocations.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/GainPlugin.h"
#include "support/plugin/core/RecordingHost.h"
#include "support/plugin/core/TestModule.h"

#include <future>
#include <thread>

using namespace sound;
using testing::ElementsAre;

namespace
{
using Channels = std::vector<Signal>;

constexpr int kFrames = 1000;
// Fills the outputs before a block. Silence would not do, since a channel left alone could then
// not be told from one written with zeros.
constexpr float kStale = 9.0f;

/// first * a + second * b
Signal Blend(const Signal& first, float a, const Signal& second, float b)
{
    Signal result(first.size());
    for (size_t i = 0; i < result.size(); ++i)
        result[i] = first[i] * a + second[i] * b;
    return result;
}

Signal Scaled(const Signal& signal, float gain)
{
    return Blend(signal, gain, signal, 0.0f);
}

/// An empty channel gives a null pointer.
YChannelTable ToTable(Channels& channels, int channelsPerGroup)
{
    // Slots without a channel stay null. With two channels per group, channel 3 goes to group 1,
    // channel 1. The table points into the given channels, so these must outlive it and keep their
    // buffers.
    YChannelTable table{};
    for (int i = 0; i < std::ssize(channels); ++i)
        table[ChannelSlot(i / channelsPerGroup, i % channelsPerGroup)] = channels[i].data();
    return table;
}

struct ProcessingTest : testing::Test
{
    /// A new plug-in that halves its input and has that latency. Call InitProcessing() after further settings.
    void Create(int latency = 0, int inputGroups = 1, int channelsPerGroup = 2)
    {
        plugin = std::make_unique<GainPlugin>(inputGroups, channelsPerGroup);
        plugin->SetParameter(GainEffect::kGain, 0.25);
        // Parameters are set on a scale from 0 to 1: the 0.25 above becomes a real gain of 0.5,
        // and the latency in frames is divided by its maximum, with 1.0 making that a
        // floating-point division.
        plugin->SetParameter(GainEffect::kLatency, 1.0 * latency / GainEffect::kMaxLatency);
        plugin->InitProcessing();
    }

    void SetUp() override { Create(); }

    /// One block into separate outputs. The inputs must come back unchanged.
    Channels Run(const Channels& inputs, bool replacing = true)
    {
        const int perGroup = plugin->buses.channelsPerGroup;
        Channels given = inputs;
        // There is one output for each channel of a group, even if fewer inputs are given. The
        // first input sets the block length, so it must not be empty.
        Channels outputs(perGroup, Signal(inputs[0].size(), kStale));
        plugin->ProcessAudio(ToTable(given, perGroup).data(), ToTable(outputs, perGroup).data(),
                             static_cast<int>(inputs[0].size()), replacing);
        EXPECT_EQ(given, inputs);
        return outputs;
    }

    Channels RunInPlace(Channels channels)
    {
        const YChannelTable table = ToTable(channels, plugin->buses.channelsPerGroup);
        plugin->ProcessAudio(table.data(), table.data(), static_cast<int>(channels[0].size()));
        return channels;
    }

    /// What `observe` answers after each sub-block of one block.
    std::vector<double> Trace(int frames, const std::function<double(int frames)>& observe)
    {
        std::vector<double> trace;
        plugin->onSubBlock = [&](int length) { trace.push_back(observe(length)); };
        Run({Silence(frames), Silence(frames)});
        plugin->onSubBlock = nullptr;
        return trace;
    }

    static void ExpectChannels(const Channels& actual, const Channels& expected)
    {
        for (size_t channel = 0; channel < expected.size(); ++channel)
            EXPECT_TRUE(SignalsMatch(actual[channel], expected[channel], 1e-5)) << "channel " << channel;
    }

    TestModule module;
    std::unique_ptr<GainPlugin> plugin;
    const Signal left = Noise(kFrames, 1.0f, 1);
    const Signal right = Noise(kFrames, 1.0f, 2);
};

TEST_F(ProcessingTest, EveryStereoModeKeepsTheOtherChannelInStep)
{
    const Signal l = Delayed(left, 10);
    const Signal r = Delayed(right, 10);
    // The weights give left output = m[0] * left + m[1] * right and right output = m[2] * left +
    // m[3] * right. For Mid, the gain of 0.5 applies to (l + r) / 2 while (l - r) / 2 passes:
    // 0.25l + 0.25r + 0.5l - 0.5r = 0.75l - 0.25r. What passes unprocessed must still be delayed
    // by the effect's 10 frames, or the two parts would no longer line up.
    const std::pair<YChannelMode, std::array<float, 4>> matrices[] = {
        {YChannelMode::LeftRight, {0.5, 0, 0, 0.5}},
        {YChannelMode::Left, {0.5, 0, 0, 1}},
        {YChannelMode::Right, {1, 0, 0, 0.5}},
        {YChannelMode::Mid, {0.75, -0.25, -0.25, 0.75}},
        {YChannelMode::Side, {0.75, 0.25, 0.25, 0.75}},
        {YChannelMode::MidSide, {0.5, 0, 0, 0.5}},
        {YChannelMode::LeftRightNegated, {0.5, 0, 0, -0.5}},
    };
    for (const auto& [mode, m] : matrices)
    {
        SCOPED_TRACE(GetEnumName(mode));
        Create(10);
        plugin->SetSubBlockLengths(64, 64);
        plugin->processing.channelMode = mode;
        for (const bool inPlace : {false, true})
        {
            plugin->InitProcessing();
            ExpectChannels(inPlace ? RunInPlace({left, right}) : Run({left, right}),
                           {Blend(l, m[0], r, m[1]), Blend(l, m[2], r, m[3])});
        }
    }
}

TEST_F(ProcessingTest, SurroundProcessesTheChosenChannelsOfWhatTheHostHas)
{
    Channels inputs;
    for (uint32_t seed = 1; seed <= 6; ++seed)
        inputs.push_back(Noise(kFrames, 1.0f, seed));

    for (const bool lastEnabled : {true, false})
    {
        Create(10, 1, 8);
        plugin->processing.channelMode = YChannelMode::Surround;
        // Index 2 is not chosen, so it comes out delayed but at full level. Index 7 lies beyond
        // the host's six channels, so switching it on or off must change nothing.
        plugin->processing.surroundChannels = {true, true, false, true, true, true, true, lastEnabled};
        plugin->SetChannelCounts(6, 6);

        Channels expected;
        for (const Signal& input : inputs)
            expected.push_back(Scaled(Delayed(input, 10), expected.size() == 2 ? 1.0f : 0.5f));
        ExpectChannels(Run(inputs), expected);
    }

    // A stereo mode leaves out the channels after the first two: a separate output gets silence,
    // while a channel processed in place keeps its input, without even the delay.
    plugin->processing.channelMode = YChannelMode::LeftRight;
    plugin->InitProcessing();
    EXPECT_EQ(Run(inputs)[2], Silence(kFrames));
    EXPECT_EQ(RunInPlace(inputs)[2], inputs[2]);
}

TEST_F(ProcessingTest, RepairsWhatTheHostLeavesOut)
{
    ExpectChannels(Run({left, {}}), {Scaled(left, 0.5), Scaled(left, 0.5)});

    plugin->processing.channelMode = YChannelMode::Left;
    plugin->InitProcessing();
    ExpectChannels(Run({left, {}}), {Scaled(left, 0.5), left});

    Create(0, 2);
    // 0.5 selects the second input group, which carries `right`. When the host gives just the
    // first group, the result is silence, not the first group's sound.
    plugin->SetParameter(GainEffect::kSource, 0.5);
    ExpectChannels(Run({left, left, right, right}), {Scaled(right, 0.5), Scaled(right, 0.5)});
    ExpectChannels(Run({left, left}), {Silence(kFrames), Silence(kFrames)});

    plugin->SetParameter(GainEffect::kSource, 0.0);
    plugin->SetChannelCounts(1, 2);
    ExpectChannels(Run({left, right, right, right}), {Scaled(left, 0.5), Scaled(left, 0.5)});

    plugin->SetChannelCounts(1, 1);
    ExpectChannels(Run({left, right}), {Scaled(left, 0.5), Constant(kFrames, kStale)});
}

TEST_F(ProcessingTest, AnOutputThatTheHostStopsGivingIsNotWrittenWhereItWas)
{
    plugin->SetChannelCounts(2, 2);
    // The outputs of this block are destroyed at the end of the statement, so a pointer kept from
    // it would dangle in the next block.
    Run({left, right});

    // The largest count stays, so nothing is set up again between the blocks.
    plugin->SetChannelCounts(2, 1);
    ExpectChannels(Run({left, right}), {Scaled(left, 0.5), Constant(kFrames, kStale)});
}

TEST_F(ProcessingTest, AddsOrSubtractsWhenAsked)
{
    ExpectChannels(Run({left, right}, false), {Blend(left, 0.5, Constant(kFrames, kStale), 1)});
    plugin->processing.differenceOutput = true;
    ExpectChannels(Run({left, right}), {Scaled(left, -0.5), Scaled(right, -0.5)});
}

TEST_F(ProcessingTest, AnEffectThatChangesNothingMakesNoDifferenceInAnyMode)
{
    // The real gain is now 1.0, so output minus input must be zero however a mode splits and
    // rejoins the channels.
    plugin->SetParameter(GainEffect::kGain, 0.5);
    for (int mode = 0; mode < static_cast<int>(kEnumCount<YChannelMode>); ++mode)
    {
        SCOPED_TRACE(mode);
        plugin->processing = {.differenceOutput = true, .channelMode = static_cast<YChannelMode>(mode)};
        plugin->InitProcessing();
        ExpectChannels(RunInPlace({left, right}), {Silence(kFrames), Silence(kFrames)});
    }
}

TEST_F(ProcessingTest, SubBlocksSeeTheirOwnSongPosition)
{
    const auto length = [](int frames) { return frames; };
    EXPECT_THAT(Trace(1000, length), ElementsAre(1000));
    plugin->SetSubBlockLengths(0, 256);
    EXPECT_THAT(Trace(1000, length), ElementsAre(256, 256, 256, 232));

    // At 512 Hz a sub-block of 256 frames lasts half a second, in which the position moves on by
    // 1. The 600 frames split into 256, 256 and 88, hence three positions, each that of its
    // sub-block's start.
    plugin->SetSampleRate(512.0);
    plugin->transport.position = 10.0;
    plugin->transport.playing = true;
    EXPECT_THAT(Trace(600, [this](int) { return plugin->GetHostTransport().position; }), ElementsAre(10, 11, 12));
}

TEST_F(ProcessingTest, AutomationRampsFromWhereTheLastBlockEnded)
{
    const auto gain = [this](int) { return plugin->effect.parameters[GainEffect::kGain].GetReal(); };
    EXPECT_THAT(Trace(1024, gain), ElementsAre(0.5)) << "the first block never ramps";

    plugin->SetParameter(GainEffect::kGain, 0.75);
    // The ramp from 0.5 to 1.5 takes four sub-blocks of 256 frames, in steps of (1.5 - 0.5) / 4 =
    // 0.25. Each sub-block uses the value at its own start, so the target is first seen in the
    // next block.
    EXPECT_THAT(Trace(1024, gain), ElementsAre(0.5, 0.75, 1.0, 1.25));
    EXPECT_THAT(Trace(1024, gain), ElementsAre(1.5));

    plugin->SetParameter(GainEffect::kGain, 0.0);
    EXPECT_THAT(Trace(256, gain), ElementsAre(0.0)) << "nor does a short one";
    EXPECT_THAT(Trace(1024, gain), ElementsAre(0.0));
}

// A state load, the editor or the effect itself may write a value past its adapter, holding the processing lock as
// every writer does.
TEST_F(ProcessingTest, AutomationRampsWhateverWroteTheValue)
{
    YParameterDescription& gain = plugin->effect.parameters[GainEffect::kGain];
    const auto trace = [&gain](int) { return gain.GetReal(); };
    const auto write = [&](double value) {
        const YLockGuard guard(plugin->GetProcessingLock());
        gain.real.value = value;
    };
    Trace(1024, trace);

    write(1.5);
    EXPECT_THAT(Trace(1024, trace), ElementsAre(0.5, 0.75, 1.0, 1.25));

    plugin->onSubBlock = [&gain](int) { gain.real.value = 0.25; };
    Run({Silence(1024), Silence(1024)});
    EXPECT_THAT(Trace(1024, trace), ElementsAre(0.25)) << "what the block itself moved is no change";

    // Blocks that move it themselves, with nothing else entering between them: a later write ramps from where the
    // last of them left it, and a short block takes the value at once.
    plugin->onSubBlock = [&gain](int) { gain.real.value += 0.25; };
    // Each of these blocks is a single sub-block, so the value goes from 0.25 to 0.5 and then
    // 0.75. The write of 1.75 ramps from there in steps of 0.25.
    Run({Silence(1024), Silence(1024)});
    Run({Silence(64), Silence(64)});
    plugin->onSubBlock = nullptr;
    write(1.75);
    EXPECT_THAT(Trace(1024, trace), ElementsAre(0.75, 1.0, 1.25, 1.5));
    write(0.0);
    EXPECT_THAT(Trace(64, trace), ElementsAre(0.0));
    EXPECT_THAT(Trace(1024, trace), ElementsAre(0.0));
}

// Blocks move values themselves: a modulator or a glide through the parameters, which the lock counts, and the effect
// past them. The host's input before a block holds the lock as a block does, with an entry that counts nothing, and
// writes through the parameters.
TEST_F(ProcessingTest, AQuietWriteRampsFromWhereTheBlocksLeftTheValueHoweverTheyMovedIt)
{
    YParameterDescription& gain = plugin->effect.parameters[GainEffect::kGain];
    const auto trace = [&gain](int) { return gain.GetReal(); };
    // Both moves add 0.25 to the real value. The second goes through the parameter, where real / 2
    // + 0.125 stands for real + 0.25 on the scale from 0 to 1. Three blocks thus lead from 0.5 to
    // 1.25 either way.
    const std::function<void(int)> moves[] = {
        [&gain](int) { gain.real.value += 0.25; },
        [&](int) { plugin->SetParameter(GainEffect::kGain, gain.real.value / 2.0 + 0.125); },
    };
    Trace(1024, trace);
    for (const std::function<void(int)>& move : moves)
    {
        plugin->onSubBlock = move;
        for (int block = 0; block < 3; ++block)
            Run({Silence(1024), Silence(1024)});
        plugin->onSubBlock = nullptr;
        EXPECT_THAT(Trace(1024, trace), ElementsAre(1.25)) << "what the blocks moved is no change";

        {
            const YProcessingLock::QuietGuard guard = plugin->HoldQuietly();
            plugin->SetParameter(GainEffect::kGain, 0.25);
        }
        // From 1.25 to the written 0.5 in four steps of -0.1875. The block after that stands at
        // 0.5 again, where the next move has to start.
        EXPECT_THAT(Trace(1024, trace), ElementsAre(1.25, 1.0625, 0.875, 0.6875));
        EXPECT_THAT(Trace(1024, trace), ElementsAre(0.5));
    }
}

TEST_F(ProcessingTest, AutomationFromAnotherThreadRamps)
{
    YParameterDescription& gain = plugin->effect.parameters[GainEffect::kGain];
    const auto trace = [&gain](int) { return gain.GetReal(); };
    Trace(1024, trace);
    for (int round = 0; round < 20; ++round)
    {
        // The gain alternates between 1.5 and 0.5, so the earlier value is 2 - value and a step is
        // (value - 1) / 2. For 1.5 the four values are 0.5, 0.75, 1.0 and 1.25.
        const double value = round % 2 == 0 ? 1.5 : 0.5;
        std::thread([&] { plugin->SetParameter(GainEffect::kGain, value / 2.0); }).join();
        EXPECT_THAT(Trace(1024, trace), ElementsAre(2.0 - value, 1.5 - value / 2.0, 1.0, value / 2.0 + 0.5)) << round;
        EXPECT_THAT(Trace(1024, trace), ElementsAre(value)) << round;
    }
}

TEST_F(ProcessingTest, AFailedOrLockedOutBlockIsSilent)
{
    const Channels silence{Silence(kFrames), Silence(kFrames)};
    Run({left, right});
    plugin->SetParameter(GainEffect::kGain, 1.0);
    plugin->onSubBlock = [](int) { ThrowError("Failure."); };
    EXPECT_EQ(Run({left, right}), silence);
    EXPECT_FALSE(plugin->effect.parameters[GainEffect::kGain].interpolating);

    plugin->onSubBlock = nullptr;
    // The pause lasts to the end of the test, so a block that waited for it would never return and
    // get() would hang.
    const YProcessingPause pause(*plugin);
    EXPECT_EQ(std::async(std::launch::async, [this] { return Run({left, right}); }).get(), silence);
}

TEST_F(ProcessingTest, ReportedLatencyIsThatOfTheSoundAndOfTheBypass)
{
    // Sample rate, oversampling factor and expected latency. The effect's 40 frames count at the
    // oversampled rate, so the host sees 40 / factor of them: 788 = 768 + 20, 394 = 384 + 10 and
    // 1546 = 1536 + 10. The larger part comes from the oversampling itself.
    const std::tuple<double, int, int> cases[] = {{44100, 1, 40}, {44100, 2, 788}, {48000, 4, 394}, {96000, 4, 1546}};
    for (const auto& [rate, factor, latency] : cases)
    {
        RecordingHost host;
        Create(40);
        plugin->SetHostInterface(&host);
        plugin->SetSampleRate(rate);
        plugin->SetOversamplingFactor(factor);
        plugin->InitProcessing();
        EXPECT_EQ(plugin->ComputeLatency(), latency);
        // With factor 1 the latency is still the 40 frames set in Create, so there is no change to
        // report; otherwise one report covers all the settings.
        EXPECT_EQ(host.latencyReports, factor > 1 ? 1 : 0);
        EXPECT_EQ(plugin->effect.GetSampleRate(), rate * factor);
        EXPECT_EQ(PeakIndex(Run({Impulse(2000), Impulse(2000)})[1]), latency);

        plugin->SetBypass(true);
        // Bypass leaves the impulse at full height but delays it as much as processing does, so
        // switching does not shift the sound in time.
        ExpectChannels(Run({Impulse(2000), Impulse(2000)}), {Impulse(2000, latency), Impulse(2000, latency)});
    }
}

TEST_F(ProcessingTest, OversamplingLengthensAFiniteTailAndClipsAtTheLimit)
{
    plugin->effect.tailLength = 1000;
    EXPECT_EQ(plugin->GetTailSamples(), 1000);
    plugin->SetOversamplingFactor(4);
    // The effect counts its tail in oversampled frames, so 1000 become 250 for the host, and the
    // oversampling adds a tail of its own.
    EXPECT_EQ(plugin->GetTailSamples(), 250 + 16384);
    plugin->effect.tailLength = YAudioEffectPlugin::kEndlessTail;
    EXPECT_LT(plugin->GetTailSamples(), 0);

    plugin->outputLimit = 0.25;
    EXPECT_EQ(Peak(Run({left, right})[1]), 0.25);
}

TEST_F(ProcessingTest, GainCompensationRestoresTheLoudnessAfterTwoSeconds)
{
    plugin->processing.automaticGainCompensation = true;
    plugin->InitProcessing();
    // A block lasts 0.1 s and holds 100 whole periods, so repeating it gives an unbroken tone.
    const Signal tone = Sine(1000.0, 44100.0, 4410, 0.5);
    std::vector<double> peaks;
    for (int block = 0; block < 25; ++block)
        peaks.push_back(Peak(Run({tone, tone})[0]));
    // Block 15 starts after 1.5 s and still has the halved peak of 0.25. Block 24 starts after 2.4
    // s, when the input's 0.5 is back.
    EXPECT_NEAR(peaks[15], 0.25, 0.005);
    EXPECT_NEAR(peaks[24], 0.5, 0.005);
}

TEST_F(ProcessingTest, SteadyProcessingDoesNotAllocate)
{
    for (const int factor : {1, 4})
    {
        Create(10, 2);
        plugin->processing = {
            .oversamplingFactor = factor, .automaticGainCompensation = true, .channelMode = YChannelMode::Side};
        plugin->InitProcessing();

        Channels channels{left, right, left, right};
        const YChannelTable table = ToTable(channels, 2);
        // One block runs unmeasured, so memory that is set up on first use does not count.
        plugin->ProcessAudio(table.data(), table.data(), kFrames);
        EXPECT_TRUE(DoesNotAllocate([&] {
            for (const int frames : {kFrames, 1, 333, kFrames, 64, 999})
            {
                plugin->SetParameter(GainEffect::kGain, 1.0 * frames / kFrames);
                plugin->SetBypass(frames == 64);
                plugin->ProcessAudio(table.data(), table.data(), frames);
            }
        }));
    }
}

// Finds most under ThreadSanitizer.
TEST_F(ProcessingTest, AudioAutomationAndStateMayComeFromThreeThreads)
{
    std::atomic<bool> done = false;
    std::thread audio([&] {
        while (!done)
        {
            EXPECT_TRUE(IsFinite(Run({left, right})[0]));
            std::this_thread::yield();
        }
    });
    std::thread automation([&] {
        for (int step = 0; !done; ++step)
        {
            const int id = step % GainEffect::kParameterCount;
            plugin->SetParameter(id, step % 11 / 10.0);
            plugin->GetParameterValueName(id);
            plugin->SetBypass(step % 7 == 0);
            std::this_thread::yield();
        }
    });

    for (int round = 0; round < 30; ++round)
    {
        EXPECT_TRUE(plugin->LoadState(plugin->SaveState()));
        plugin->SetOversamplingFactor(1 + round % 2);
        plugin->SetChannelCounts(1 + round % 2, 1 + round % 2);
        plugin->SetSampleRate(44100.0 + round);
        plugin->ComputeLatency();
        plugin->FindParameterByName("Gain");
    }
    // Both loops run until this is set, so it must come before the joins.
    done = true;
    audio.join();
    automation.join();
}

TEST(ChannelModeTest, StoredNamesDifferFromShownOnes)
{
    EXPECT_EQ(ParseChannelMode("mono + stereo"), YChannelMode::MidSide);
    // "Mid" is a shown name and not a stored one, so parsing does not know it and falls back to
    // LeftRight.
    EXPECT_EQ(ParseChannelMode("Mid"), YChannelMode::LeftRight);
    EXPECT_EQ(GetHelpTopicHtml(YChannelMode::Mid), "<p><b>Mid</b><p>Processes mono content.");
}
} // namespace
