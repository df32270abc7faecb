/*
 * Finds the largest data or unified cache through CPUID and keeps the answer for the queries at
 * the end. ReadCacheInfo() takes the CPUID function as a parameter and combines two sources: the
 * descriptor bytes of leaf 2 and the cache list of leaf 4. GetCacheInfo() runs it once, and only
 * on a "GenuineIntel" processor, unless a record set by AssumeCacheInfo() stands in for the
 * result. Both public queries read their answer from that one record.
 */
#include "dsp/primitives/PrimCache.h"

#include "core/cpu/CpuId.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace prim
{
namespace
{
using CpuidFunction = CpuidRegisters (*)(std::uint32_t leaf, std::uint32_t subleaf);

constexpr std::uint32_t kDescriptorLeaf = 2;
constexpr std::uint32_t kCacheParameterLeaf = 4;
constexpr std::int32_t kKiB = 1024;
constexpr std::int32_t kMiB = 1024 * kKiB;
constexpr std::int32_t kSmallestLeaf2Size = 512 * kKiB;

struct DescribedSize
{
    std::int32_t bytes;
    std::string_view descriptors;
};

/// The descriptor bytes of second- and third-level caches, largest first.
constexpr DescribedSize kCacheDescriptorTable[] = {
    {24 * kMiB, "\xEC"},
    {18 * kMiB, "\xEB"},
    {16 * kMiB, "\x4D"},
    {12 * kMiB, "\xEA\x4C"},
    {8 * kMiB, "\xE4\xDE\x4B\x47"},
    {6 * kMiB, "\x4E\x4A"},
    {4 * kMiB, "\xE3\xDD\xD8\x49\x29\x46"},
    {3 * kMiB, "\x48"},
    {2 * kMiB, "\xE2\xDC\xD7\xD2\x25\x7D\x85\x45"},
    {1 * kMiB, "\xD6\xD1\x23\x87\x7C\x78\x84\x44"},
    {512 * kKiB, "\xD0\x22\x7B\x80\x86\x3E\x7F\x83\x43"},
    {384 * kKiB, "\x3D"},
    {256 * kKiB, "\x21\x7A\x3C\x7E\x82\x42"},
    {192 * kKiB, "\x3A"},
    {128 * kKiB, "\x79\x39\x3B\x41"},
};

constinit const CacheInfo* assumedCaches = nullptr;

// Takes `bitCount` bits from `firstBit` up; `bitCount` must stay below 32, or the shift that
// builds the mask is undefined.
constexpr std::uint32_t Field(std::uint32_t word, int firstBit, int bitCount)
{
    return (word >> firstBit) & ((1u << bitCount) - 1);
}

std::int32_t LargestDescribedCache(CpuidRegisters leaf)
{
    // The lowest byte is no descriptor: it tells how often the leaf must be read.
    if (Field(leaf.eax, 0, 8) != 1)
    {
        return 0;
    }
    // The count byte is cleared so that it cannot be looked up as a descriptor.
    std::uint32_t words[] = {leaf.eax & ~0xFFu, leaf.ebx, leaf.ecx, leaf.edx};
    // A register with bit 31 set holds no valid descriptors, so all four of its bytes are dropped.
    const auto isReserved = [](std::uint32_t word) { return Field(word, 31, 1) != 0; };
    std::ranges::replace_if(words, isReserved, 0u);

    const std::string_view reported(reinterpret_cast<const char*>(words), sizeof words);
    // The table runs from the largest size down, so the first match is the answer; a new entry
    // must keep that order.
    for (const DescribedSize& size : kCacheDescriptorTable)
    {
        if (reported.find_first_of(size.descriptors) != std::string_view::npos)
        {
            return size.bytes;
        }
    }
    return 0;
}

std::int32_t LargestEnumeratedCache(CpuidFunction cpuid)
{
    constexpr std::uint32_t kMaxCaches = 32;
    constexpr std::uint32_t kNoMoreCaches = 0;
    constexpr std::uint32_t kInstructionCache = 2;

    // 64 bits, because a cache of 4 GiB would wrap to 0 in 32.
    std::uint64_t largest = 0;
    for (std::uint32_t index = 0; index < kMaxCaches; ++index)
    {
        const CpuidRegisters cache = cpuid(kCacheParameterLeaf, index);
        const std::uint32_t type = Field(cache.eax, 0, 5);
        if (type == kNoMoreCaches)
        {
            break;
        }
        if (type != kInstructionCache)
        {
            // The fields hold each value less one: 7 for the ways, 0 for the partitions, 63 for
            // the line and 63 for the sets give 8 x 1 x 64 x 64 = 32768 bytes.
            const std::uint64_t ways = Field(cache.ebx, 22, 10) + 1;
            const std::uint64_t partitions = Field(cache.ebx, 12, 10) + 1;
            const std::uint64_t lineBytes = Field(cache.ebx, 0, 12) + 1;
            const std::uint64_t sets = std::uint64_t{cache.ecx} + 1;
            largest = std::max(largest, ways * partitions * lineBytes * sets);
        }
    }
    return static_cast<std::int32_t>(std::min<std::uint64_t>(largest, std::numeric_limits<std::int32_t>::max()));
}
} // namespace

CacheInfo ReadCacheInfo(CpuidFunction cpuid, int cores) noexcept
{
    const std::uint32_t maxLeaf = cpuid(0, 0).eax;
    if (maxLeaf < kDescriptorLeaf)
    {
        return {};
    }
    const std::int32_t described = LargestDescribedCache(cpuid(kDescriptorLeaf, 0));
    // Leaf 4 decides wherever it exists, even if it lists nothing. With leaf 2 alone, the
    // descriptor 0x7A gives 262144 in `largestBytes` but 0 in `leaf2Bytes`, as it lies below 512
    // KiB.
    const std::int32_t largest = maxLeaf >= kCacheParameterLeaf ? LargestEnumeratedCache(cpuid) : described;
    return {.status = largest > 0 ? kPrimOk : kPrimUnknownCacheSize,
            .largestBytes = largest,
            .leaf2Bytes = described >= kSmallestLeaf2Size ? described : 0,
            .cores = cores};
}

const CacheInfo& GetCacheInfo() noexcept
{
    // Initialised once, even when several threads arrive together, and read from the processor
    // even while an assumed record is in force.
    static const CacheInfo real = CpuIsGenuineIntel() ? ReadCacheInfo(Cpuid, CpuCoresPerPackage()) : CacheInfo{};
    return assumedCaches != nullptr ? *assumedCaches : real;
}

void AssumeCacheInfo(const CacheInfo* info) noexcept
{
    assumedCaches = info;
}
} // namespace prim

PrimStatus PrimGetMaxCacheSize(std::int32_t* size) noexcept
{
    if (size == nullptr)
    {
        return kPrimNullPointer;
    }
    const prim::CacheInfo& info = prim::GetCacheInfo();
    *size = info.largestBytes;
    return info.status;
}

std::int32_t PrimLeaf2CacheSize() noexcept
{
    return prim::GetCacheInfo().leaf2Bytes;
}
