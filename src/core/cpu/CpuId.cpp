/*
 * Asks the processor through CPUID what it supports. The probes run the instruction again on each
 * call, by way of Cpuid(), and pick their bits out of the answer with Bit() or Field(); only
 * GetProcessorFlags() keeps its result. Leaf 0 gives the highest basic leaf, which is checked
 * before leaves 2 and 4 are read, while leaf 1 is read without a check.
 */
#include "core/cpu/CpuId.h"

#include <array>
#include <bit>
#include <cpuid.h>
#include <string_view>

namespace
{
constexpr uint32_t kVendorLeaf = 0;
constexpr uint32_t kFeatureLeaf = 1;
constexpr uint32_t kCacheDescriptorLeaf = 2;
constexpr uint32_t kCacheParameterLeaf = 4;
constexpr uint32_t kExtendedFeatureLeaf = 0x80000001;

// Bit positions, not masks, since Bit() shifts by them.
constexpr int kEdxTsc = 4;
constexpr int kEdxMmx = 23;
constexpr int kEdxSse = 25;
constexpr int kEdxSse2 = 26;
constexpr int kEdxHyperThreading = 28;
constexpr int kEcxSse3 = 0;
constexpr int kEcxSsse3 = 9;
constexpr int kEcxSse41 = 19;
constexpr int kEcxSse42 = 20;
constexpr int kEcxMovbe = 22;
constexpr int kEcxOsXsave = 27;
constexpr int kEcxAvx = 28;
constexpr int kExtendedEdxLongMode = 29;

constexpr uint32_t Field(uint32_t word, int lowestBit, int width)
{
    // The width must stay below 32, or the shift is undefined. Field(0x000306A9, 4, 4) shifts to
    // 0x306A and keeps 0xA.
    return (word >> lowestBit) & ((1u << width) - 1);
}

constexpr bool Bit(uint32_t word, int index)
{
    return Field(word, index, 1) != 0;
}

/// XGETBV faults unless OSXSAVE is set.
bool SystemSavesWideRegisters()
{
    // Both bits must be set, because a YMM register extends an XMM register and AVX code needs the
    // two halves preserved.
    constexpr uint32_t kXmmAndYmmState = 0b110;
    uint32_t low = 0;
    uint32_t high = 0;
    asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return (low & kXmmAndYmmState) == kXmmAndYmmState;
}
} // namespace

const ProcessorFlags& GetProcessorFlags() noexcept
{
    // The values go in by position, so their order must match the members of ProcessorFlags; a
    // swapped pair would still compile.
    static const ProcessorFlags flags{CpuHasSse(),   CpuHasSse2(),  CpuHasSse3(),
                                      CpuHasSsse3(), CpuHasSse41(), CpuHasSse42()};
    return flags;
}

CpuidRegisters Cpuid(uint32_t leaf, uint32_t subleaf) noexcept
{
    CpuidRegisters registers;
    __cpuid_count(leaf, subleaf, registers.eax, registers.ebx, registers.ecx, registers.edx);
    return registers;
}

uint32_t CpuidMaxLeaf() noexcept
{
    return Cpuid(kVendorLeaf).eax;
}

uint32_t CpuidLeaf1Ecx() noexcept
{
    return Cpuid(kFeatureLeaf).ecx;
}

uint32_t CpuidLeaf1Edx() noexcept
{
    return Cpuid(kFeatureLeaf).edx;
}

bool CpuHasTsc() noexcept
{
    return Bit(CpuidLeaf1Edx(), kEdxTsc);
}

bool CpuHasMmx() noexcept
{
    return Bit(CpuidLeaf1Edx(), kEdxMmx);
}

bool CpuHasSse() noexcept
{
    return Bit(CpuidLeaf1Edx(), kEdxSse);
}

bool CpuHasSse2() noexcept
{
    return Bit(CpuidLeaf1Edx(), kEdxSse2);
}

bool CpuHasSse3() noexcept
{
    return Bit(CpuidLeaf1Ecx(), kEcxSse3);
}

