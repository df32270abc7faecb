#include "dsp/primitives/fft/stages/BitReversal.h"

#include "dsp/primitives/fft/stages/Complex.h"

#include <algorithm>
#include <cstring>

namespace prim::fft
{
namespace
{

constexpr size_t kBlockSide = 4;
constexpr size_t kBlockElements = kBlockSide * kBlockSide;
constexpr size_t kReversedTwoBits[kBlockSide] = {0, 2, 1, 3};

/// The smallest permutation that the block scheme takes: too short for a block, so it goes by this list.
constexpr size_t kShortestBlockLength = 8;
constexpr int32_t kSwapListOfEight[] = {0, 4, 0};

/// A copy of more elements writes its destination in order; a shorter one reads its source in order.
template <size_t kElementBytes>
constexpr size_t kLongestScatter = kElementBytes == 4 ? 131072 : 65536;

/// Longer arrays are copied whole and then permuted in place.
constexpr int kLastTiledCopyOrder = 20;

template <size_t kBytes>
struct [[gnu::may_alias]] Element
{
    unsigned char bytes[kBytes];
};

size_t IndexOf(int32_t entry)
{
    return static_cast<size_t>(entry) / 2;
}

/// An index is a top bit, middle bits and a bottom bit, and the reversal exchanges the outer two. Calls `exchange` with
/// every two indices that trade places and `keep` with every index that stays.
template <class Exchange, class Keep>
void WalkSwapList(size_t n, const int32_t* list, Exchange exchange, Keep keep)
{
    const size_t half = n / 2;
    for (; list[0] != 0; list += 2)
    {
        const size_t i = IndexOf(list[0]);
        const size_t j = IndexOf(list[1]);
        exchange(i, j);
        exchange(i + 1, half + j);
        exchange(half + i, j + 1);
        exchange(half + i + 1, half + j + 1);
    }

    // The 0 that ends the pairs is also the first palindrome.
    do
    {
        const size_t i = IndexOf(*list);
        keep(i);
        exchange(i + 1, half + i);
        keep(half + i + 1);
    } while (*++list != 0);
}

/// Four consecutive elements at the same place in each quarter of an array. The reversal sends them to the place of
/// their partner block, transposed.
template <size_t kBytes>
class Block
{
public:
    Block(const Element<kBytes>* first, size_t quarter)
    {
#pragma GCC unroll 4
        for (size_t row = 0; row < kBlockSide; ++row)
            std::memcpy(rows_[row], first + row * quarter, sizeof rows_[row]);
    }

    void StoreTransposed(Element<kBytes>* first, size_t quarter) const
    {
#pragma GCC unroll 16
        for (size_t place = 0; place < kBlockElements; ++place)
        {
            const size_t row = place / kBlockSide;
            const size_t column = place % kBlockSide;
            first[row * quarter + column] = rows_[kReversedTwoBits[column]][kReversedTwoBits[row]];
        }
    }

private:
    Element<kBytes> rows_[kBlockSide][kBlockSide];
};

/// The 64 x 64 points from one column on, of an array seen as 64 rows. Reversing a tile's own 12 index bits gives
/// the contents of its partner.
class TileMover
{
public:
    static constexpr size_t kSide = size_t{1} << kTileSideOrder;
    static constexpr size_t kFloats = kFloatsPerPoint * kSide * kSide;

    TileMover(int order, const int32_t* swapList) : rowLength_((size_t{1} << order) / kSide), swapList_(swapList) {}

    void GatherReversed(const float* array, size_t column, float* tile) const
    {
        CopyRows(array + kFloatsPerPoint * column, rowLength_, tile, kSide, kSide, kSide);
        BitReverseBySwaps<kPointBytes>(tile, kSide * kSide, swapList_);
    }

