#pragma once

#include "dsp/primitives/PrimStatus.h"

#include <cstdint>

/// Every primitive exists once for each processor level: 0 plain x86-64, 1 SSE3, 2 SSSE3, 3 SSE4.1, 4 AVX.
inline constexpr std::int32_t kPrimLevelCount = 5;

/// The level whose code the entries run; 0 until PrimSelectCpuLevel() is called. Only the two functions below write
/// it, and they must not race with a primitive.
extern std::int32_t PrimCpuLevel;

/// Stores the highest level that the processor and the operating system support. Called once, at library start.
/// The level is stored whether the result is kPrimOk or kPrimOtherVendor.
PrimStatus PrimSelectCpuLevel() noexcept;

/// Stores the level of a processor code, supported or not. An unknown code gives kPrimUnknownCpuCode.
PrimStatus PrimForceCpuLevel(std::int32_t code) noexcept;

/// A code of PrimForceCpuLevel() for each level.
inline constexpr std::int32_t kPrimCpuCodeOfLevel[kPrimLevelCount] = {0, 32, 33, 35, 70};

/// The bits of the feature mask.
enum PrimCpuFeature : std::uint64_t
{
    kPrimFeatureMmx = 1 << 0,
    kPrimFeatureSse = 1 << 1,
    kPrimFeatureSse2 = 1 << 2,
    kPrimFeatureSse3 = 1 << 3,
    kPrimFeatureSsse3 = 1 << 4,
    kPrimFeatureMovbe = 1 << 5,
    kPrimFeatureSse41 = 1 << 6,
    kPrimFeatureSse42 = 1 << 7,
    kPrimFeatureAvx = 1 << 8,
    kPrimFeatureAvxState = 1 << 9, ///< the operating system saves the AVX registers
    kPrimFeatureAes = 1 << 10,
    kPrimFeatureClmul = 1 << 11,
};

/// The highest level that a processor with these features can run.
std::int32_t PrimLevelOfFeatures(std::uint64_t mask) noexcept;

/// Stores the feature mask, which is read from the processor once. Always succeeds on x86-64.
bool PrimComputeFeatureMask(std::uint64_t* mask) noexcept;

/// Stores the feature mask and, unless `regs` is null, EAX, EBX, ECX and EDX of CPUID leaf 1. If the eight bytes at
/// `mask` spell "CPULEAFQ" on entry, the leaf is `regs[0]` and the sub-leaf `regs[2]` instead.
PrimStatus PrimGetCpuFeatures(std::uint64_t* mask, std::uint32_t* regs) noexcept;

/// Runs CPUID and stores EAX, EBX, ECX and EDX in `regs[0..3]`.
void PrimCpuid(std::uint32_t* regs, std::int32_t leaf, std::int32_t subleaf) noexcept;
