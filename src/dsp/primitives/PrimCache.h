#pragma once

#include "dsp/primitives/PrimStatus.h"

#include <cstdint>

struct CpuidRegisters;

// Fills and copies that would not fit into the processor's caches write past them. The processor is asked for its
// cache sizes once, on the first such call.

/// Stores the size in bytes of the largest data cache, or 0 with kPrimCpuNotSupported (the vendor is not
/// "GenuineIntel") or kPrimUnknownCacheSize.
PrimStatus PrimGetMaxCacheSize(std::int32_t* size) noexcept;

/// The size in bytes of the largest cache of 512 KiB or more that the descriptors of CPUID leaf 2 name, or 0.
std::int32_t PrimLeaf2CacheSize() noexcept;

namespace prim
{
struct CacheInfo
{
    PrimStatus status = kPrimCpuNotSupported; ///< of PrimGetMaxCacheSize()
    std::int32_t largestBytes = 0;            ///< of PrimGetMaxCacheSize()
    std::int32_t leaf2Bytes = 0;              ///< of PrimLeaf2CacheSize()
    std::int32_t cores = 1;                   ///< that share the cache
};

const CacheInfo& GetCacheInfo() noexcept;

/// Reads the cache sizes from the CPUID leaves of a "GenuineIntel" processor.
CacheInfo ReadCacheInfo(CpuidRegisters (*cpuid)(std::uint32_t leaf, std::uint32_t subleaf), int cores) noexcept;

/// Has the primitives assume other caches, so that their streaming paths can be run on any machine. The record must
/// live until null is passed, which brings back the real ones. Must not race with a primitive.
void AssumeCacheInfo(const CacheInfo* info) noexcept;
} // namespace prim
