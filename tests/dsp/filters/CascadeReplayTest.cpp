#include "dsp/filters/iir/CascadeReplay.h"
#include "dsp/delay/InputHistory.h"
#include "dsp/filters/iir/Cascade.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

using namespace YAudioFilters;

namespace
{
constexpr double kRate = 48000.0;
constexpr double kDecays = 9.0;
constexpr int kBlock = 512;

using Cascade = YIIRFilterSet<kMaxCascadeOrder>;
using States = YIIRFilterStates<kMaxCascadeOrder>;

/// A low-pass of 48 dB an octave whose first section rings at Q 20.
Cascade MakeResonantLowPass(double frequency)
{
    Cascade cascade;
    DesignLowPassCascade(cascade, frequency, kRate, 4);
    cascade.sections[0].Design(FilterType::LowPass, 0.0, frequency, kRate, 20.0);
    return cascade;
}

/// What a cascade heard, and the replay of it into another design's memory.
struct Heard
{
    Heard(int channels, double seconds)
    {
        const auto frames = static_cast<int>(std::ceil(kRate * seconds));
        history.Prepare(channels, frames);
    }

    InputHistory history;
    CascadeReplay replay;
};

/// Runs `signals` from `first` to `last` through the cascade in blocks, into `states`, and records them.
std::vector<sound::Signal> Play(const Cascade& cascade, std::span<States> states,
                                const std::vector<sound::Signal>& signals, int first, int last, InputHistory* history)
{
    std::vector<sound::Signal> outputs(signals.size());
    for (int start = first; start < last; start += kBlock)
    {
        const int frames = std::min(kBlock, last - start);
        std::vector<const float*> inputs;
        for (const sound::Signal& signal : signals)
            inputs.push_back(signal.data() + start);
        if (history != nullptr)
            history->Record(inputs.data(), frames);
        for (std::size_t channel = 0; channel < signals.size(); ++channel)
        {
            std::vector<float> block(inputs[channel], inputs[channel] + frames);
            ProcessCascade(cascade, states[channel], block, block);
            outputs[channel].insert(outputs[channel].end(), block.begin(), block.end());
        }
    }
    return outputs;
}

void Replay(Heard& heard, const Cascade& cascade, std::span<States> states, bool fromLevel)
{
    std::vector<std::span<YIIRFilterState>> channels;
    for (States& channel : states)
        channels.emplace_back(channel.sections);
    heard.replay.Replay(heard.history, cascade.InUse(), channels, kDecays, fromLevel);
}

/// Three channels, of noise, a tone and noise, of which a resonant low-pass at 300 Hz has heard the first frames and
/// recorded them, and one at 1.2 kHz has heard the same: the design that a replay leaves and the one that it takes up.
struct HeardAtTwoDesigns
{
    /// Signals of `total` frames, the noises from `seed` on, heard for `heardFrames`.
    HeardAtTwoDesigns(int heardFrames, int total, std::uint32_t seed)
        : signals{sound::Noise(total, 0.3f, seed), sound::Sine(900.0, kRate, total, 0.3),
                  sound::Noise(total, 0.3f, seed + 1)}
    {
        Play(before, heardBefore, signals, 0, heardFrames, &heard.history);
        Play(after, heardAfter, signals, 0, heardFrames, nullptr);
    }

