#include "dsp/primitives/Sideband.h"

#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/LoopCeiling.h"
#include "support/dsp/primitives/EveryLevelTest.h"
#include "support/dsp/primitives/GuardedArray.h"
#include "support/dsp/primitives/UniformValues.h"
#include "support/dsp/primitives/WaveModel.h"

#include <bit>
#include <cmath>
#include <limits>
#include <random>

namespace
{
constexpr int kLagging = 0;
constexpr int kLeading = 1;

std::vector<float> Noise(std::size_t count, unsigned seed)
{
    return UniformValues(count, -1.0f, 1.0f, seed);
}

/// Stable sections, different in every chain.
QuadratureTaps SomeTaps(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-0.5, 0.5);
    QuadratureTaps taps;
    for (QuadratureSectionTaps& section : taps.sections)
    {
        for (int chain : {kLagging, kLeading})
        {
            section.b0[chain] = value(random);
            section.b1[chain] = value(random);
            section.b2[chain] = 1.0 + value(random);
            section.a1[chain] = value(random);
            section.a2[chain] = 0.5 + value(random) / 2;
        }
    }
    return taps;
}

/// The difference equations of one chain, in plain doubles.
double RunChainModel(const QuadratureTaps& taps, QuadratureMemory& memory, int chain, double x)
{
    for (int k = 0; k < kQuadratureSections; ++k)
    {
        const QuadratureSectionTaps& t = taps.sections[k];
        double& s1 = memory.sections[k].s1[chain];
        double& s2 = memory.sections[k].s2[chain];
        const double y = t.b0[chain] * x + s1;
        s1 = t.b1[chain] * x + s2 - t.a1[chain] * y;
        s2 = t.b2[chain] * x - t.a2[chain] * y;
        x = y + double{kDenormalGuard};
    }
    return x;
}

struct SplitOutput
{
    std::vector<float> lagging;
    std::vector<float> leading;
};

SplitOutput SplitModel(const QuadratureTaps& taps, QuadratureMemory& memory, const std::vector<float>& input)
{
    SplitOutput output;
    for (const float sample : input)
    {
        output.lagging.push_back(static_cast<float>(RunChainModel(taps, memory, kLagging, sample)));
        output.leading.push_back(static_cast<float>(RunChainModel(taps, memory, kLeading, sample)));
    }
    return output;
}

testing::AssertionResult SameMemory(const QuadratureMemory& actual, const QuadratureMemory& expected)
{
    if (std::memcmp(&actual, &expected, sizeof actual) != 0)
        return testing::AssertionFailure() << "the delay values differ";
    return testing::AssertionSuccess();
}

/// One channel's arrays for a split, in place or not.
struct SplitArrays
{
    GuardedArray<float> src;
    GuardedArray<float> leading;
    GuardedArray<float> separateLagging;
    bool inPlace;

    SplitArrays(const std::vector<float>& input, std::size_t byteOffset, bool place)
        : src(input, byteOffset),
          leading(input.size(), 2 * byteOffset),
          separateLagging(input.size(), 3 * byteOffset),
          inPlace(place)
    {
    }

    QuadratureChannel Channel(QuadratureMemory& memory)
    {
        return {.src = src.Data(),
                .lagging = inPlace ? src.Data() : separateLagging.Data(),
                .leading = leading.Data(),
                .memory = &memory};
    }

    SplitOutput Output() const { return {(inPlace ? src : separateLagging).Values(), leading.Values()}; }
};

using SidebandTest = EveryLevelTest;
INSTANTIATE_AT_EVERY_LEVEL(SidebandTest);

TEST_P(SidebandTest, SplitsOneOrTwoChannelsAsTheDifferenceEquationsDo)
{
    const QuadratureTaps taps = SomeTaps(1);
    QuadratureMemory models[2]{};
    QuadratureMemory memories[2]{};
    QuadratureMemory pairMemories[2]{};
    for (const int length : {1, 2, 3, 7, 64, 515})
    {
        for (const bool inPlace : {false, true})
        {
            const std::vector<float> inputs[2] = {Noise(length, length), Noise(length, length + 1)};
            SplitArrays single[2] = {{inputs[0], 4, inPlace}, {inputs[1], 8, inPlace}};
            SplitArrays pair[2] = {{inputs[0], 12, inPlace}, {inputs[1], 0, inPlace}};
            QuadratureSplitTwo(taps, pair[0].Channel(pairMemories[0]), pair[1].Channel(pairMemories[1]), length);
            for (int c = 0; c < 2; ++c)
            {
                QuadratureSplit(taps, single[c].Channel(memories[c]), length);
                const SplitOutput expected = SplitModel(taps, models[c], inputs[c]);
                for (const SplitOutput& actual : {single[c].Output(), pair[c].Output()})
                {
                    ASSERT_TRUE(SameBits(actual.lagging, expected.lagging)) << length << " " << inPlace;
                    ASSERT_TRUE(SameBits(actual.leading, expected.leading)) << length << " " << inPlace;
                }
                ASSERT_TRUE(SameMemory(memories[c], models[c]));
                ASSERT_TRUE(SameMemory(pairMemories[c], models[c]));
            }
        }
    }
}

