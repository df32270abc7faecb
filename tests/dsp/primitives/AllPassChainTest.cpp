/*
 * Checks AllPassChainProcess, which sends two lanes of samples through a chain of all-pass stages
 * with feedback. The first test runs ChainModel beside it frame by frame and demands identical
 * bits in the wet signal and the mixed output. The second feeds in NaNs, infinities and signed
 * zeros and compares each run with one at CPU level 0. The third measures a steady sine after
 * twelve stages. LaneArrays supplies the buffers of a lane, and AllPassChainMemory carries the
 * state from one block to the next, so blocks and model frames must run in the same order.
 */
#include "dsp/primitives/AllPassChain.h"

#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/LoopCeiling.h"
#include "dsp/primitives/LoopDCBlocker.h"
#include "support/dsp/primitives/EveryLevelTest.h"
#include "support/dsp/primitives/GuardedArray.h"
#include "support/dsp/primitives/UniformValues.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>

namespace
{

// The model's blocker and the tunings given to the chain must both use this rate, or their
// filtered feedback would differ.
constexpr double kRate = 48000.0;

/// The chain of one lane, in plain doubles.
struct ChainModel
{
    double stages[kAllPassChainMaxStages] = {};
    // The output after the bound, read back by the next frame, so the feedback path is one sample
    // long.
    double lastOutput = 0.0;
    LoopDCBlocker blocker;

    ChainModel() { blocker.Prepare(kRate); }

    // Advances the model by exactly one frame. Each call changes the stages and lastOutput, so a
    // skipped or repeated call puts every later comparison out of step.
    double Run(int stageCount, double feedback, double loopScale, bool blocks, float corner, double dry,
               float memoryScale = 1.0f)
    {
        // A corner of 1 gives c = 0, a plain one-sample delay; a corner of 0 gives c = 1. A corner
        // of 1/3 gives about 0.5: an empty stage fed 1 puts out -0.5 and keeps 0.75, which comes
        // out on the next frame.
        const double c = (1.0 - corner) / (1.0 + corner);
        // The blocker has memory of its own and advances only when blocks is set. With no stages
        // this sum goes straight to the final bound.
        double signal = dry + feedback * (blocks ? blocker.Process(lastOutput) : lastOutput);
        for (int k = 0; k < stageCount; ++k)
        {
            // The old memory must be read before the next statement replaces it. The scale touches
            // only what was stored, not the incoming signal.
            const double shifted = stages[k] * double{memoryScale} - c * signal;
            const double bound = 2.0 * LoopCeiling::kCeiling * loopScale;
            // Only the stored value is clamped; the signal passed to the next stage is not. The
            // limits grow with loopScale, so a raised ceiling also gives the stages more room.
            stages[k] = std::clamp(c * shifted + signal, -bound, bound);
            signal = shifted;
        }
        lastOutput = LoopCeiling::Bound(signal, loopScale);
        return lastOutput;
    }
};

/// One lane's arrays, in place or not.
struct LaneArrays
{
    GuardedArray<float> input;
    GuardedArray<float> corner;
    GuardedArray<float> separateOutput;
    // When set, Lane hands out the input array as the output too, so processing may overwrite the
    // samples it was given.
    bool inPlace;

    // The three arrays get different multiples of the offset: 4 becomes 4, 8 and 12 bytes, so they
    // do not share one alignment.
    LaneArrays(const std::vector<float>& samples, const std::vector<float>& corners, std::size_t byteOffset, bool place)
        : input(samples, byteOffset),
          corner(corners, 2 * byteOffset),
          separateOutput(samples.size(), 3 * byteOffset),
          inPlace(place)
    {
    }

