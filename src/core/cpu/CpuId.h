#pragma once

#include <cstdint>

/// The answer of the CPUID instruction.
struct CpuidRegisters
{
    uint32_t eax = 0;
    uint32_t ebx = 0;
    uint32_t ecx = 0;
    uint32_t edx = 0;
};

/// Everything the probes below can tell, in one record.
struct CpuInfo
{
    uint32_t family = 0;
    uint32_t stepping = 0;
    uint32_t model = 0;
    uint32_t type = 0;
    uint32_t extendedFamily = 0;
    uint32_t extendedModel = 0;
    uint32_t featuresEdx = 0;         ///< EDX of leaf 1
    uint32_t cacheDescriptorsEax = 0; ///< EAX of leaf 2, or 0 without that leaf
    uint32_t cacheDescriptorsEdx = 0; ///< EDX of leaf 2, or 0 without that leaf
    int coresPerPackage = 1;
    bool tsc = false;
    bool mmx = false;
    bool sse = false;
    bool sse2 = false;
    bool sse3 = false;
    bool ssse3 = false;
    bool sse41 = false;
    bool sse42 = false;
    bool movbe = false;
    bool avx = false;
    bool hyperThreading = false;
    bool is64Bit = false;
};

/// The instruction sets that the signal-processing code chooses between.
struct ProcessorFlags
{
    bool sse = false;
    bool sse2 = false;
    bool sse3 = false;
    bool ssse3 = false;
    bool sse41 = false;
    bool sse42 = false;
};

/// Probed on the first call and remembered, so this is the one to use on the audio thread.
/// Every other function here runs CPUID, which costs microseconds in a virtual machine.
const ProcessorFlags& GetProcessorFlags() noexcept;

CpuidRegisters Cpuid(uint32_t leaf, uint32_t subleaf = 0) noexcept;

/// Every x86-64 processor has the instruction.
constexpr bool CpuidAvailable() noexcept
{
    return true;
}

/// The highest basic leaf.
uint32_t CpuidMaxLeaf() noexcept;
uint32_t CpuidLeaf1Ecx() noexcept;
uint32_t CpuidLeaf1Edx() noexcept;

bool CpuHasTsc() noexcept;
bool CpuHasMmx() noexcept;
bool CpuHasSse() noexcept;
bool CpuHasSse2() noexcept;
bool CpuHasSse3() noexcept;
bool CpuHasSsse3() noexcept;
bool CpuHasSse41() noexcept;
bool CpuHasSse42() noexcept;
bool CpuHasMovbe() noexcept;

/// True only if the operating system also saves the wide registers.
bool CpuHasAvx() noexcept;

/// True if the package has more than one logical processor.
bool CpuHasHyperThreading() noexcept;
bool CpuIs64Bit() noexcept;
bool CpuIsGenuineIntel() noexcept;
int CpuCoresPerPackage() noexcept;

CpuInfo CpuGetInfo() noexcept;
uint64_t CpuReadTimeStamp() noexcept;