TEST_P(SidebandTest, SplitsOneSampleWithoutRoundingIt)
{
    const QuadratureTaps taps = SomeTaps(2);
    QuadratureMemory model{};
    QuadratureMemory memory{};
    for (const float sample : Noise(50, 3))
    {
        const double x = double{sample} / 3.0;
        const QuadratureSample split = QuadratureSplitSample(taps, memory, x);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(split.lagging),
                  std::bit_cast<std::uint64_t>(RunChainModel(taps, model, kLagging, x)));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(split.leading),
                  std::bit_cast<std::uint64_t>(RunChainModel(taps, model, kLeading, x)));
    }
    EXPECT_TRUE(SameMemory(memory, model));
}

/// A period of `length` samples and a copy of the first.
std::vector<float> SomeWave(int length)
{
    std::vector<float> wave = Noise(static_cast<std::size_t>(length), static_cast<unsigned>(length));
    wave.push_back(wave.front());
    return wave;
}

struct ModulationCase
{
    double phase;
    double increment;
    SidebandMix mix;
};

TEST_P(SidebandTest, ModulatesAsTheFormulaSaysWhereverThePhaseLies)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const ModulationCase cases[] = {
        {0.0, 0.0123, {1.0, 0.0}},    {0.3, 1.7, {0.2, 0.003}},         {-0.0, 0.0, {0.5, 0.0}},
        {-0.7, -0.01, {0.0, 0.01}},   {1e6 + 0.1, 0.37, {1.0, -0.002}}, {1e14 + 0.5, 0.25, {1.0, 0.0}},
        {3e16, 2.0, {1.0, 0.0}},      {5e18, 1.0, {1.0, 0.0}},          {std::nan(""), 0.1, {1.0, 0.0}},
        {kInfinity, 0.1, {0.7, 0.0}}, {-kInfinity, 0.1, {0.7, 0.0}},
    };
    for (const int waveLength : {16, 8192})
    {
        const std::vector<float> wave = SomeWave(waveLength);
        for (const int length : {1, 3, 4, 5, 17, 515})
        {
            for (const ModulationCase& c : cases)
            {
                // Loud enough, at the longer lengths, for a loop to pass the knee of its ceiling.
                const float loudness = length > 5 ? 8.0f : 1.0f;
                const std::vector<float> lagging = UniformValues(length, -loudness, loudness, 10);
                const std::vector<float> leading = UniformValues(length, -loudness, loudness, 11);
                const std::vector<float> dry = Noise(length, 12);

                std::vector<float> expectedShifted;
                std::vector<float> expectedOutput;
                double phase = c.phase;
                for (int i = 0; i < length; ++i)
                {
                    const double shifted = LoopCeiling::Bound(leading[i] * double{ReadWaveModel(wave, phase)} +
                                                              lagging[i] * double{ReadWaveModel(wave, phase + 0.25)} +
                                                              double{kDenormalGuard});
                    const double share = c.mix.start + i * c.mix.step;
                    expectedShifted.push_back(static_cast<float>(shifted));
                    expectedOutput.push_back(static_cast<float>((1.0 - share) * dry[i] + share * shifted));
                    phase += c.increment;
                }

                // In place, as the frequency shifter runs it: the shifted signal over the lagging part, the output
                // over the dry signal.
                GuardedArray<float> laggingArray(lagging, 4);
                GuardedArray<float> leadingArray(leading, 8);
                GuardedArray<float> outputArray(dry, 12);
                WaveOscillator oscillator{
                    .wave = wave.data(), .length = waveLength, .phase = c.phase, .increment = c.increment};
                SidebandModulate({.lagging = laggingArray.Data(),
                                  .leading = leadingArray.Data(),
                                  .dry = outputArray.Data(),
                                  .shifted = laggingArray.Data(),
                                  .output = outputArray.Data()},
                                 oscillator, c.mix, length);
                ASSERT_TRUE(SameBits(laggingArray.Values(), expectedShifted)) << c.phase << " " << length;
                ASSERT_TRUE(SameBits(outputArray.Values(), expectedOutput)) << c.phase << " " << length;
                ASSERT_TRUE(SameBits(std::vector{oscillator.phase}, std::vector{phase})) << c.phase << " " << length;
            }
        }
    }
}
} // namespace
