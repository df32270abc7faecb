/*
 * Blocks read from a wave table at a running phase are compared bit for bit with ReadWaveModel,
 * called once per sample. Each combination of table size, block length and phase case goes through
 * the float reader and then the double reader, each with a fresh oscillator. The phase that a
 * reader leaves in its oscillator is checked too, since the next block would start from it.
 */
#include "dsp/primitives/WaveOscillator.h"

#include "support/dsp/primitives/EveryLevelTest.h"
#include "support/dsp/primitives/GuardedArray.h"
#include "support/dsp/primitives/WaveModel.h"

#include <bit>
#include <limits>
#include <random>

namespace
{
constexpr double kInfinity = std::numeric_limits<double>::infinity();

/// A period of noise with signed zeros and the extremes of float among it, and a copy of the first sample.
std::vector<float> UnusualWave(int length)
{
    std::mt19937 random(static_cast<unsigned>(length));
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    std::vector<float> wave(static_cast<std::size_t>(length));
    for (float& sample : wave)
        sample = value(random);
    constexpr float kUnusual[] = {-0.0f,
                                  0.0f,
                                  std::numeric_limits<float>::max(),
                                  -0.0f,
                                  std::numeric_limits<float>::lowest(),
                                  std::numeric_limits<float>::denorm_min(),
                                  1.0f};
    // The seven values are spread evenly over the period: with 16 samples they land on 0, 2, 4, 6,
    // 9, 11 and 13. A period shorter than seven would make some overwrite others.
    for (std::size_t i = 0; i < std::size(kUnusual); ++i)
        wave[i * wave.size() / std::size(kUnusual)] = kUnusual[i];
    wave.front() = -0.0f;
    // The vector ends up one longer than the period, so a reading between the last sample and the
    // first finds its right neighbour without wrapping. The length given to the oscillator does
    // not count this copy.
    wave.push_back(wave.front());
    return wave;
}

struct ReadCase
{
    double phase;
    double increment;
};

/// Ordinary, negative, exactly whole, tiny, huge and unreadable phases, moving either way.
constexpr ReadCase kCases[] = {
    {0.0, 0.0123},        {0.3, -0.0021},        {-0.0, 0.0},       {-0.0, -0x1p-13},    {-0.7, -0.37},
    {2.5, 0x1p-13},       {-3.0, 0.125},         {-1e-300, 1e-300}, {1e6 + 0.1, 1.7},    {0x1p49 - 1.0, 0.5},
    {0x1p49 - 3.0, 0.75}, {-0x1p49 + 2.0, -0.5}, {1e17, 3.0},       {std::nan(""), 0.1}, {kInfinity, 0.1},
    {-kInfinity, -0.1},   {0.2, kInfinity},
};

using WaveOscillatorTest = EveryLevelTest;
INSTANTIATE_AT_EVERY_LEVEL(WaveOscillatorTest);

TEST_P(WaveOscillatorTest, ReadsEachPhaseOfTheRunningSumAsTheModelDoesInEitherPrecision)
{
    std::vector<int> lengths;
    // Short lengths cover the empty block and each small remainder; the later ones sit on and
    // beside 64, 512 and 4096.
    for (int length = 0; length <= 17; ++length)
        lengths.push_back(length);
    lengths.insert(lengths.end(), {63, 64, 65, 511, 512, 513, 4095, 4096, 4097, 4100});

    for (const int waveLength : {16, 8192})
    {
        const std::vector<float> wave = UnusualWave(waveLength);
        for (const int length : lengths)
        {
            for (const ReadCase& c : kCases)
            {
                std::vector<float> expected;
                double phase = c.phase;
                for (int i = 0; i < length; ++i)
                {
                    expected.push_back(ReadWaveModel(wave, phase));
                    // The phase is summed step by step, as phase + i * increment would round
                    // differently and miss the expected bits.
                    phase += c.increment;
                }

                GuardedArray<float> values(static_cast<std::size_t>(length), 4);
                WaveOscillator oscillator{
                    .wave = wave.data(), .length = waveLength, .phase = c.phase, .increment = c.increment};
                WaveOscillatorRead(oscillator, values.Data(), length);
                ASSERT_TRUE(SameBits(values.Values(), expected)) << c.phase << " " << c.increment << " " << length;
                // Phases are compared as integers because some cases end in NaN, which is unequal
                // even to itself, and because -0.0 and 0.0 would otherwise pass for the same.
                ASSERT_EQ(std::bit_cast<std::uint64_t>(oscillator.phase), std::bit_cast<std::uint64_t>(phase))
                    << c.phase << " " << c.increment << " " << length;

                GuardedArray<double> wideValues(static_cast<std::size_t>(length), 8);
                WaveOscillator wideOscillator{
                    .wave = wave.data(), .length = waveLength, .phase = c.phase, .increment = c.increment};
                WaveOscillatorReadF64(wideOscillator, wideValues.Data(), length);
                // The double reader must give the float results widened, not a more precise mix,
                // so the expected values are converted from the same list.
                ASSERT_TRUE(SameBits(wideValues.Values(), std::vector<double>(expected.begin(), expected.end())))
                    << c.phase << " " << c.increment << " " << length;
                ASSERT_EQ(std::bit_cast<std::uint64_t>(wideOscillator.phase), std::bit_cast<std::uint64_t>(phase));
            }
        }
    }
}
} // namespace
