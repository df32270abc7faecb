#pragma once

#include <cstddef>
#include <cstdint>

// Permutations of n = 2^order elements into bit-reversed order, and their tables. They only move data, with nothing
// beyond SSE2, so every processor level shares them. Elements are 4, 8 or 16 bytes of any type, at any alignment.
// A table entry is twice the index of an element, which makes it a float offset into complex data.

namespace prim::fft
{

inline constexpr size_t kPointBytes = 8;

/// Counts with the bits in reverse order, modulo `count`, a power of two.
size_t NextReversed(size_t value, size_t count);

/// The length of the swap list or index table of an order, and more than that of its tile table.
constexpr size_t BitReverseTableEntries(int order)
{
    return (size_t{1} << order) / 4 + 1;
}

/// Lists the middle bits of the indices: first each pair that trades places, then 0, then the palindromes from the
/// highest down, then 0. Writes nothing below order 2.
void BuildSwapList(int order, int32_t* list);

/// Entry k stands for k with its order - 2 bits reversed; a last entry is 0.
void BuildIndexTable(int order, int32_t* table);

/// A tile is 64 rows of 64 points.
inline constexpr int kTileSideOrder = 6;
inline constexpr int kTileOrder = 2 * kTileSideOrder;

/// The first column of each tile's partner, followed by the swap list of one tile. From order `kTileOrder` on.
void BuildTileTable(int order, int32_t* table);

/// Any n. Reads no list when n is below 4.
template <size_t kElementBytes>
void BitReverseBySwaps(void* data, size_t n, const int32_t* swapList);

/// Any n. The arrays must not overlap. Reads no list when n is below 8.
template <size_t kElementBytes>
void BitReverseCopyBySwaps(const void* src, void* dst, size_t n, const int32_t* swapList);

/// Moves sixteen elements for each table entry. n is 8, which reads no table, or more.
template <size_t kElementBytes>
void BitReverseByBlocks(void* data, size_t n, const int32_t* indexTable);

/// As above, between arrays that do not overlap.
template <size_t kElementBytes>
void BitReverseCopyByBlocks(const void* src, void* dst, size_t n, const int32_t* indexTable);

/// Two tiles of complex points.
inline constexpr size_t kTiledReversalWorkBytes = 2 * (kPointBytes << kTileOrder);

/// Permutes complex points tile by tile through `work`, which spares a long array the strides of the other schemes.
/// `src` may be `dst`.
void BitReverseByTiles(const float* src, float* dst, int order, const int32_t* tileTable, float* work);

/// Copies `rows` runs of `columns` complex points. The strides, in points, lead from one run to the next.
void CopyRows(const float* src, size_t srcStride, float* dst, size_t dstStride, size_t rows, size_t columns);

} // namespace prim::fft
