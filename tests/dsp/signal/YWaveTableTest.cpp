/*
 * Checks a wavetable in three ways: WaveOscillatorRead must give the same bits as the table's own
 * reader, a reading thread must meet whole waves while another replaces them, and Replace must
 * turn what is not finite into 0. Waves go in through Replace and come out through GetReader,
 * GetSamples or GetValue. Samples are compared by their bits where zeros and NaN matter, since ==
 * takes -0.0 for 0.0 and holds no NaN equal to itself.
 */
#include "dsp/signal/generator/YWaveTable.h"

#include "dsp/primitives/WaveOscillator.h"
#include "support/dsp/primitives/EveryLevelTest.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace
{
/// Noise with signed zeros and the extremes of float among it.
YWave UnusualWave()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    YWave wave;
    for (float& sample : wave)
        sample = value(random);
    wave[0] = -0.0f;
    wave[1] = 0.0f;
    wave[2] = std::numeric_limits<float>::max();
    wave[3] = std::numeric_limits<float>::max();
    wave[kWaveLength - 1] = std::numeric_limits<float>::lowest();
    wave[kWaveLength / 2] = -0.0f;
    return wave;
}

using YWaveTableTest = EveryLevelTest;
INSTANTIATE_AT_EVERY_LEVEL(YWaveTableTest);

TEST_P(YWaveTableTest, AnOscillatorReadsTheTableAsItsReaderDoes)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Run
    {
        double phase;
        double increment;
    };
    // Phases count in cycles and may lie outside 0 to 1. 0.999 + 0.01 passes the end of the wave
    // at the first step, and 2^49 - 2 reaches 2^49 after four steps of 0.5, which doubles of that
    // size still hold exactly.
    constexpr Run kRuns[] = {
        {0.0, 0.37 / kWaveLength}, {0.999, 0.01},       {-0.0, -1.0 / kWaveLength}, {-2.3, -0.125}, {-1e-300, 0.0},
        {0x1p49 - 2.0, 0.5},       {std::nan(""), 0.1}, {-kInfinity, 0.0}};

    YWaveTable table;
    table.Replace(UnusualWave());
    const YWaveTable::Reader reader = table.GetReader();
    for (const Run& run : kRuns)
    {
        for (const int length : {0, 1, 5, 8, 13, 4100})
        {
            std::vector<float> expected;
            double phase = run.phase;
            for (int i = 0; i < length; ++i)
            {
                expected.push_back(reader(phase));
                // Added up step by step, because run.phase + i * increment can round differently
                // and the comparison allows not one bit of difference.
                phase += run.increment;
            }
            std::vector<float> values(static_cast<std::size_t>(length));
            WaveOscillator oscillator{
                .wave = reader.GetSamples(), .length = kWaveLength, .phase = run.phase, .increment = run.increment};
            WaveOscillatorRead(oscillator, values.data(), length);
            for (int i = 0; i < length; ++i)
                ASSERT_EQ(std::bit_cast<std::uint32_t>(values[i]), std::bit_cast<std::uint32_t>(expected[i]))
                    << run.phase << " " << run.increment << " at " << i;
        }
    }
}

TEST_P(YWaveTableTest, AnOscillatorSeesOnlyFinishedWavesWhileAnotherThreadSwapsThem)
{
    YWave high;
    high.fill(1.0f);
    YWave low;
    low.fill(0.5f);
    YWaveTable table;
    // Fills the table before the editor starts, so that the loop below cannot meet contents that
    // are neither 1 nor 0.5.
    table.Replace(high);

    std::atomic<bool> isDone = false;
    std::thread editor([&] {
        for (int round = 0; round < 200; ++round)
            table.Replace(round % 2 == 0 ? low : high);
        isDone = true;
    });

    // At a whole sample the fraction is 0, so each value is one sample of one wave.
    std::vector<float> values(67);
    // Counted in the loop and checked after the join: a fatal assertion in between would return
    // while the thread is still joinable, which ends the program.
    int strangeValues = 0;
    while (!isDone)
    {
        WaveOscillator oscillator{
            .wave = table.GetReader().GetSamples(), .length = kWaveLength, .phase = 0.25, .increment = 0.0};
        WaveOscillatorRead(oscillator, values.data(), static_cast<std::int32_t>(values.size()));
        for (const float value : values)
            strangeValues += value != 1.0f && value != 0.5f ? 1 : 0;
    }
    editor.join();
    EXPECT_EQ(strangeValues, 0);
}
} // namespace

TEST(YWaveTable, TakesAFiniteWaveAsItIsAndSilencesOnlyWhatIsNotFinite)
{
    const auto table = std::make_unique<YWaveTable>();
    const auto wave = std::make_unique<YWave>(UnusualWave());
    table->Replace(*wave);
    EXPECT_TRUE(std::ranges::equal(table->GetSamples(), *wave, [](float a, float b) {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    }));

    // The guard sample follows the first, whatever that was.
    YWave& damaged = *wave;
    damaged[0] = std::numeric_limits<float>::quiet_NaN();
    damaged[5] = std::numeric_limits<float>::infinity();
    damaged[kWaveLength - 1] = -std::numeric_limits<float>::infinity();
    table->Replace(damaged);
    const YWaveView samples = table->GetSamples();
    for (const int index : {0, 5, kWaveLength - 1})
        EXPECT_EQ(samples[index], 0.0f) << index;
    EXPECT_EQ(samples[6], damaged[6]);
    // This lies three quarters of the way from the last sample to the guard. Both were silenced,
    // so the result is 0; a guard copied from the NaN before it was silenced would make it NaN.
    EXPECT_EQ(table->GetValue(1.0 - 0.25 / kWaveLength), 0.0f);
}
