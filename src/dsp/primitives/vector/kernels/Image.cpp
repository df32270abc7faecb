/*
 * Copies and fills rectangles of four-byte pixels. Both bodies check their arguments, reduce the
 * region to runs of contiguous bytes, decide once from the total size whether to write past the
 * caches, and then handle run after run. Bytes between the end of a row and the next step are left
 * alone.
 */
#include "dsp/primitives/PrimCache.h"
#include "dsp/primitives/vector/Bytes.h"
#include "dsp/primitives/vector/VectorBodies.h"

namespace prim::PRIM_LEVEL_NAMESPACE
{
namespace
{
using Pixel = std::uint32_t;
constexpr Index kPixelBytes = sizeof(Pixel);

/// A region as runs of contiguous bytes: one for each row, or a single one if the rows adjoin.
struct Runs
{
    Index count;
    Index bytesEach;

    /// Unsigned, since the largest sizes come close to 2^64 bytes.
    std::uint64_t TotalBytes() const noexcept
    {
        return static_cast<std::uint64_t>(count) * static_cast<std::uint64_t>(bytesEach);
    }
};

Runs RunsOf(ImgSize size, std::int32_t srcStep, std::int32_t dstStep) noexcept
{
    const Index rowBytes = size.width * kPixelBytes;
    // With 100 pixels to a row and both steps 400, 50 rows become one run of 20,000 bytes.
    const bool adjoining = srcStep == rowBytes && dstStep == rowBytes;
    return adjoining ? Runs{1, rowBytes * size.height} : Runs{size.height, rowBytes};
}

bool CopyingStreams(Runs runs) noexcept
{
    constexpr Index kCacheLineBytes = 64;
    const std::uint64_t bytes = runs.TotalBytes();
    // Short rows do not stream, however many there are.
    if (runs.bytesEach < kCacheLineBytes)
    {
        return false;
    }
    if (kLevel == 1)
    {
        return bytes > kMiB;
    }
    // A cache size of 0 has to be excluded, since every region would pass the last comparison.
    return bytes >= 2 * kMiB && PrimLeaf2CacheSize() != 0 &&
           bytes >= static_cast<std::uint64_t>(PrimLeaf2CacheSize() / 2);
}

bool FillingStreams(Runs runs) noexcept
{
    std::int32_t cacheBytes = 0;
    // The order matters: cacheBytes is compared only after the query has succeeded.
    return runs.TotalBytes() > 512 * kKiB && PrimGetMaxCacheSize(&cacheBytes) == kPrimOk &&
           runs.TotalBytes() >= static_cast<std::uint64_t>(cacheBytes);
}

PrimStatus Copy(const Byte* src, std::int32_t srcStep, Byte* dst, std::int32_t dstStep, ImgSize size) noexcept
{
    // The smaller dimension stands for both, so one check covers width and height.
    if (const PrimStatus status = CheckArguments(Min(size.width, size.height), src, dst))
    {
        return status;
    }
    const Runs runs = RunsOf(size, srcStep, dstStep);
    const bool streaming = CopyingStreams(runs);
    for (Index run = 0; run < runs.count; ++run)
    {
        CopyUpwards(src + run * srcStep, dst + run * dstStep, runs.bytesEach, streaming);
    }
    return kPrimOk;
}

PrimStatus Set(const Byte* value, Byte* dst, std::int32_t dstStep, ImgSize size) noexcept
{
    if (const PrimStatus status = CheckArguments(Min(size.width, size.height), value, dst))
    {
        return status;
    }
    // Read before anything is written, so `value` may lie inside the region.
    const Pixel pixel = Load<Pixel>(value);
    const Runs runs = RunsOf(size, dstStep, dstStep);
    const bool streaming = FillingStreams(runs);
    for (Index run = 0; run < runs.count; ++run)
    {
        FillPattern(pixel, dst + run * dstStep, runs.bytesEach / kPixelBytes, streaming);
    }
    return kPrimOk;
}
} // namespace

constinit const ImageBodies kImageBodies{
    .copyC4U8 = Copy,
    .setC4U8 = Set,
};
} // namespace prim::PRIM_LEVEL_NAMESPACE
