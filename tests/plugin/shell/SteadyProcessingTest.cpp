/*
 * Plays noise through each product and expects twenty blocks in a row to allocate nothing.
 */
#include "ProductTest.h"

#include "EveryProduct.h"
#include "core/random/YRandomGenerator.h"
#include "support/Allocations.h"

namespace
{
using SteadyProcessing = ProductTest;

TEST_F(SteadyProcessing, AllocatesNothingInAnyProduct)
{
    YRandomGenerator::Seed(3);
    const sound::Signal input = sound::Noise(ProductRig::kBlockLength, 0.5f);
    sound::Signal output(input.size());
    for (const YProductTraits* traits : kEveryProduct)
    {
        ProductRig product(*traits);
        for (const char* settings : {"default", "random"})
        {
            // Runs outside the check, so a first block under new settings may still allocate.
            product.ProcessBlock(input, output);
            EXPECT_TRUE(DoesNotAllocate([&] {
                for (int block = 0; block < 20; ++block)
                    product.ProcessBlock(input, output);
            })) << traits->name
                << " with " << settings << " settings";
            // The first pass ends here, so the second runs with random settings.
            product->GetRandomizer().GenerateRandomSettings(1.0);
        }
    }
}
} // namespace
