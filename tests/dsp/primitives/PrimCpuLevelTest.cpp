#include "dsp/primitives/PrimCpuLevel.h"

#include "core/cpu/CpuId.h"
#include "support/dsp/primitives/EveryLevelTest.h"

#include <cstring>

TEST(PrimCpuLevelTest, TheHighestFeatureDecides)
{
    EXPECT_EQ(PrimLevelOfFeatures(kPrimFeatureSse | kPrimFeatureSse2), 0);
    EXPECT_EQ(PrimLevelOfFeatures(kPrimFeatureSse3), 1);
    EXPECT_EQ(PrimLevelOfFeatures(kPrimFeatureSsse3 | kPrimFeatureMovbe), 2);
    EXPECT_EQ(PrimLevelOfFeatures(kPrimFeatureSse41), 3);
    EXPECT_EQ(PrimLevelOfFeatures(kPrimFeatureSse41 | kPrimFeatureAvx), 3);
    EXPECT_EQ(PrimLevelOfFeatures(kPrimFeatureAvx | kPrimFeatureAvxState), 4);
}

TEST(PrimCpuLevelTest, SelectsWhatThisProcessorRunsWhateverItsVendor)
{
    const ScopedCpuLevel restore(0);
    EXPECT_EQ(PrimSelectCpuLevel(), CpuIsGenuineIntel() ? kPrimOk : kPrimOtherVendor);
    EXPECT_EQ(PrimCpuLevel, EveryLevelTest::HighestLevel());
}

TEST(PrimCpuLevelTest, ForcesKnownCodesOnly)
{
    for (int level = 0; level < kPrimLevelCount; ++level)
    {
        const ScopedCpuLevel forced(level);
        EXPECT_EQ(PrimCpuLevel, level);
    }
    const ScopedCpuLevel restore(0);
    EXPECT_EQ(PrimForceCpuLevel(36), kPrimOk);
    EXPECT_EQ(PrimForceCpuLevel(71), kPrimUnknownCpuCode);
    EXPECT_EQ(PrimCpuLevel, 2);
}

TEST(PrimCpuLevelTest, TheFeatureQueryReadsTheLeafThatItIsAskedFor)
{
    std::uint32_t regs[4] = {};
    EXPECT_EQ(PrimGetCpuFeatures(nullptr, regs), kPrimNullPointer);

    std::uint64_t mask = 0;
    EXPECT_EQ(PrimGetCpuFeatures(&mask, regs), kPrimOk);
    EXPECT_EQ(regs[0], Cpuid(1).eax);
    EXPECT_EQ(mask & 7, 7u);
    EXPECT_EQ(mask >> 12, 0u);

    std::uint64_t request = 0;
    std::memcpy(&request, "CPULEAFQ", sizeof request);
    regs[0] = 0;
    EXPECT_EQ(PrimGetCpuFeatures(&request, regs), kPrimOk);
    EXPECT_EQ(regs[0], CpuidMaxLeaf());
    EXPECT_EQ(request, mask);
}