    void Scatter(const float* tile, float* array, size_t column) const
    {
        CopyRows(tile, kSide, array + kFloatsPerPoint * column, rowLength_, kSide, kSide);
    }

private:
    size_t rowLength_;
    const int32_t* swapList_;
};

/// Writes `count` entries: each index with its bits reversed, times `factor`.
void BuildReversedIndices(size_t count, size_t factor, int32_t* table)
{
    size_t reversed = 0;
    for (size_t index = 0; index < count; ++index)
    {
        table[index] = static_cast<int32_t>(reversed * factor);
        reversed = NextReversed(reversed, count);
    }
}

} // namespace

size_t NextReversed(size_t value, size_t count)
{
    size_t bit = count / 2;
    for (; (value & bit) != 0; bit /= 2)
        value -= bit;
    return value + bit;
}

void BuildSwapList(int order, int32_t* list)
{
    if (order < 2)
        return;

    const size_t count = BitReverseTableEntries(order) - 1;
    int32_t* nextPair = list;
    int32_t* lastPalindrome = list + count;
    *lastPalindrome = 0;
    size_t reversed = 0;
    for (size_t middle = 1; middle < count; ++middle)
    {
        reversed = NextReversed(reversed, count);
        if (middle < reversed)
        {
            *nextPair++ = static_cast<int32_t>(4 * middle);
            *nextPair++ = static_cast<int32_t>(4 * reversed);
        }
        else if (middle == reversed)
        {
            *--lastPalindrome = static_cast<int32_t>(4 * middle);
        }
    }
    *nextPair = 0;
}

void BuildIndexTable(int order, int32_t* table)
{
    const size_t count = BitReverseTableEntries(order) - 1;
    BuildReversedIndices(count, 2, table);
    table[count] = 0;
}

void BuildTileTable(int order, int32_t* table)
{
    const size_t tiles = size_t{1} << (order - kTileOrder);
    BuildReversedIndices(tiles, TileMover::kSide, table);
    BuildSwapList(kTileOrder, table + tiles);
}

template <size_t kElementBytes>
void BitReverseBySwaps(void* data, size_t n, const int32_t* swapList)
{
    if (n < 4)
        return;

    auto* const x = static_cast<Element<kElementBytes>*>(data);
    const auto exchange = [x](size_t i, size_t j) {
        const Element<kElementBytes> held = x[i];
        x[i] = x[j];
        x[j] = held;
    };
    WalkSwapList(n, swapList, exchange, [](size_t) {});
}

template <size_t kElementBytes>
void BitReverseCopyBySwaps(const void* src, void* dst, size_t n, const int32_t* swapList)
{
    const auto* const from = static_cast<const Element<kElementBytes>*>(src);
    auto* const to = static_cast<Element<kElementBytes>*>(dst);
    if (n <= kBlockSide)
    {
        for (size_t i = 0; i < n; ++i)
            to[i] = from[n == kBlockSide ? kReversedTwoBits[i] : i];
        return;
    }

    const auto exchange = [=](size_t i, size_t j) {
        to[i] = from[j];
        to[j] = from[i];
    };
    WalkSwapList(n, swapList, exchange, [=](size_t i) { to[i] = from[i]; });
}

template <size_t kElementBytes>
void BitReverseByBlocks(void* data, size_t n, const int32_t* indexTable)
{
    if (n == kShortestBlockLength)
        return BitReverseBySwaps<kElementBytes>(data, n, kSwapListOfEight);

    auto* const x = static_cast<Element<kElementBytes>*>(data);
    const size_t quarter = n / kBlockSide;
    for (size_t block = n / kBlockElements; block-- > 0;)
    {
        const size_t own = block * kBlockSide;
        const size_t partner = IndexOf(indexTable[block]);
        if (partner < own)
            continue;

        const Block<kElementBytes> ownBlock(x + own, quarter);
        if (partner != own)
            Block<kElementBytes>(x + partner, quarter).StoreTransposed(x + own, quarter);
        ownBlock.StoreTransposed(x + partner, quarter);
    }
}

template <size_t kElementBytes>
void BitReverseCopyByBlocks(const void* src, void* dst, size_t n, const int32_t* indexTable)
{
    if (n == kShortestBlockLength)
        return BitReverseCopyBySwaps<kElementBytes>(src, dst, n, kSwapListOfEight);

    const auto* const from = static_cast<const Element<kElementBytes>*>(src);
    auto* const to = static_cast<Element<kElementBytes>*>(dst);
    const size_t quarter = n / kBlockSide;
    const bool scatter = n <= kLongestScatter<kElementBytes>;
    for (size_t block = 0; block < n / kBlockElements; ++block)
    {
        const size_t own = block * kBlockSide;
        const size_t partner = IndexOf(indexTable[block]);
        Block<kElementBytes>(from + (scatter ? own : partner), quarter)
            .StoreTransposed(to + (scatter ? partner : own), quarter);
    }
}

void BitReverseByTiles(const float* src, float* dst, int order, const int32_t* tileTable, float* work)
{
    if (src != dst && order > kLastTiledCopyOrder)
    {
        std::copy_n(src, kFloatsPerPoint << order, dst);
        src = dst;
    }

    const size_t tiles = size_t{1} << (order - kTileOrder);
    const TileMover mover(order, tileTable + tiles);
    float* const partnerTile = work + TileMover::kFloats;
    for (size_t tile = 0; tile < tiles; ++tile)
    {
        const size_t own = tile * TileMover::kSide;
        const auto partner = static_cast<size_t>(tileTable[tile]);
        if (partner < own)
            continue;

        mover.GatherReversed(src, own, work);
        if (partner != own)
        {
            mover.GatherReversed(src, partner, partnerTile);
            mover.Scatter(partnerTile, dst, own);
        }
        mover.Scatter(work, dst, partner);
    }
}

void CopyRows(const float* src, size_t srcStride, float* dst, size_t dstStride, size_t rows, size_t columns)
{
    for (size_t row = 0; row < rows; ++row)
    {
        std::copy_n(src + kFloatsPerPoint * row * srcStride, kFloatsPerPoint * columns,
                    dst + kFloatsPerPoint * row * dstStride);
    }
}

template void BitReverseBySwaps<4>(void*, size_t, const int32_t*);
template void BitReverseBySwaps<8>(void*, size_t, const int32_t*);
template void BitReverseBySwaps<16>(void*, size_t, const int32_t*);
template void BitReverseCopyBySwaps<4>(const void*, void*, size_t, const int32_t*);
template void BitReverseCopyBySwaps<8>(const void*, void*, size_t, const int32_t*);
template void BitReverseCopyBySwaps<16>(const void*, void*, size_t, const int32_t*);
template void BitReverseByBlocks<4>(void*, size_t, const int32_t*);
template void BitReverseByBlocks<8>(void*, size_t, const int32_t*);
template void BitReverseByBlocks<16>(void*, size_t, const int32_t*);
template void BitReverseCopyByBlocks<4>(const void*, void*, size_t, const int32_t*);
template void BitReverseCopyByBlocks<8>(const void*, void*, size_t, const int32_t*);
template void BitReverseCopyByBlocks<16>(const void*, void*, size_t, const int32_t*);

} // namespace prim::fft
