/*
 * Chooses which processor level the primitives run at and answers queries about the processor.
 * PrimSelectCpuLevel() turns the feature mask into a level, while PrimForceCpuLevel() looks one up
 * by code without asking the processor. Both write the shared PrimCpuLevel, and the later call
 * wins.
 */
#include "dsp/primitives/PrimCpuLevel.h"

#include "core/cpu/CpuId.h"

#include <cstring>

namespace
{
constexpr std::int32_t kFeatureLeaf = 1;

std::uint64_t ReadFeatureMask()
{
    const CpuidRegisters leaf = Cpuid(kFeatureLeaf);
    const auto feature = [](std::uint32_t word, int bit, PrimCpuFeature flag) {
        return (word >> bit & 1) != 0 ? std::uint64_t{flag} : 0;
    };
    // AVX needs two flags: the processor's own bit, and the answer of CpuHasAvx(), tested at bit
    // 0.
    return feature(leaf.edx, 23, kPrimFeatureMmx) | feature(leaf.edx, 25, kPrimFeatureSse) |
           feature(leaf.edx, 26, kPrimFeatureSse2) | feature(leaf.ecx, 0, kPrimFeatureSse3) |
           feature(leaf.ecx, 9, kPrimFeatureSsse3) | feature(leaf.ecx, 22, kPrimFeatureMovbe) |
           feature(leaf.ecx, 19, kPrimFeatureSse41) | feature(leaf.ecx, 20, kPrimFeatureSse42) |
           feature(leaf.ecx, 28, kPrimFeatureAvx) | feature(leaf.ecx, 25, kPrimFeatureAes) |
           feature(leaf.ecx, 1, kPrimFeatureClmul) | feature(CpuHasAvx(), 0, kPrimFeatureAvxState);
}
} // namespace

constinit std::int32_t PrimCpuLevel = 0;

PrimStatus PrimSelectCpuLevel() noexcept
{
    std::uint64_t mask = 0;
    PrimComputeFeatureMask(&mask);
    PrimCpuLevel = PrimLevelOfFeatures(mask);
    return CpuIsGenuineIntel() ? kPrimOk : kPrimOtherVendor;
}

PrimStatus PrimForceCpuLevel(std::int32_t code) noexcept
{
    struct CodeLevel
    {
        std::int32_t code;
        std::int32_t level;
    };
    // A table, since the codes do not rise with the level: 35 means level 3 but 36 level 2. A code
    // that is not listed leaves the level as it was.
    static constexpr CodeLevel kCodes[] = {{-1, 0}, {0, 0},  {96, 0}, {32, 1}, {66, 1}, {33, 2}, {34, 2}, {36, 2},
                                           {67, 2}, {35, 3}, {37, 3}, {38, 3}, {68, 3}, {69, 3}, {70, 4}};
    for (const CodeLevel& known : kCodes)
    {
        if (known.code == code)
        {
            PrimCpuLevel = known.level;
            return kPrimOk;
        }
    }
    return kPrimUnknownCpuCode;
}

std::int32_t PrimLevelOfFeatures(std::uint64_t mask) noexcept
{
    // Each entry names only what its level adds, so a mask with SSE4.1 alone gives level 3.
    constexpr std::uint64_t kNeededByLevel[kPrimLevelCount] = {
        0, kPrimFeatureSse3, kPrimFeatureSsse3, kPrimFeatureSse41, kPrimFeatureAvx | kPrimFeatureAvxState};
    std::int32_t level = kPrimLevelCount - 1;
    // Ends at level 0 at the latest, which needs nothing. A mask of 24, SSE3 and SSSE3, fails at 4
    // (768) and 3 (64) and stops at 2 (16).
    while ((mask & kNeededByLevel[level]) != kNeededByLevel[level])
    {
        --level;
    }
    return level;
}

bool PrimComputeFeatureMask(std::uint64_t* mask) noexcept
{
    static const std::uint64_t features = ReadFeatureMask();
    *mask = features;
    return CpuidAvailable();
}

PrimStatus PrimGetCpuFeatures(std::uint64_t* mask, std::uint32_t* regs) noexcept
{
    if (mask == nullptr)
    {
        return kPrimNullPointer;
    }
    // Must be tested before the mask is stored, which overwrites the eight bytes.
    const bool callerNamesLeaf = std::memcmp(mask, "CPULEAFQ", sizeof *mask) == 0;
    PrimComputeFeatureMask(mask);
    if (regs != nullptr && callerNamesLeaf)
    {
        // `regs` is input and output here: both values are read before the call replaces them.
        PrimCpuid(regs, static_cast<std::int32_t>(regs[0]), static_cast<std::int32_t>(regs[2]));
    }
    else if (regs != nullptr)
    {
        PrimCpuid(regs, kFeatureLeaf, 0);
    }
    return kPrimOk;
}

void PrimCpuid(std::uint32_t* regs, std::int32_t leaf, std::int32_t subleaf) noexcept
{
    const CpuidRegisters answer = Cpuid(static_cast<std::uint32_t>(leaf), static_cast<std::uint32_t>(subleaf));
    regs[0] = answer.eax;
    regs[1] = answer.ebx;
    regs[2] = answer.ecx;
    regs[3] = answer.edx;
}