    const std::vector<sound::Signal> signals;
    const Cascade before = MakeResonantLowPass(300.0);
    const Cascade after = MakeResonantLowPass(1200.0);
    Heard heard{3, 1.0};
    std::vector<States> heardBefore = std::vector<States>(3);
    std::vector<States> heardAfter = std::vector<States>(3);
};

double MostApart(const sound::Signal& a, const sound::Signal& b)
{
    double most = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        most = std::max(most, std::abs(static_cast<double>(a[i]) - b[i]));
    return most;
}

// Three channels, a pair and one alone, of noise and a tone heard by a cascade at 300 Hz: the same cascade at 1.2 kHz
// replayed from what was heard goes on as one that had run at 1.2 kHz all along, where the memory of the one at
// 300 Hz would ring at Q 20.
TEST(CascadeReplay, ReplaysTheMemoryThatTheNewDesignWouldHoldHadItHeardTheSignal)
{
    constexpr int kHeard = 96000;
    HeardAtTwoDesigns fixture(kHeard, kHeard + kBlock, 1);
    auto& [signals, before, after, heard, heardBefore, heardAfter] = fixture;

    std::vector<States> replayed(3);
    Replay(heard, after, replayed, true);
    const std::vector<sound::Signal> expected = Play(after, heardAfter, signals, kHeard, kHeard + kBlock, nullptr);
    const std::vector<sound::Signal> played = Play(after, replayed, signals, kHeard, kHeard + kBlock, nullptr);
    const std::vector<sound::Signal> carried = Play(after, heardBefore, signals, kHeard, kHeard + kBlock, nullptr);
    for (std::size_t channel = 0; channel < signals.size(); ++channel)
    {
        const double peak = sound::Peak(expected[channel]);
        // Nine time constants leave e^-9 of what the start from rest held, raised by the resonance.
        EXPECT_LT(MostApart(played[channel], expected[channel]), 1e-3 * peak) << "channel " << channel;
        EXPECT_GT(MostApart(carried[channel], expected[channel]), 0.1 * peak) << "channel " << channel;
    }
}

// A replay with a cascade after the new design takes up that cascade's memory too, as though it had heard the new
// design all along, and has that cascade's history hold what the new design gave in place of what it heard, as far
// back as that cascade replays.
TEST(CascadeReplay, ReplaysACascadeAfterTheNewDesignOnWhatThatGives)
{
    constexpr int kHeard = 48000;
    const std::vector<sound::Signal> signals{sound::Noise(kHeard + kBlock, 0.3f, 5),
                                             sound::Sine(700.0, kRate, kHeard + kBlock, 0.3)};
    const Cascade before = MakeResonantLowPass(300.0);
    const Cascade after = MakeResonantLowPass(1200.0);
    Cascade following;
    DesignHighPassCascade(following, 500.0, kRate, 2);
    following.sections[0].Design(FilterType::HighPass, 0.0, 500.0, kRate, 8.0);
    Heard heard(2, 1.0);
    std::vector<States> ran(2);
    const std::vector<sound::Signal> gave = Play(before, ran, signals, 0, kHeard, &heard.history);
    InputHistory followingHeard;
    followingHeard.Prepare(2, kHeard);
    std::vector<States> followingRan(2);
    Play(following, followingRan, gave, 0, kHeard, &followingHeard);
    std::vector<States> heardAfter(2);
    const std::vector<sound::Signal> given = Play(after, heardAfter, signals, 0, kHeard + kBlock, nullptr);
    std::vector<States> heardFollowing(2);
    const std::vector<sound::Signal> expected = Play(following, heardFollowing, given, 0, kHeard + kBlock, nullptr);

    std::vector<States> replayed(2);
    std::vector<States> followingReplayed(2);
    std::vector<std::span<YIIRFilterState>> channels;
    std::vector<std::span<YIIRFilterState>> followingChannels;
    for (int channel = 0; channel < 2; ++channel)
    {
        channels.emplace_back(replayed[channel].sections);
        followingChannels.emplace_back(followingReplayed[channel].sections);
    }
    heard.replay.Begin(heard.history, after.InUse(), kDecays, true, following.InUse(), false);
    ASSERT_TRUE(heard.replay.Continue(heard.history, channels, 1LL << 40, followingChannels, &followingHeard));
    const int tail = CascadeReplay::GetReplayFrames(following.InUse(), kDecays, kHeard);
    for (int channel = 0; channel < 2; ++channel)
    {
        std::vector<float> held(static_cast<std::size_t>(kHeard));
        followingHeard.CopyLast(channel, kHeard, 0, held);
        const sound::Signal truth(given[channel].begin() + kHeard - tail, given[channel].begin() + kHeard);
        EXPECT_LT(MostApart(sound::Signal(held.end() - tail, held.end()), truth), 1e-3 * sound::Peak(truth));
        // Before that, it holds what it heard.
        EXPECT_EQ(held[kHeard - tail - 1], gave[channel][kHeard - tail - 1]);
    }
    const std::vector<sound::Signal> played =
        Play(following, followingReplayed, given, kHeard, kHeard + kBlock, nullptr);
    for (int channel = 0; channel < 2; ++channel)
    {
        const sound::Signal truth(expected[channel].end() - kBlock, expected[channel].end());
        EXPECT_LT(MostApart(played[channel], truth), 1e-3 * sound::Peak(truth)) << "channel " << channel;
    }
}

// Kept from the cascade's start, what was heard replays from rest, as the cascade ran; where the signal went on
// before what is kept, a low-pass takes it up from its level: an offset held for longer than the history goes on at
// once, where from rest the slow low-pass would rise to it again.
TEST(CascadeReplay, ReplaysFromRestOrFromTheLevelOfASignalThatWentOnBefore)
{
    Cascade slow;
    DesignLowPassCascade(slow, 20.0, kRate, 2);
    for (const double keptSeconds : {1.0, 0.05})
    {
        SCOPED_TRACE(keptSeconds);
        const std::vector<sound::Signal> signals{sound::Signal(24000, 0.5f), sound::Signal(24000, -0.25f)};
        Heard heard(2, keptSeconds);
        std::vector<States> ran(2);
        Play(slow, ran, signals, 0, 24000 - kBlock, &heard.history);
        std::vector<States> replayed(2);
        Replay(heard, slow, replayed, true);
        const std::vector<sound::Signal> expected = Play(slow, ran, signals, 24000 - kBlock, 24000, nullptr);
        const std::vector<sound::Signal> played = Play(slow, replayed, signals, 24000 - kBlock, 24000, nullptr);
        for (std::size_t channel = 0; channel < signals.size(); ++channel)
            EXPECT_LT(MostApart(played[channel], expected[channel]), keptSeconds < 0.5 ? 0.01 : 1e-6);
    }
}

// What a history forgot replays from rest, as a cascade that starts now.
TEST(CascadeReplay, ReplaysFromRestWhereNothingIsKept)
{
    const Cascade cascade = MakeResonantLowPass(600.0);
    const std::vector<sound::Signal> signals{sound::Noise(20000, 0.3f, 3)};
    Heard heard(1, 0.25);
    std::vector<States> ran(1);
    Play(cascade, ran, signals, 0, 19968, &heard.history);
    heard.history.Clear();
    std::vector<States> cleared(1);
    Replay(heard, cascade, cleared, true);
    const std::vector<sound::Signal> tail{sound::Noise(kBlock, 0.3f, 4)};
    std::vector<States> rest(1);
    EXPECT_EQ(Play(cascade, cleared, tail, 0, kBlock, nullptr)[0], Play(cascade, rest, tail, 0, kBlock, nullptr)[0]);
}
} // namespace