bool CpuHasSsse3() noexcept
{
    return Bit(CpuidLeaf1Ecx(), kEcxSsse3);
}

bool CpuHasSse41() noexcept
{
    return Bit(CpuidLeaf1Ecx(), kEcxSse41);
}

bool CpuHasSse42() noexcept
{
    return Bit(CpuidLeaf1Ecx(), kEcxSse42);
}

bool CpuHasMovbe() noexcept
{
    return Bit(CpuidLeaf1Ecx(), kEcxMovbe);
}

bool CpuHasAvx() noexcept
{
    const uint32_t features = CpuidLeaf1Ecx();
    // The order matters: the short circuit keeps XGETBV from running until the OSXSAVE bit has
    // been seen.
    return Bit(features, kEcxOsXsave) && Bit(features, kEcxAvx) && SystemSavesWideRegisters();
}

bool CpuHasHyperThreading() noexcept
{
    const CpuidRegisters features = Cpuid(kFeatureLeaf);
    // Bits 16 to 23 count the logical processors: 0x00100800 gives 16. The feature flag alone is
    // not enough, as it may be set with a count of 1.
    const uint32_t logicalProcessors = Field(features.ebx, 16, 8);
    return Bit(features.edx, kEdxHyperThreading) && logicalProcessors > 1;
}

bool CpuIs64Bit() noexcept
{
    return Bit(Cpuid(kExtendedFeatureLeaf).edx, kExtendedEdxLongMode);
}

bool CpuIsGenuineIntel() noexcept
{
    const CpuidRegisters registers = Cpuid(kVendorLeaf);
    // The vendor text lies in EBX, EDX, ECX in that order, four characters each with the first in
    // the lowest byte.
    const auto vendor = std::bit_cast<std::array<char, 12>>(std::array{registers.ebx, registers.edx, registers.ecx});
    return std::string_view(vendor.data(), vendor.size()) == "GenuineIntel";
}

int CpuCoresPerPackage() noexcept
{
    if (CpuidMaxLeaf() < kCacheParameterLeaf)
        return 1;
    // The field holds the count less one, so 7 means 8 and the result is never below 1.
    return static_cast<int>(Field(Cpuid(kCacheParameterLeaf).eax, 26, 6)) + 1;
}

CpuInfo CpuGetInfo() noexcept
{
    const CpuidRegisters features = Cpuid(kFeatureLeaf);
    const CpuidRegisters caches =
        CpuidMaxLeaf() >= kCacheDescriptorLeaf ? Cpuid(kCacheDescriptorLeaf) : CpuidRegisters{};
    // Family and model stay raw, with their extended parts apart: 0x000306A9 gives family 6, model
    // 0xA, extended model 3 and stepping 9.
    return {
        .family = Field(features.eax, 8, 4),
        .stepping = Field(features.eax, 0, 4),
        .model = Field(features.eax, 4, 4),
        .type = Field(features.eax, 12, 2),
        .extendedFamily = Field(features.eax, 20, 8),
        .extendedModel = Field(features.eax, 16, 4),
        .featuresEdx = features.edx,
        .cacheDescriptorsEax = caches.eax,
        .cacheDescriptorsEdx = caches.edx,
        .coresPerPackage = CpuCoresPerPackage(),
        .tsc = CpuHasTsc(),
        .mmx = CpuHasMmx(),
        .sse = CpuHasSse(),
        .sse2 = CpuHasSse2(),
        .sse3 = CpuHasSse3(),
        .ssse3 = CpuHasSsse3(),
        .sse41 = CpuHasSse41(),
        .sse42 = CpuHasSse42(),
        .movbe = CpuHasMovbe(),
        .avx = CpuHasAvx(),
        .hyperThreading = CpuHasHyperThreading(),
        .is64Bit = CpuIs64Bit(),
    };
}

uint64_t CpuReadTimeStamp() noexcept
{
    // RDTSC does not wait for earlier instructions to finish, so very short measurements blur.
    return __builtin_ia32_rdtsc();
}
