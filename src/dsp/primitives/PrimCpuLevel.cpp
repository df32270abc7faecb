#include "dsp/primitives/PrimCpuLevel.h"

#include <cpuid.h>

constinit std::int32_t PrimCpuLevel = 0;

PrimStatus PrimForceCpuLevel(std::int32_t code) noexcept
{
    struct CodeLevel
    {
        std::int32_t code;
        std::int32_t level;
    };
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
    constexpr std::uint64_t kNeededByLevel[kPrimLevelCount] = {
        0, kPrimFeatureSse3, kPrimFeatureSsse3, kPrimFeatureSse41, kPrimFeatureAvx | kPrimFeatureAvxState};
    std::int32_t level = kPrimLevelCount - 1;
    while ((mask & kNeededByLevel[level]) != kNeededByLevel[level])
    {
        --level;
    }
    return level;
}

void PrimCpuid(std::uint32_t* regs, std::int32_t leaf, std::int32_t subleaf) noexcept
{
    __cpuid_count(leaf, subleaf, regs[0], regs[1], regs[2], regs[3]);
}