namespace
{
// A replay in steps of 800 samples through a section, while the history goes on taking blocks of 32 frames, ends as
// the new design would have played had it heard the signal all along, the blocks heard meanwhile included.
TEST(CascadeReplay, ReplaysInStepsWhileTheHistoryGoesOn)
{
    constexpr int kHeard = 96000;
    constexpr int kShortBlock = 32;
    constexpr int kTotal = kHeard + 200 * kShortBlock + kBlock;
    constexpr long long kStep = 800;
    HeardAtTwoDesigns fixture(kHeard, kTotal, 7);
    auto& [signals, before, after, heard, ran, heardAfter] = fixture;

    std::vector<States> replayed(3);
    std::vector<std::span<YIIRFilterState>> channels;
    for (States& channel : replayed)
        channels.emplace_back(channel.sections);
    heard.replay.Begin(heard.history, after.InUse(), kDecays, true);
    int at = kHeard;
    int steps = 0;
    while (!heard.replay.Continue(heard.history, channels, kStep))
    {
        ASSERT_LT(at, kTotal - kBlock) << "the replay does not catch up";
        EXPECT_TRUE(heard.replay.Continues());
        Play(before, ran, signals, at, at + kShortBlock, &heard.history);
        Play(after, heardAfter, signals, at, at + kShortBlock, nullptr);
        at += kShortBlock;
        ++steps;
    }
    EXPECT_FALSE(heard.replay.Continues());
    // About 2,500 samples through the first section and 400 through the others, on each of three channels, and each
    // block's 32 frames through all four.
    EXPECT_GT(steps, 10);
    const std::vector<sound::Signal> expected = Play(after, heardAfter, signals, at, at + kBlock, nullptr);
    const std::vector<sound::Signal> played = Play(after, replayed, signals, at, at + kBlock, nullptr);
    for (std::size_t channel = 0; channel < signals.size(); ++channel)
        EXPECT_LT(MostApart(played[channel], expected[channel]), 1e-3 * sound::Peak(expected[channel]));
}
} // namespace
