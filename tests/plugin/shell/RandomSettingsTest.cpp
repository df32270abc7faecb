#include "ProductTest.h"

#include "EveryProduct.h"
#include "core/random/YRandomGenerator.h"
#include "support/TestSignals.h"

#include <cmath>
#include <random>

namespace
{
using RandomSettings = ProductTest;

// Kept small for every run: with every parameter drawn, the modulators make some products slow. The fuzz target
// ProductSettings draws on for as long as it is given.
constexpr double kRates[] = {22050.0, 32000.0, 44100.0, 192000.0};
constexpr int kDraws = 2;
constexpr int kBlocks = 2;

bool IsFinite(std::span<const float> samples)
{
    return std::ranges::all_of(samples, [](float sample) { return std::isfinite(sample); });
}

// Every parameter drawn at once: a test that draws only one setting a rate misses the combinations that overflow.
TEST_F(RandomSettings, KeepEveryProductFiniteAtEveryRate)
{
    YRandomGenerator::Seed(11);
    const sound::Signal input = sound::Noise(ProductRig::kBlockLength, 0.5f);
    sound::Signal output(input.size());
    for (const YProductTraits* traits : kEveryProduct)
    {
        ProductRig product(*traits);
        for (const double rate : kRates)
        {
            product->SetSampleRate(rate);
            product->InitProcessing();
            for (int draw = 0; draw < kDraws; ++draw)
            {
                std::mt19937 random(static_cast<unsigned>(rate) + draw);
                for (int index = 0; index < product->GetParameterCount(); ++index)
                    product->SetParameter(index, random() % 1001 / 1000.0);
                bool finite = true;
                for (int block = 0; block < kBlocks; ++block)
                {
                    product.ProcessBlock(input, output);
                    finite = finite && IsFinite(output);
                }
                EXPECT_TRUE(finite) << traits->name << " at " << rate << " Hz, draw " << draw;
            }
        }
    }
}
} // namespace
