/*
 * Reading a wave at warped places is checked against plain scalar models and against the results
 * of CPU level 0. A warp multiplies a stored logarithm by an exponent, takes the exponential as a
 * power between 0 and 1 and reads the wave there by linear mixing; an output it cannot be sure of
 * is NaN. Reading at given places and stretching a wave linearly are tested separately, each with
 * a model written out in its test.
 */
#include "dsp/primitives/WaveWarp.h"

#include "support/dsp/primitives/EveryLevelTest.h"
#include "support/dsp/primitives/GuardedArray.h"

#include <cmath>
#include <limits>
#include <random>

namespace
{
// It must stay a power of two, because the model of reading at places wraps an index by masking
// with kWaveLength - 1.
constexpr int kWaveLength = 8192;

/// What the warp gives, where it is sure, from a power that the library works out.
float ReadModel(const std::vector<float>& wave, double power, bool falling)
{
    // A power from 0 to 1 spans the samples 0 to 8191, from the far end when falling. A power of
    // 0.5 gives place 4095.5, the even mix of samples 4095 and 4096; a power of 1 gives 8191 with
    // a fraction of 0, and the modulo keeps the unused neighbour inside the wave.
    const double place = (falling ? 1.0 - power : power) * (kWaveLength - 1);
    const double whole = std::floor(place);
    const auto index = static_cast<int>(whole);
    const double fraction = place - whole;
    const double before = wave[index];
    const double after = wave[(index + 1) % kWaveLength];
    return static_cast<float>((1.0 - fraction) * before + fraction * after);
}

/// Noise of every size and sign, with flat stretches, signed zeros and values that are no numbers.
std::vector<float> UnusualWave()
{
    std::mt19937 random(9);
    std::uniform_real_distribution<float> exponent(-30.0f, 30.0f);
    std::vector<float> wave(kWaveLength);
    for (float& sample : wave)
        sample = std::copysign(std::exp2(exponent(random)), exponent(random));
    std::fill_n(wave.begin() + 100, 50, 0.5f);
    wave[3] = -0.0f;
    wave[2000] = std::numeric_limits<float>::infinity();
    wave[5000] = std::numeric_limits<float>::quiet_NaN();
    return wave;
}

/// Times from 0 to 1 as a full skew reads them, then extremes.
std::vector<double> Logarithms(bool falling)
{
    std::vector<double> logarithms;
    for (int index = 0; index < kWaveLength; ++index)
    {
        const double time = index / (kWaveLength - 1.0);
        // Time 0 on a rising map and time 1 on a falling one give the logarithm of zero,
        // -infinity, so the regular part of the list already holds an entry that no finite power
        // can stand for.
        logarithms.push_back(std::log(falling ? 1.0 - time : time));
    }
    logarithms.insert(logarithms.end(), {0.0, -0.0, -1e-300, -std::numeric_limits<double>::infinity(),
                                         std::numeric_limits<double>::quiet_NaN(), 1e-3, -1e300});
    return logarithms;
}

using WaveWarpTest = EveryLevelTest;
INSTANTIATE_AT_EVERY_LEVEL(WaveWarpTest);

TEST_P(WaveWarpTest, ReadsAnyPlaceAsTheModelDoes)
{
    const std::vector<float> wave = UnusualWave();
    std::mt19937 random(3);
    std::uniform_real_distribution<double> place(-3.0 * kWaveLength, 3.0 * kWaveLength);
    std::vector<double> places = {0.0,
                                  -0.0,
                                  8191.0,
                                  8191.5,
                                  8192.0,
                                  -0.5,
                                  -1e-300,
                                  1e300,
                                  0x1p62,
                                  -0x1p62,
                                  0x1p61 + 0.5,
                                  std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    for (int i = 0; i < 1000; ++i)
        places.push_back(place(random));

    std::vector<double> expected;
    for (const double at : places)
    {
        constexpr double kLimit = 0x1p62;
        double whole = 0.0;
        double fraction = 0.0;
        // NaN fails this comparison as infinities and huge places do, so they all read sample 0
        // with a fraction of 0. The limit also keeps the conversion to a 64-bit integer below in
        // range.
        if (std::abs(at) < kLimit)
        {
            whole = std::floor(at);
            fraction = at - whole;
        }
        // Masking wraps negative places the right way round: -0.5 has the floor -1, which becomes
        // 8191, and mixes the last sample evenly with the first. For -1e-300 the fraction rounds
        // to exactly 1, so the whole weight falls on sample 0.
        const auto index = static_cast<std::int64_t>(whole) & (kWaveLength - 1);
        expected.push_back((1.0 - fraction) * wave[index] + fraction * wave[(index + 1) % kWaveLength]);
    }
    for (const std::size_t length : {places.size(), std::size_t{0}, std::size_t{1}, std::size_t{7}})
    {
        GuardedArray<double> values(length, 8);
        WaveReadAtPlaces(wave.data(), kWaveLength, places.data(), values.Data(), static_cast<std::int32_t>(length));
        ASSERT_TRUE(SameBits(values.Values(), std::vector<double>(expected.begin(), expected.begin() + length)));
    }
}

TEST_P(WaveWarpTest, ReadsWhatThePowerGivesAndTheSameBitsAtEveryLevel)
{
    const std::vector<float> smooth = [] {
        std::vector<float> wave(kWaveLength);
        for (int index = 0; index < kWaveLength; ++index)
            wave[index] = static_cast<float>(std::sin(6.283185307179586 * index / kWaveLength));
        return wave;
    }();
    for (const std::vector<float>& wave : {smooth, UnusualWave()})
    {
        for (const bool falling : {false, true})
        {
            const std::vector<double> logarithms = Logarithms(falling);
            for (const double exponent : {1.0, 1.0000001, 2.5, 10.0, 1e3, 1e6})
            {
                const WaveWarp warp{.wave = wave.data(),
                                    .length = kWaveLength,
                                    .logarithms = logarithms.data(),
                                    .exponent = exponent,
                                    .falling = falling};
                const auto length = static_cast<std::int32_t>(logarithms.size());
                GuardedArray<float> values(logarithms.size(), 4);
                WaveWarpRead(warp, values.Data(), length);
                std::vector<float> reference(logarithms.size());
                {
                    // The level is lowered only inside this block, after the tested values have
                    // been computed, and returns to the tested one when the block ends.
                    const ScopedCpuLevel level(0);
                    WaveWarpRead(warp, reference.data(), length);
                }
                ASSERT_TRUE(SameBits(values.Values(), reference)) << exponent << " " << falling;

                int sure = 0;
                for (std::size_t i = 0; i < logarithms.size(); ++i)
                {
                    // NaN marks an output that is not sure, so there is nothing to compare with
                    // the model; one read from the NaN in the unusual wave is skipped too. The
                    // comparison with level 0 above has already covered these.
                    if (std::isnan(reference[i]))
                        continue;
                    ++sure;
                    const double y = exponent * logarithms[i];
                    // A sure output is allowed only for a product in this range. The entries
                    // -infinity, 1e-3 and -1e300 fall outside it with each exponent tried, so they
                    // must have come out as NaN.
                    ASSERT_TRUE(y >= -700.0 && y <= 0.0) << i;
                    ASSERT_EQ(reference[i], ReadModel(wave, std::exp(y), falling)) << i << " " << exponent;
                }
                // Nearly every output of a smooth wave is sure, unless the places crowd at whole samples: all of them
                // with an exponent of 1, and with a steep falling map those where the power vanishes beside 1.
                if (wave == smooth && exponent > 1.0 && exponent < 5.0)
                {
                    // Each run has 8192 regular times and 7 extremes, so at least 8093 of 8199
                    // outputs must be sure. Without this bound a warp that answered NaN throughout
                    // would pass.
                    EXPECT_GT(sure, kWaveLength - 100) << exponent << " " << falling;
                }
            }
        }
    }
}

TEST_P(WaveWarpTest, StretchesAsTheStandardLerpMixesEverySign)
{
    // Values of both signs and zeros of both signs side by side, so that every case of the mix is met.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    std::vector<float> wave(4096);
    for (float& sample : wave)
        sample = value(random);
    std::fill_n(wave.begin() + 10, 5, 0.0f);
    wave[12] = -0.0f;
    wave[13] = 0.5f;
    wave[14] = -0.0f;
    for (const std::int32_t outputs : {2, 3, 7, 4096, 4095, 6000, 8190})
    {
        for (const std::int32_t inputs : {2, 5, 4096})
        {
            GuardedArray<float> stretched(static_cast<std::size_t>(outputs), 4);
            WaveStretchLinear(wave.data(), inputs, stretched.Data(), outputs);
            std::vector<float> model(static_cast<std::size_t>(outputs));
            // Both ends are mapped onto each other, so there must be at least two outputs to avoid
            // a division by zero. With 5 inputs and 3 outputs the step is 2 and the places are 0,
            // 2 and 4.
            const double step = static_cast<double>(inputs - 1) / static_cast<double>(outputs - 1);
            for (std::int32_t i = 0; i + 1 < outputs; ++i)
            {
                const double position = i * step;
                const auto left = static_cast<std::size_t>(position);
                model[static_cast<std::size_t>(i)] =
                    static_cast<float>(std::lerp(static_cast<double>(wave[left]), static_cast<double>(wave[left + 1]),
                                                 position - static_cast<double>(left)));
            }
            // The last output is copied, not mixed: its place is the last input, whose right
            // neighbour lies outside the source, and past the end of the vector when all 4096
            // samples are used.
            model.back() = wave[static_cast<std::size_t>(inputs) - 1];
            ASSERT_TRUE(SameBits(stretched.Values(), model)) << inputs << " onto " << outputs;
        }
    }
}

TEST_P(WaveWarpTest, WritesNothingPastShortRuns)
{
    const std::vector<float> wave(kWaveLength, 0.25f);
    const std::vector<double> logarithms = Logarithms(false);
    for (std::int32_t length = 0; length <= 9; ++length)
    {
        GuardedArray<float> values(static_cast<std::size_t>(length), 4);
        // From index 4000 on, an exponent of 2 gives places such as 4000 * 4000 / 8191 = 1953.36,
        // well between whole samples, so these outputs are sure. In a constant wave each of them
        // must then be exactly 0.25, and a NaN would fail.
        WaveWarpRead({.wave = wave.data(), .length = kWaveLength, .logarithms = &logarithms[4000], .exponent = 2.0},
                     values.Data(), length);
        for (const float value : values.Values())
            EXPECT_EQ(value, 0.25f);
    }
}
} // namespace
