#include "dsp/primitives/PrimCache.h"

#include "core/cpu/CpuId.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr std::int32_t kKiB = 1024;

prim::CacheInfo ReadFrom(std::uint32_t maxLeaf, CpuidRegisters descriptors, std::vector<CpuidRegisters> caches = {})
{
    static std::vector<std::vector<CpuidRegisters>> leaves;
    caches.emplace_back();
    leaves = {{{maxLeaf}}, {}, {descriptors}, {}, caches};
    return prim::ReadCacheInfo([](std::uint32_t leaf, std::uint32_t subleaf) { return leaves[leaf].at(subleaf); }, 1);
}

TEST(PrimCacheTest, ReadsTheLargestValidDescriptor)
{
    const struct
    {
        std::uint32_t maxLeaf;
        CpuidRegisters descriptors;
        PrimStatus status;
        std::int32_t largest;
        std::int32_t leaf2;
    } cases[] = {
        {1, {0x7D01}, kPrimCpuNotSupported, 0, 0},
        {2, {0x7D01, 0x43, 0, 0x4E000000}, kPrimOk, 6144 * kKiB, 6144 * kKiB},
        {2, {0x7D01, 0x800000EC}, kPrimOk, 2048 * kKiB, 2048 * kKiB},
        {3, {0x0001, 0, 0x41}, kPrimOk, 128 * kKiB, 0},
        {2, {0x7D02}, kPrimUnknownCacheSize, 0, 0},
        {2, {0x3001}, kPrimUnknownCacheSize, 0, 0},
        {4, {0x7D01}, kPrimUnknownCacheSize, 0, 2048 * kKiB},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(&c - cases);
        const prim::CacheInfo info = ReadFrom(c.maxLeaf, c.descriptors);
        EXPECT_EQ(info.status, c.status);
        EXPECT_EQ(info.largestBytes, c.largest);
        EXPECT_EQ(info.leaf2Bytes, c.leaf2);
    }
}

TEST(PrimCacheTest, PrefersTheEnumeratedDataCaches)
{
    constexpr std::uint32_t kEightWaysOf64Bytes = 7u << 22 | 63;
    const prim::CacheInfo info = ReadFrom(
        11, {0xFF01}, {{1, kEightWaysOf64Bytes, 63}, {2, kEightWaysOf64Bytes, 65535}, {3, kEightWaysOf64Bytes, 8191}});
    EXPECT_EQ(info.status, kPrimOk);
    EXPECT_EQ(info.largestBytes, 4096 * kKiB);
}

TEST(PrimCacheTest, AnswersForOneVendorOnly)
{
    EXPECT_EQ(PrimGetMaxCacheSize(nullptr), kPrimNullPointer);
    std::int32_t size = -1;
    const PrimStatus status = PrimGetMaxCacheSize(&size);
    EXPECT_EQ(status == kPrimCpuNotSupported, !CpuIsGenuineIntel());
    EXPECT_EQ(size > 0, status == kPrimOk);
}
} // namespace