    // The pointers refer to this object's arrays, so the lane must not outlive it.
    AllPassChainLane Lane() { return {input.Data(), corner.Data(), inPlace ? input.Data() : separateOutput.Data()}; }
    std::vector<float> Output() const { return (inPlace ? input : separateOutput).Values(); }
};

using AllPassChainTest = EveryLevelTest;
INSTANTIATE_AT_EVERY_LEVEL(AllPassChainTest);

TEST_P(AllPassChainTest, RunsAndMixesBothLanesAsTheFormulaSays)
{
    struct Case
    {
        int stageCount;
        double feedback;
        bool mixes;
        double loopScale = 1.0;
        bool blocks = false;    ///< what the feedback takes back passes a LoopDCBlocker
        float inputPeak = 1.0f; ///< of the uniform noise
        // Added once per frame; each block starts again from feedback rather than from where the
        // last one ended.
        double feedbackStep = 0.0;
        bool scales = false; ///< the first lane's memory is scaled frame by frame; the second's is left alone
    };
    // Strong negative feedback drives the output past the knee, and an input far beyond it the stages into their
    // bounds, at the plain ceiling and at a raised one. At unity what the feedback takes back passes the offset
    // blocker, whose memory goes on from block to block as the stages' does.
    const Case cases[] = {{1, 0.0, true},
                          {10, 0.49, true, LoopCeiling::ScaleForGain(0.49)},
                          {100, -0.81, false},
                          {7, -0.999, true},
                          {0, 0.5, true, 2.0},
                          {10, 1.0, true, 1.0, true},
                          {3, 1.0, false, 1.0, true},
                          {7, -0.9, true, 1.0, false, 40.0f},
                          {5, 0.9, false, 4.0, false, 160.0f},
                          // A feedback that glides, frame by frame, from where each block starts.
                          {10, 0.49, true, LoopCeiling::ScaleForGain(0.49), false, 1.0f, -0.001},
                          {3, -0.5, false, 2.0, false, 1.0f, 0.0007},
                          // Stages whose memory is scaled as a move of the corner asks.
                          {10, 0.49, true, LoopCeiling::ScaleForGain(0.49), false, 1.0f, 0.0, true},
                          {100, -0.81, false, 1.0, true, 1.0f, 0.0, true}};
    const LoopDCBlocker::Tuning tuning = LoopDCBlocker::Tuning::At(kRate);
    for (const Case& test : cases)
    {
        // Model and memory live through all eight blocks of a case, four lengths each run
        // separately and in place, so state lost at a block boundary shows up in the next block.
        ChainModel models[2];
        AllPassChainMemory memory{};
        for (const int length : {1, 3, 64, 515})
        {
            for (const bool inPlace : {false, true})
            {
                // The seeds run from seed to seed + 4, one for each generated array, so the lanes
                // carry different signals and swapped lanes would be noticed.
                const unsigned seed = static_cast<unsigned>(length + test.stageCount);
                const float peak = test.inputPeak;
                const std::vector<float> inputs[2] = {UniformValues(length, -peak, peak, seed),
                                                      UniformValues(length, -peak, peak, seed + 1)};
                const std::vector<float> corners[2] = {UniformValues(length, 0.0f, 1.0f, seed + 2),
                                                       UniformValues(length, 0.0f, 0.1f, seed + 3)};
                LaneArrays lanes[2] = {{inputs[0], corners[0], 4, inPlace}, {inputs[1], corners[1], 8, inPlace}};
                const std::vector<float> memoryScales = UniformValues(length, 0.9f, 1.1f, seed + 4);
                GuardedArray<float> scaleArray(memoryScales, 12);
                AllPassChainLane first = lanes[0].Lane();
                if (test.scales)
                    first.memoryScale = scaleArray.Data();
                // Two doubles per frame, interleaved: lane 1 of frame 3 is at index 7.
                GuardedArray<double> wet(2 * length, 8);
                // The share of the chain climbs from 0.25 and stops one step short of 0.75. With
                // 64 frames the step is 0.0078125 and the last share 0.7421875.
                const AllPassChainMix mix{.start = 0.25, .step = 0.5 / length};
                const AllPassChainBlock block{.lanes = {first, lanes[1].Lane()},
                                              .wet = wet.Data(),
                                              .stageCount = test.stageCount,
                                              .feedback = test.feedback,
                                              .feedbackStep = test.feedbackStep,
                                              .loopScale = test.loopScale,
                                              .offsetBlocker = test.blocks ? &tuning : nullptr,
                                              .mix = test.mixes ? &mix : nullptr};
                AllPassChainProcess(block, memory, length);

                const std::vector<double> wetValues = wet.Values();
                for (int lane = 0; lane < 2; ++lane)
                {
                    const std::vector<float> output = lanes[lane].Output();
                    for (int i = 0; i < length; ++i)
                    {
                        // Taken from the untouched source vector, since an in-place run has
                        // overwritten the lane's array. The guard is added after widening to
                        // double, and the mix below uses this same guarded value.
                        const double dry = double{inputs[lane][i]} + kDenormalGuard;
                        // Computed from the frame index instead of by repeated addition, whose
                        // rounding could differ in the last bit.
                        const double feedback = test.feedback + static_cast<double>(i) * test.feedbackStep;
                        const float scale = test.scales && lane == 0 ? memoryScales[i] : 1.0f;
                        const double expected = models[lane].Run(test.stageCount, feedback, test.loopScale, test.blocks,
                                                                 corners[lane][i], dry, scale);
                        // Comparing bits also tells -0.0 from 0.0, which a comparison of values
                        // would treat as equal.
                        ASSERT_EQ(std::bit_cast<std::uint64_t>(wetValues[2 * i + lane]),
                                  std::bit_cast<std::uint64_t>(expected))
                            << test.stageCount << " " << length << " " << lane << " " << i;
                        // Without a mix the outputs keep what they held.
                        const double share = mix.start + i * mix.step;
                        // The mix is done in double and rounded to float once, at the end.
                        const float mixed = static_cast<float>(share * expected + (1.0 - share) * dry);
                        // In place, what an unmixed output held is the input itself, so that is
                        // compared. A separate output is compared only when there is a mix.
                        if (test.mixes || inPlace)
                        {
                            ASSERT_EQ(std::bit_cast<std::uint32_t>(output[i]),
                                      std::bit_cast<std::uint32_t>(test.mixes ? mixed : inputs[lane][i]))
                                << test.stageCount << " " << length << " " << lane << " " << i;
                        }
                    }
                    // Checked after each block, which catches state that drifts before it reaches
                    // the output. The blocker's memory is not compared here; it shows through the
                    // wet values of later frames.
                    for (int k = 0; k < test.stageCount; ++k)
                        ASSERT_EQ(memory.stages[k][lane], models[lane].stages[k]) << k;
                    ASSERT_EQ(memory.lastOutput[lane], models[lane].lastOutput);
                }
            }
        }
    }
}

/// The same bits, except that any NaN equals any other: where two NaNs meet, the compiler's order of the operands
/// picks the one that goes on, and a wider level may order them differently.
template <class T>
testing::AssertionResult SameValues(const std::vector<T>& actual, const std::vector<T>& expected)
{
    std::vector<T> canonical = actual;
    // Stops at the shorter vector, so a difference in length is left for SameBits to judge.
    for (std::size_t i = 0; i < canonical.size() && i < expected.size(); ++i)
    {
        if (std::isnan(canonical[i]) && std::isnan(expected[i]))
            canonical[i] = expected[i];
    }
    return SameBits(canonical, expected);
}

std::vector<double> ValuesOf(const AllPassChainMemory& memory)
{
    // Flattens the stages of both lanes, including those past the stage count in use, so a stray
    // write there is compared too.
    std::vector<double> values(&memory.stages[0][0], &memory.stages[0][0] + 2 * kAllPassChainMaxStages);
    values.insert(values.end(), std::begin(memory.lastOutput), std::end(memory.lastOutput));
    values.insert(values.end(), std::begin(memory.blockedInput), std::end(memory.blockedInput));
    values.insert(values.end(), std::begin(memory.blockedOutput), std::end(memory.blockedOutput));
    return values;
}

TEST_P(AllPassChainTest, GivesTheReferenceValuesForAnyInputAndALoneChannelInBothLanes)
{
    // NaNs, infinities and signed zeros reach the bounds of the stages, where the order of the comparisons decides.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // Besides the special values, 1e-40f is subnormal and 3e38f lies close to the largest float.
    const std::vector<float> samples = {0.5f, -0.0f, kNaN, 0.25f, kInf, -0.75f, -kInf, 1e-40f, 3e38f, -0.0f, 0.1f};
    // By the model's formula -0.0 gives c = 1, 2.0 gives -1/3, and infinity gives NaN, so bad
    // coefficients arise as well as bad samples.
    const std::vector<float> corners = {0.1f, -0.0f, 0.3f, kNaN, 0.2f, 1.0f, kInf, 0.05f, 0.4f, 2.0f, 0.01f};
    const auto length = static_cast<std::int32_t>(samples.size());

    struct Result
    {
        std::vector<float> outputs[2];
        std::vector<double> wet;
        std::vector<double> memory;
    };
    // A lone channel is given as both lanes, in place, as the phaser does with the last of an odd count.
    const LoopDCBlocker::Tuning tuning = LoopDCBlocker::Tuning::At(kRate);
    // Builds fresh arrays and memory on each call, so runs at different levels start from the same
    // state.
    const auto run = [&](bool lone, bool blocks) {
        GuardedArray<float> first(samples, 4);
        // The samples reversed, so the special values meet different corners in the second lane.
        // In a lone run this array is not handed to the chain.
        GuardedArray<float> second(std::vector<float>(samples.rbegin(), samples.rend()), 8);
        GuardedArray<double> wet(2 * samples.size(), 8);
        const AllPassChainLane firstLane{first.Data(), corners.data(), first.Data()};
        const AllPassChainLane secondLane{second.Data(), corners.data(), second.Data()};
        // The share falls from 0.9 to 0.4 over the eleven frames.
        const AllPassChainMix mix{.start = 0.9, .step = -0.05};
        AllPassChainMemory memory{};
        // A lone run gives both lanes the same input and output pointers, so neither lane's write
        // may reach the other's read of the same frame.
        const AllPassChainBlock block{.lanes = {firstLane, lone ? firstLane : secondLane},
                                      .wet = wet.Data(),
                                      .stageCount = 5,
                                      .feedback = blocks ? 1.0 : -0.9,
                                      .offsetBlocker = blocks ? &tuning : nullptr,
                                      .mix = &mix};
        AllPassChainProcess(block, memory, length);
        return Result{{first.Values(), second.Values()}, wet.Values(), ValuesOf(memory)};
    };

    for (const bool blocks : {false, true})
    {
        for (const bool lone : {false, true})
        {
            const Result result = run(lone, blocks);
            Result reference;
            {
                // The inner braces confine level 0 to the reference run; the paired run further
                // down must use the level under test.
                const ScopedCpuLevel level(0);
                reference = run(lone, blocks);
            }
            for (int lane = 0; lane < 2; ++lane)
                EXPECT_TRUE(SameValues(result.outputs[lane], reference.outputs[lane])) << blocks << lone << lane;
            EXPECT_TRUE(SameValues(result.wet, reference.wet)) << blocks << lone;
            EXPECT_TRUE(SameValues(result.memory, reference.memory)) << blocks << lone;
            if (lone)
            {
                EXPECT_TRUE(SameValues(result.outputs[0], run(false, blocks).outputs[0]))
                    << "the lane beside it changes nothing";
                // Both lanes read the same samples and corners, so the two wet values of each
                // frame must agree.
                for (int i = 0; i < length; ++i)
                    EXPECT_TRUE(SameValues(std::vector{result.wet[2 * i]}, std::vector{result.wet[2 * i + 1]})) << i;
            }
        }
    }
}

TEST_P(AllPassChainTest, PassesASineAtFullStrength)
{
    // Without feedback each stage is an all-pass, so a steady tone keeps its amplitude whatever the stages do to it.
    constexpr int kLength = 4096;
    constexpr double kFrequency = 0.05; // cycles per sample
    std::vector<float> input(kLength);
    for (int i = 0; i < kLength; ++i)
        input[i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * kFrequency * i));
    // A corner of 0.1 gives c of about 0.818.
    const std::vector<float> corners(kLength, 0.1f);
    std::vector<double> wet(2 * kLength);
    AllPassChainMemory memory{};
    // With no mix the outputs are not written, so null pointers are given and only the wet signal
    // is read.
    const AllPassChainBlock block{
        .lanes = {{input.data(), corners.data(), nullptr}, {input.data(), corners.data(), nullptr}},
        .wet = wet.data(),
        .stageCount = 12,
        .feedback = 0.0,
        .mix = nullptr};
    AllPassChainProcess(block, memory, kLength);

    double peak = 0.0;
    // The first half is skipped to let the start-up transient of the stages die away.
    for (int i = kLength / 2; i < kLength; ++i)
        peak = std::max(peak, std::abs(wet[2 * i]));
    // At twenty samples per cycle the highest sample can miss the crest by up to 1.2 percent,
    // about 0.006 here, depending on the phase. Another frequency, corner or stage count may
    // therefore need a wider tolerance.
    EXPECT_NEAR(peak, 0.5, 0.002);
    EXPECT_NE(wet[2 * (kLength - 1)], double{input[kLength - 1]}) << "the stages turn the phase";
}
} // namespace
