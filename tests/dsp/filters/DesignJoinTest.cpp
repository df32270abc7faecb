// A section redesigned between two blocks, joined to its old design over the block, in both of its forms: the block
// filter of YIIRFilterState and the sample loop of JoinedSection.

#include "dsp/filters/iir/BiquadMemory.h"
#include "dsp/filters/iir/JoinedSection.h"
#include "dsp/filters/iir/YIIRFilterState.h"
#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/StageJoin.h"
#include "dsp/primitives/Vector.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

using namespace YAudioFilters;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kHistory = 480;

Filter<double> Design(FilterType type, double gainDb, double frequency)
{
    Filter<double> section;
    section.Design(type, gainDb, frequency, kRate, 0.9);
    return section;
}

const Filter<double> kBefore = Design(FilterType::Peak, 6.0, 1000.0);
const Filter<double> kAfter = Design(FilterType::Peak, 12.0, 1500.0);

/// What a section gives for `input` from `memory` at one design, sample by sample, as a float with the guard.
std::vector<float> Filtered(const Filter<double>& section, YIIRFilterState::SampleMemory memory,
                            std::span<const float> input)
{
    std::vector<float> output;
    for (const float sample : input)
        output.push_back(static_cast<float>(memory.Process(section, sample)) + kDenormalGuard);
    return output;
}

/// `memory` carried over from kBefore to kAfter, where the input `history` left it.
YIIRFilterState::SampleMemory Retuned(const YIIRFilterState::SampleMemory& memory, std::span<const float> history)
{
    HeardInput heard;
    heard.Hear(history);
    const BiquadMemory retuned = RetuneMemory(kBefore.GetCoefficients(), kAfter.GetCoefficients(),
                                              {memory.nextSample, memory.sampleAfterNext}, heard, Takeover::Faded);
    return {retuned.next, retuned.afterNext};
}

/// The memory that a state holds after filtering `input` with kBefore.
YIIRFilterState::SampleMemory MemoryAfter(std::span<const float> input)
{
    YIIRFilterState::SampleMemory memory;
    for (const float sample : input)
        memory.Process(kBefore, sample);
    return memory;
}

/// The fade of StageJoin, written out: the new design's share is (i + 1) / n.
std::vector<float> Joined(const std::vector<float>& old, const std::vector<float>& next)
{
    std::vector<float> joined(old.size());
    for (std::size_t i = 0; i < old.size(); ++i)
    {
        const double share = static_cast<double>(i + 1) / static_cast<double>(old.size());
        joined[i] = static_cast<float>(old[i] + (double{next[i]} - old[i]) * share);
    }
    return joined;
}

void ExpectNear(std::span<const float> actual, std::span<const float> expected, float tolerance)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        ASSERT_NEAR(actual[i], expected[i], tolerance) << "at " << i;
}

struct BlockCase
{
    int frames;
    bool inPlace;
};

class JoinedBlock : public testing::TestWithParam<BlockCase>
{
};

