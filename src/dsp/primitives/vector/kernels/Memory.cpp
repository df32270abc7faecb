/*
 * Clears, fills, copies, moves and reverses arrays behind the table at the end. Each entry first
 * passes its arguments to CheckArguments and returns a nonzero status before any array is touched;
 * otherwise a shared kernel does the work. Clearing, setting and plain copying also compare their
 * byte count with the cache size to pick the kernel's streaming flag.
 */
#include "dsp/primitives/PrimCache.h"
#include "dsp/primitives/vector/Bytes.h"
#include "dsp/primitives/vector/Flip.h"
#include "dsp/primitives/vector/VectorBodies.h"

namespace prim::PRIM_LEVEL_NAMESPACE
{
namespace
{
// Each test starts with a fixed size, so that ordinary calls never ask for the caches.

bool ZeroingStreams(Index bytes) noexcept
{
    // A cache size of 0 rules streaming out. A count equal to the cache size streams here but not
    // in FillingStreams.
    return bytes > 512 * kKiB && PrimLeaf2CacheSize() != 0 && bytes >= PrimLeaf2CacheSize();
}

bool FillingStreams(Index bytes) noexcept
{
    return bytes > kMiB && PrimLeaf2CacheSize() != 0 && bytes > PrimLeaf2CacheSize();
}

/// Source and destination share the cache. Level 1 also leaves the other cores their part of it.
bool CopyingStreams(Index bytes) noexcept
{
    if (bytes < (kLevel == 1 ? 512 * kKiB : kMiB))
    {
        return false;
    }
    const CacheInfo& cache = GetCacheInfo();
    // With 8 MiB and 4 cores, level 1 gets a share of 2 MiB and streams from 1 MiB on; other
    // levels stream from 4 MiB on.
    const Index share = kLevel == 1 ? cache.leaf2Bytes / cache.cores : cache.leaf2Bytes;
    // Without the test for 0, a share of 0 would let every copy that passed the fixed size stream.
    return cache.leaf2Bytes != 0 && bytes >= share / 2;
}

template <class T>
constexpr Index BytesOf(std::int32_t len) noexcept
{
    return Index{len} * Index{sizeof(T)};
}

template <class T>
PrimStatus Zero(T* dst, std::int32_t len) noexcept
{
    if (const PrimStatus status = CheckArguments(len, dst))
    {
        return status;
    }
    FillPattern(Bits<T>{0}, dst, len, ZeroingStreams(BytesOf<T>(len)));
    return kPrimOk;
}

template <class T>
PrimStatus Set(T value, T* dst, std::int32_t len) noexcept
{
    if (const PrimStatus status = CheckArguments(len, dst))
    {
        return status;
    }
    // The value travels as its bit pattern, so a negative zero or a NaN is stored as given.
    FillPattern(BitsOf(value), dst, len, FillingStreams(BytesOf<T>(len)));
    return kPrimOk;
}

template <class T>
PrimStatus Copy(const T* src, T* dst, std::int32_t len) noexcept
{
    if (const PrimStatus status = CheckArguments(len, src, dst))
    {
        return status;
    }
    const Index bytes = BytesOf<T>(len);
    CopyUpwards(reinterpret_cast<const Byte*>(src), reinterpret_cast<Byte*>(dst), bytes, CopyingStreams(bytes));
    return kPrimOk;
}

PrimStatus Move(const float* src, float* dst, std::int32_t len) noexcept
{
    if (const PrimStatus status = CheckArguments(len, src, dst))
    {
        return status;
    }
    const auto* const from = reinterpret_cast<const Byte*>(src);
    auto* const to = reinterpret_cast<Byte*>(dst);
    // The direction keeps overlapping elements from being overwritten before they are read. With
    // the destination one element above the source, an upward copy would spread the first element
    // over the rest. Equal addresses need no work.
    if (AddressOf(to) < AddressOf(from))
    {
        CopyUpwards(from, to, BytesOf<float>(len), false);
    }
    else if (to != from)
    {
        CopyDownwards(from, to, BytesOf<float>(len));
    }
    return kPrimOk;
}

PrimStatus Flip(const float* src, float* dst, std::int32_t len) noexcept
{
    if (const PrimStatus status = CheckArguments(len, src, dst))
    {
        return status;
    }
    FlipKernel(src, dst, len);
    return kPrimOk;
}

PrimStatus FlipInPlace(float* srcDst, std::int32_t len) noexcept
{
    if (const PrimStatus status = CheckArguments(len, srcDst))
    {
        return status;
    }
    FlipInPlaceKernel(srcDst, len);
    return kPrimOk;
}
} // namespace

constinit const MemoryBodies kMemoryBodies{
    .zeroF32 = Zero<float>,
    .zeroF64 = Zero<double>,
    .setF32 = Set<float>,
    .setF64 = Set<double>,
    .copyF32 = Copy<float>,
    .copyF64 = Copy<double>,
    .moveF32 = Move,
    .flipF32 = Flip,
    .flipF32InPlace = FlipInPlace,
};
} // namespace prim::PRIM_LEVEL_NAMESPACE
