/*
 * Warps each source wave by the fast routine and by the reference one, with the same signed
 * amount, and demands the same bits in every sample. The sources come from a few shape tables and
 * from waves filled here, and the amounts reach from the smallest positive double to infinity. The
 * parameterized fixture repeats the check at each level it is instantiated for.
 */
#include "dsp/signal/generator/FullSkew.h"
#include "dsp/signal/generator/ShapeTables.h"

#include "support/dsp/primitives/EveryLevelTest.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace
{
struct Waves
{
    YWave source{};
    YWave fast{};
    YWave reference{};
};

/// The index of the first sample whose bits differ, or -1.
int FindDifference(const YWave& first, const YWave& second)
{
    for (int index = 0; index < kWaveLength; ++index)
    {
        // Comparing bits lets a NaN match the same NaN, which == would refuse, and tells -0.0 from
        // 0.0, which == would not.
        if (std::bit_cast<std::uint32_t>(first[index]) != std::bit_cast<std::uint32_t>(second[index]))
            return index;
    }
    return -1;
}

/// Sources that test the bounds: smooth, steep, flat, of every size and sign, and with values that are no numbers.
std::vector<YWave> MakeSources()
{
    std::vector<YWave> sources;
    for (const int shape : {5, 11, 12, 14})
    {
        const YWaveView table = GetShapeTable(shape);
        sources.emplace_back();
        std::copy(table.begin(), table.end(), sources.back().begin());
    }

    std::mt19937 random(5);
    std::uniform_real_distribution<float> exponent(-40.0f, 40.0f);
    YWave& sizes = sources.emplace_back();
    // One draw sets the size, from 2^-40 to 2^40, and the other lends only its sign.
    for (float& value : sizes)
        value = std::copysign(std::exp2(exponent(random)), exponent(random));

    YWave& unusual = sources.emplace_back();
    unusual.fill(0.25f);
    unusual[0] = NAN;
    unusual[1] = INFINITY;
    unusual[4000] = -INFINITY;
    // The smallest positive float, a subnormal, in the last sample of the wave.
    unusual[8191] = 0x1p-149f;
    return sources;
}
} // namespace

using FullSkewTest = EveryLevelTest;
INSTANTIATE_AT_EVERY_LEVEL(FullSkewTest);

TEST_P(FullSkewTest, GivesTheBitsOfAPowerForEverySample)
{
    std::vector<double> amounts = {1e-12, 1e-4, 0.5, 1.0, 1.5, 3.0, 1e9, INFINITY, std::nextafter(0.0, 1.0)};
    for (int step = 1; step < 50; ++step)
        amounts.push_back(step / 49.0 + 1e-3 * std::sin(step));

    const auto waves = std::make_unique<Waves>();
    for (const YWave& source : MakeSources())
    {
        waves->source = source;
        for (const double amount : amounts)
        {
            for (const double signedAmount : {amount, -amount})
            {
                WarpFullSkew(waves->fast, waves->source, signedAmount);
                WarpFullSkewReference(waves->reference, waves->source, signedAmount);
                const int difference = FindDifference(waves->fast, waves->reference);
                // The message is evaluated only on failure, when the difference is a real index
                // and not -1.
                ASSERT_EQ(difference, -1) << "amount " << signedAmount << ": " << waves->fast[difference]
                                          << " instead of " << waves->reference[difference];
            }
        }
    }
}
