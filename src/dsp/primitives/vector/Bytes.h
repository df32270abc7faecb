#pragma once

#include "dsp/primitives/simd/Walk.h"

/// Filling and copying runs of bytes. Runs start anywhere, and their lengths are multiples of four.
///
/// A run of at least one chunk is written as its first and its last chunk, wherever they lie, and the aligned chunks
/// between, which overlap those two. With `streaming` the aligned chunks go past the caches.
namespace prim::PRIM_LEVEL_NAMESPACE
{
using Byte = std::uint8_t;
using Word = std::uint32_t;
using Chunk = Bits<Wide<double>>;

inline constexpr Index kWordBytes = sizeof(Word);
inline constexpr Index kChunkBytes = sizeof(Chunk);
inline constexpr Index kKiB = 1024;
inline constexpr Index kMiB = 1024 * kKiB;

/// Stores `chunkAt(i)` at every chunk boundary `dst + i` that has a whole chunk of the run above it, upwards.
template <class Source>
PRIM_INLINE void StoreAlignedChunks(Byte* dst, Index bytes, bool streaming, Source chunkAt) noexcept
{
    const Index first = HeadLength(dst, kChunkBytes);
    const Index last = bytes - kChunkBytes;
    if (streaming)
    {
        for (Index i = first; i <= last; i += kChunkBytes)
        {
            StoreStreaming(dst + i, chunkAt(i));
        }
        StoreFence();
        return;
    }
#pragma GCC unroll 4
    for (Index i = first; i <= last; i += kChunkBytes)
    {
        StoreAligned(dst + i, chunkAt(i));
    }
}

/// Repeats the bits of `pattern`, an unsigned integer of four or eight bytes, `count` times.
template <class Pattern>
void FillPattern(Pattern pattern, void* destination, Index count, bool streaming) noexcept
{
    constexpr Index kPatternBytes = sizeof(Pattern);
    Byte* const dst = static_cast<Byte*>(destination);
    const Index bytes = count * kPatternBytes;
    if (kIsReference || bytes < kChunkBytes)
    {
        for (Index i = 0; i < bytes; i += kPatternBytes)
        {
            Store(dst + i, pattern);
        }
        return;
    }

    const auto repeat = [](Pattern bits) {
        return BitCast<Chunk>(Broadcast<Pack<Pattern, kChunkBytes / kPatternBytes>>(bits));
    };
    Store(dst, repeat(pattern));
    Store(dst + bytes - kChunkBytes, repeat(pattern));

    // A chunk boundary may fall inside an element.
    constexpr int kPatternBits = 8 * kPatternBytes;
    const int shift = static_cast<int>(8 * HeadLength(dst, kPatternBytes));
    const Chunk rotated = repeat(pattern >> shift | pattern << (kPatternBits - shift) % kPatternBits);
    StoreAlignedChunks(dst, bytes, streaming, [rotated](Index) { return rotated; });
}

/// Copies from the first byte to the last. If the runs overlap, `dst` must not lie above `src`.
inline void CopyUpwards(const Byte* src, Byte* dst, Index bytes, bool streaming) noexcept
{
    if (kIsReference || bytes < kChunkBytes)
    {
        for (Index i = 0; i < bytes; i += kWordBytes)
        {
            Store(dst + i, Load<Word>(src + i));
        }
        return;
    }
    const Chunk first = Load<Chunk>(src);
    const Chunk last = Load<Chunk>(src + bytes - kChunkBytes);
    StoreAlignedChunks(dst, bytes, streaming, [src](Index i) { return Load<Chunk>(src + i); });
    Store(dst, first);
    Store(dst + bytes - kChunkBytes, last);
}

/// Copies from the last byte to the first. If the runs overlap, `dst` must not lie below `src`.
inline void CopyDownwards(const Byte* src, Byte* dst, Index bytes) noexcept
{
    if (kIsReference || bytes < kChunkBytes)
    {
        for (Index i = bytes - kWordBytes; i >= 0; i -= kWordBytes)
        {
            Store(dst + i, Load<Word>(src + i));
        }
        return;
    }
    const Chunk first = Load<Chunk>(src);
    const Chunk last = Load<Chunk>(src + bytes - kChunkBytes);
    const Index overhang = static_cast<Index>(AddressOf(dst + bytes) % kChunkBytes);
#pragma GCC unroll 4
    for (Index i = bytes - overhang - kChunkBytes; i >= 0; i -= kChunkBytes)
    {
        StoreAligned(dst + i, Load<Chunk>(src + i));
    }
    Store(dst, first);
    Store(dst + bytes - kChunkBytes, last);
}
} // namespace prim::PRIM_LEVEL_NAMESPACE