TEST_P(JoinedBlock, FadesFromTheOldDesignToTheNewFromOneMemory)
{
    const int frames = GetParam().frames;
    const sound::Signal history = sound::Noise(kHistory, 0.3f, 3);
    const sound::Signal input = sound::Noise(frames, 0.3f, 4);

    YIIRFilterState state;
    state.Prepare(kBefore);
    state.JoinDesigns(true);
    sound::Signal heard(kHistory);
    state.Process(kBefore, history, heard);

    sound::Signal output = input;
    if (GetParam().inPlace)
        state.Process(kAfter, output, output);
    else
        state.Process(kAfter, input, output);

    const YIIRFilterState::SampleMemory memory = MemoryAfter(history);
    const std::vector<float> expected =
        Joined(Filtered(kBefore, memory, input), Filtered(kAfter, Retuned(memory, history), input));
    ExpectNear(output, expected, 1e-6f);

    // The last sample is the new design's alone, and the next block goes on from there as in a state that took the
    // new design at once.
    YIIRFilterState atOnce;
    atOnce.Prepare(kBefore);
    sound::Signal atOnceOutput(kHistory);
    atOnce.Process(kBefore, history, atOnceOutput);
    atOnceOutput.resize(input.size());
    atOnce.Process(kAfter, input, atOnceOutput);
    EXPECT_NEAR(output.back(), atOnceOutput.back(), 1e-6f);
    const sound::Signal next = sound::Noise(64, 0.3f, 5);
    sound::Signal joinedNext(next.size());
    sound::Signal atOnceNext(next.size());
    state.Process(kAfter, next, joinedNext);
    atOnce.Process(kAfter, next, atOnceNext);
    ExpectNear(joinedNext, atOnceNext, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(DesignJoin, JoinedBlock,
                         testing::Values(BlockCase{1, false}, BlockCase{32, false}, BlockCase{32, true},
                                         BlockCase{200, true}, BlockCase{4096, false}));

TEST(DesignJoin, TakesTheDesignAtOnceWhereNothingHeardItOrItChangesItsType)
{
    const sound::Signal history = sound::Noise(kHistory, 0.3f, 3);
    const sound::Signal input = sound::Noise(100, 0.3f, 4);
    const auto play = [&](bool joins, const Filter<double>& next, bool resets) {
        YIIRFilterState state;
        state.Prepare(kBefore);
        state.JoinDesigns(joins);
        sound::Signal output(kHistory);
        state.Process(kBefore, history, output);
        if (resets)
            state.Reset();
        output.resize(input.size());
        state.Process(next, input, output);
        return output;
    };
    const Filter<double> lowPass = Design(FilterType::LowPass, 0.0, 1500.0);
    for (const auto& [next, resets] : {std::pair{kBefore, false}, std::pair{kAfter, true}, std::pair{lowPass, false}})
    {
        const sound::Signal joined = play(true, next, resets);
        const sound::Signal atOnce = play(false, next, resets);
        EXPECT_EQ(joined, atOnce);
    }
}

TEST(DesignJoin, JoinsTwoChannelsAsOneAtATime)
{
    const std::array histories{sound::Noise(kHistory, 0.3f, 3), sound::Noise(kHistory, 0.3f, 6)};
    const std::array inputs{sound::Noise(96, 0.3f, 4), sound::Noise(96, 0.3f, 7)};
    std::array<YIIRFilterState, 2> pair;
    std::array<YIIRFilterState, 2> single;
    std::array<sound::Signal, 2> pairOutputs{sound::Signal(96), sound::Signal(96)};
    for (std::size_t channel = 0; channel < 2; ++channel)
    {
        for (YIIRFilterState* state : {&pair[channel], &single[channel]})
        {
            state->Prepare(kBefore);
            state->JoinDesigns(true);
            sound::Signal heard(kHistory);
            state->Process(kBefore, histories[channel], heard);
        }
    }
    YIIRFilterState::ProcessPair(kAfter, {&pair[0], &pair[1]}, {inputs[0], inputs[1]},
                                 {pairOutputs[0], pairOutputs[1]});
    for (std::size_t channel = 0; channel < 2; ++channel)
    {
        sound::Signal output(96);
        single[channel].Process(kAfter, inputs[channel], output);
        EXPECT_EQ(pairOutputs[channel], output) << channel;
    }
}

/// A bound on what a section passes on holds what the join gives, the old design's part too, as a pass after it would,
/// and leaves the memory alone: one channel, and a pair.
TEST(DesignJoin, HoldsWhatAJoinGivesWithinTheLoudestAsAPassAfterIt)
{
    constexpr float kLoudest = 0.25f;
    const auto hold = [](sound::Signal samples) {
        VecBoundAddConstF32(samples.data(), kLoudest, -0.0f, samples.data(), static_cast<int>(samples.size()));
        return samples;
    };
    const std::array histories{sound::Noise(kHistory, 0.3f, 3), sound::Noise(kHistory, 0.3f, 6)};
    const std::array inputs{sound::Noise(96, 0.3f, 4), sound::Noise(96, 0.3f, 7)};
    std::array<YIIRFilterState, 2> held;
    std::array<YIIRFilterState, 2> free;
    for (std::size_t channel = 0; channel < 2; ++channel)
    {
        sound::Signal heldOutput(kHistory);
        sound::Signal freeOutput(kHistory);
        for (YIIRFilterState* state : {&held[channel], &free[channel]})
        {
            state->Prepare(kBefore);
            state->JoinDesigns(true);
        }
        held[channel].Process(kBefore, histories[channel], heldOutput, kLoudest);
        free[channel].Process(kBefore, histories[channel], freeOutput);
        ASSERT_EQ(heldOutput, hold(freeOutput)) << channel;
        ASSERT_NE(heldOutput, freeOutput) << channel;
    }
    std::array<sound::Signal, 2> heldOutputs{sound::Signal(96), sound::Signal(96)};
    YIIRFilterState::ProcessPair(kAfter, {&held[0], &held[1]}, {inputs[0], inputs[1]}, {heldOutputs[0], heldOutputs[1]},
                                 kLoudest);
    for (std::size_t channel = 0; channel < 2; ++channel)
    {
        sound::Signal output(96);
        free[channel].Process(kAfter, inputs[channel], output);
        EXPECT_EQ(heldOutputs[channel], hold(output)) << channel;
        // Both go on alike.
        sound::Signal heldNext(96);
        sound::Signal freeNext(96);
        held[channel].Process(kAfter, inputs[1 - channel], heldNext);
        free[channel].Process(kAfter, inputs[1 - channel], freeNext);
        EXPECT_EQ(heldNext, freeNext) << channel;
    }
}

TEST(DesignJoin, JoinsASectionRunSampleBySampleAsTheBlockFilterDoes)
{
    const sound::Signal history = sound::Noise(kHistory, 0.3f, 3);
    const sound::Signal input = sound::Noise(50, 0.3f, 4);
    JoinedSection section;
    EXPECT_FALSE(section.Take(kBefore, kHistory)); // nothing heard yet
    for (const float sample : history)
        section.ProcessHeld(sample);
    EXPECT_FALSE(section.Take(kBefore, kHistory));

    ASSERT_TRUE(section.Take(kAfter, static_cast<int>(input.size())));
    std::vector<float> output;
    for (const float sample : input)
        output.push_back(static_cast<float>(section.Process(sample)) + kDenormalGuard);

    const YIIRFilterState::SampleMemory memory = MemoryAfter(history);
    const std::vector<float> old = Filtered(kBefore, memory, input);
    const std::vector<float> next = Filtered(kAfter, Retuned(memory, history), input);
    ExpectNear(output, Joined(old, next), 1e-6f);
    EXPECT_EQ(output.back(), next.back()); // the new design's alone
}

TEST(DesignJoin, StartsASectionFromWhereAConstantLeavesIt)
{
    // A low-pass that comes under a held level goes on at that level rather than rising to it from silence.
    const Filter<double> lowPass = Design(FilterType::LowPass, 0.0, 20000.0);
    JoinedSection section;
    EXPECT_NEAR(section.StartFromConstant(lowPass, 0.25), 0.25, 1e-12);
    EXPECT_FALSE(section.Take(lowPass, 16));
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(section.Process(0.25), 0.25, 1e-12) << i;

    // A high-pass settles at 0.
    const Filter<double> highPass = Design(FilterType::HighPass, 0.0, 30.0);
    EXPECT_NEAR(section.StartFromConstant(highPass, 0.25), 0.0, 1e-9);
    EXPECT_NEAR(section.ProcessHeld(0.25), 0.0, 1e-9);
}

/// How a section of each form plays a glide: takes up each design for a piece of the block, and filters the piece.
enum class Form
{
    Block,  ///< YIIRFilterState
    Sample, ///< JoinedSection
};

/// The designs of a section of `type` that glides from `from` to `to` Hz in `pieces` steps of the logarithm of the
/// frequency, the first that of `from`; a peak lifts by 6 dB.
std::vector<Filter<double>> Glide(FilterType type, double from, double to, int pieces, double rate)
{
    constexpr double kQ = 0.7;
    constexpr double kPeakDb = 6.0;
    std::vector<Filter<double>> designs(pieces + 1);
    for (int piece = 0; piece <= pieces; ++piece)
    {
        const double frequency = from * std::pow(to / from, static_cast<double>(piece) / pieces);
        designs[piece].Design(type, kPeakDb, frequency, rate, kQ);
    }
    return designs;
}

/// `input` through a section that takes up the first design for `held` frames, each further one for `pieceFrames`,
/// and holds the last for the rest.
sound::Signal PlayGlide(Form form, std::span<const float> input, std::span<const Filter<double>> designs, int held,
                        int pieceFrames)
{
    YIIRFilterState state;
    state.Prepare(designs.front());
    state.JoinDesigns(true);
    JoinedSection section;
    sound::Signal output(input.size());
    const auto play = [&](const Filter<double>& design, int start, int frames) {
        const auto in = input.subspan(start, frames);
        const auto out = std::span(output).subspan(start, frames);
        if (form == Form::Block)
            return state.Process(design, in, out);
        section.Take(design, frames);
        for (int i = 0; i < frames; ++i)
            out[i] = static_cast<float>(section.Process(in[i]));
    };
    play(designs.front(), 0, held);
    int start = held;
    for (const Filter<double>& design : designs.subspan(1))
    {
        play(design, start, pieceFrames);
        start += pieceFrames;
    }
    play(designs.back(), start, static_cast<int>(input.size()) - start);
    return output;
}

/// What a design held for ever gives at frame `i` of a tone of amplitude 1 and `frequency` in cycles a sample.
double SettledOnTone(const Filter<double>& design, double frequency, int i)
{
    const auto& c = design.GetCoefficients();
    const std::complex<double> z = std::polar(1.0, -2.0 * std::numbers::pi * frequency);
    const std::complex<double> response = (c.b0 + z * (c.b1 + z * c.b2)) / (1.0 + z * (c.a1 + z * c.a2));
    return std::abs(response) * std::sin(2.0 * std::numbers::pi * frequency * i + std::arg(response));
}

/// What two designs held give at frame `i` of a tone of `amplitude`, faded from the first into the second by `share`.
double FadedOnTone(const Filter<double>& from, const Filter<double>& to, double frequency, double amplitude, int i,
                   double share)
{
    const double old = SettledOnTone(from, frequency, i);
    return amplitude * (old + (SettledOnTone(to, frequency, i) - old) * share);
}

// The tone under the glides and jumps down from near half the rate, which every design passes: 100 Hz at 44.1 kHz
// (kToneCycles in cycles a sample), played through the first design alone for kToneHeld frames before it moves.
constexpr double kToneRate = 44100.0;
constexpr double kToneCycles = 100.0 / kToneRate;
constexpr double kToneAmplitude = 0.2;
constexpr int kToneHeld = 4096;

// A low-pass that glides down from near half the rate in the pieces of a host's block cuts in where it has hardly
// smoothed the signal yet. A tone that every design of the glide passes comes through as each design, held, would
// pass it, faded from one into the next over each piece: there is no dip where a piece takes over.
TEST(DesignJoin, GlidesALowPassDownOverATonePassedByEveryDesignWithoutADip)
{
    constexpr int kPieceFrames = 64;
    constexpr int kPieces = 8;
    const sound::Signal input = sound::Sine(kToneCycles * kToneRate, kToneRate, kToneHeld + 2048, kToneAmplitude);
    const std::vector<Filter<double>> designs = Glide(FilterType::LowPass, 20000.0, 1262.0, kPieces, kToneRate);
    for (const Form form : {Form::Block, Form::Sample})
    {
        const sound::Signal output = PlayGlide(form, input, designs, kToneHeld, kPieceFrames);
        double farthest = 0.0;
        for (int piece = 1; piece <= kPieces; ++piece)
        {
            for (int j = 0; j < kPieceFrames; ++j)
            {
                const int i = kToneHeld + (piece - 1) * kPieceFrames + j;
                const double share = static_cast<double>(j + 1) / kPieceFrames;
                const double expected =
                    FadedOnTone(designs[piece - 1], designs[piece], kToneCycles, kToneAmplitude, i, share);
                farthest = std::max(farthest, std::abs(output[i] - expected));
            }
        }
        EXPECT_LT(farthest, 1e-3 * kToneAmplitude) << (form == Form::Block ? "block" : "sample") << " filter";
    }
}

// A section that jumps at once from a design near half the rate, which has hardly smoothed the signal, to a slow one
// holds the level and the slope of the tone under it: the tone comes through as the two designs, held, pass it, faded
// from one into the other over the block, with no dip where the new one takes over, nor a bump where both hold it out,
// wherever the tone's cycle stands. What is left is the tone's curve, which the new design takes up as it goes on.
struct Jump
{
    FilterType type;
    double to;    ///< Hz, from 20 kHz
    double bound; ///< the farthest from the held designs faded, in shares of the tone's amplitude, times the frames
};

void PrintTo(const Jump& jump, std::ostream* os)
{
    *os << "type " << static_cast<int>(jump.type) << " to " << jump.to << " Hz";
}

class JumpAtOnce : public testing::TestWithParam<Jump>
{
};

TEST_P(JumpAtOnce, FromADesignNearHalfTheRateToASlowOneHoldsTheTonesLevelAndSlope)
{
    constexpr int kAfter = 1024;
    constexpr int kStarts = 32; ///< where the jump comes, in shares of the tone's cycle
    constexpr int kCycle = 441;
    const auto [type, to, bound] = GetParam();
    const std::vector<Filter<double>> designs = Glide(type, 20000.0, to, 1, kToneRate);
    for (const int frames : {64, 512})
    {
        for (int start = 0; start < kStarts; ++start)
        {
            const int held = kToneHeld + start * kCycle / kStarts;
            const sound::Signal input =
                sound::Sine(kToneCycles * kToneRate, kToneRate, held + frames + kAfter, kToneAmplitude);
            for (const Form form : {Form::Block, Form::Sample})
            {
                const sound::Signal output = PlayGlide(form, input, designs, held, frames);
                double farthest = 0.0;
                for (int i = held; i < static_cast<int>(input.size()); ++i)
                {
                    const double share = std::min(1.0, static_cast<double>(i - held + 1) / frames);
                    const double expected =
                        FadedOnTone(designs.front(), designs.back(), kToneCycles, kToneAmplitude, i, share);
                    farthest = std::max(farthest, std::abs(output[i] - expected));
                }
                EXPECT_LT(farthest, bound * kToneAmplitude / frames)
                    << "in " << frames << " frames from " << held << ", " << (form == Form::Block ? "block" : "sample")
                    << " filter";
            }
        }
    }
}

// Carried whole, the slope leaves 0.03 (low-pass to 1262 Hz) to 0.5 (to 400 Hz) of the tone's amplitude over the
// frames, the tone's curve; with the level alone, 0.15 to 2.9.
INSTANTIATE_TEST_SUITE_P(
    DesignJoin, JumpAtOnce,
    testing::Values(Jump{FilterType::LowPass, 1262.0, 0.04}, Jump{FilterType::LowPass, 400.0, 0.6},
                    Jump{FilterType::HighPass, 1262.0, 0.035}, Jump{FilterType::Peak, 1262.0, 0.035},
                    Jump{FilterType::BandPass, 1262.0, 0.05}, Jump{FilterType::LowPass6, 1262.0, 0.015},
                    Jump{FilterType::HighPass6, 1262.0, 0.016}, Jump{FilterType::LowPass6, 400.0, 0.45}));

// A low-pass that jumps from near half the rate down to 100 Hz under a held offset with noise on it goes on at the
// offset and smooths away only the noise: it comes as near the two designs, held, faded from one into the other as it
// does under the noise alone, where judged by how quickly the noise moves, most of the offset would be lost and taken
// up anew behind the fade.
TEST(DesignJoin, JumpsDownUnderANoisyOffsetAsUnderItsNoiseAlone)
{
    constexpr float kOffset = 0.3f;
    constexpr float kNoise = 0.05f;
    constexpr int kSeeds = 32;
    const std::vector<Filter<double>> designs = Glide(FilterType::LowPass, 20000.0, 100.0, 1, kToneRate);
    for (const int frames : {64, 512})
    {
        std::array<double, 2> farthest{}; // under the noise alone, then under the offset
        for (std::size_t offset = 0; offset < farthest.size(); ++offset)
        {
            for (std::uint32_t seed = 1; seed <= kSeeds; ++seed)
            {
                sound::Signal input = sound::Noise(kToneHeld + frames + 1024, kNoise, seed);
                for (float& sample : input)
                    sample += offset == 0 ? 0.0f : kOffset;
                const std::vector<float> old = Filtered(designs.front(), {}, input);
                const std::vector<float> next = Filtered(designs.back(), {}, input);
                for (const Form form : {Form::Block, Form::Sample})
                {
                    const sound::Signal output = PlayGlide(form, input, designs, kToneHeld, frames);
                    for (int i = kToneHeld; i < static_cast<int>(input.size()); ++i)
                    {
                        const double share = std::min(1.0, static_cast<double>(i - kToneHeld + 1) / frames);
                        farthest[offset] =
                            std::max(farthest[offset], std::abs(output[i] - (old[i] + (next[i] - old[i]) * share)));
                    }
                }
            }
        }
        EXPECT_LT(farthest[1], 2.0 * farthest[0]) << "in " << frames << " frames";
    }
}

TEST(StageJoin, EndsOnTheNewDesignWhetherTheJoinComesWholeOrInParts)
{
    const std::vector<float> old(10, 1.0f);
    std::vector<float> whole(10, 3.0f);
    StageJoin(10).Fade(std::span<const float>(old), std::span(whole));
    EXPECT_FLOAT_EQ(whole.front(), 1.2f);
    EXPECT_EQ(whole.back(), 3.0f);

    std::vector<float> parts(10, 3.0f);
    StageJoin join(10);
    join.Fade(std::span<const float>(old).first(3), std::span(parts).first(3));
    join.Fade(std::span<const float>(old).subspan(3), std::span(parts).subspan(3));
    EXPECT_EQ(parts, whole);
}
} // namespace
