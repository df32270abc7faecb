/*
 * Compares the bit-reversal permutations with ReverseBits, which reverses an index one bit at a
 * time. Table runs a table builder, and ExpectReverses feeds a permutation distinct words and
 * checks where each one lands. CheckBothSchemes uses the two to test swaps and blocks, in place
 * and as a copy, while the tiled scheme has its own test because it also needs a work buffer.
 */
#include "dsp/primitives/fft/stages/BitReversal.h"

#include "FourierReference.h"
#include "support/dsp/primitives/GuardedArray.h"

#include <numeric>

using namespace prim::fft;

namespace
{

using Entries = std::vector<int32_t>;

Entries Table(void (*build)(int, int32_t*), int order)
{
    GuardedArray<int32_t> table(BitReverseTableEntries(order));
    build(order, table.Data());
    return table.Values();
}

/// Runs a permutation on misaligned elements of distinct words, which it is given in a source and a destination.
template <size_t kBytes, class Permute>
void ExpectReverses(int order, bool inPlace, Permute permute)
{
    constexpr size_t kWords = kBytes / sizeof(uint32_t);
    std::vector<uint32_t> words(kWords << order);
    std::iota(words.begin(), words.end(), 0);
    std::vector<uint32_t> expected(words.size());
    // Whole elements move while the words inside them keep their order. With 8-byte elements and
    // order 2, word 3 is the second half of element 1, so it comes from element 2, word 2 * 2 + 1
    // = 5.
    for (size_t i = 0; i < words.size(); ++i)
        expected[i] = words[ReverseBits(i / kWords, order) * kWords + i % kWords];

    GuardedArray<uint32_t> src(words, 4);
    GuardedArray<uint32_t> dst(words.size(), 12);
    permute(src.Data(), inPlace ? src.Data() : dst.Data());
    // A copy must leave its source as it was; in place, the source itself holds the result.
    EXPECT_TRUE(src.Values() == (inPlace ? expected : words)) << kBytes << " bytes, order " << order;
    EXPECT_TRUE(inPlace || dst.Values() == expected) << kBytes << " bytes, order " << order;
}

template <size_t kBytes>
void CheckBothSchemes(int order)
{
    // The swap scheme runs at every order. Its copy must manage without a list below eight
    // elements, whereas the in-place version gets one each time.
    const size_t n = size_t{1} << order;
    const Entries list = Table(BuildSwapList, order);
    ExpectReverses<kBytes>(order, true, [&](void* data, void*) { BitReverseBySwaps<kBytes>(data, n, list.data()); });
    ExpectReverses<kBytes>(order, false, [&](void* src, void* dst) {
        BitReverseCopyBySwaps<kBytes>(src, dst, n, n < 8 ? nullptr : list.data());
    });
    if (n < 8)
        return;

    const Entries table = Table(BuildIndexTable, order);
    // Blocks start at eight elements, and exactly eight must work without an index table.
    const int32_t* const indices = n == 8 ? nullptr : table.data();
    ExpectReverses<kBytes>(order, true, [&](void* data, void*) { BitReverseByBlocks<kBytes>(data, n, indices); });
    ExpectReverses<kBytes>(order, false,
                           [&](void* src, void* dst) { BitReverseCopyByBlocks<kBytes>(src, dst, n, indices); });
}

TEST(BitReversalTest, BuildsItsTables)
{
    EXPECT_EQ(Table(BuildSwapList, 2), (Entries{0, 0}));
    EXPECT_EQ(Table(BuildSwapList, 3), (Entries{0, 4, 0}));
    EXPECT_EQ(Table(BuildSwapList, 5), (Entries{4, 16, 12, 24, 0, 28, 20, 8, 0}));
    // The first eight indices are the three-bit reversals 0, 4, 2, 6, 1, 5, 3, 7 doubled; a zero
    // follows them.
    EXPECT_EQ(Table(BuildIndexTable, 5), (Entries{0, 8, 4, 12, 2, 10, 6, 14, 0}));
}

TEST(BitReversalTest, PermutesElementsOfEverySize)
{
    // Orders 0 to 2 stay below the eight elements that blocks need, and order 3 is the case
    // without an index table.
    for (const int order : {0, 1, 2, 3, 4, 5, 6, 9, 10, 18})
    {
        CheckBothSchemes<4>(order);
        CheckBothSchemes<8>(order);
        CheckBothSchemes<16>(order);
    }
}

TEST(BitReversalTest, PermutesByTiles)
{
    // One work buffer serves all the cases, so its size must not depend on the order, and what an
    // earlier case left in it must not matter.
    GuardedArray<float> work(kTiledReversalWorkBytes / sizeof(float));
    for (const auto& [order, inPlace] : {std::pair{13, true}, {15, true}, {15, false}, {21, false}})
    {
        const Entries table = Table(BuildTileTable, order);
        ExpectReverses<kPointBytes>(order, inPlace, [&, order = order](void* src, void* dst) {
            BitReverseByTiles(static_cast<float*>(src), static_cast<float*>(dst), order, table.data(), work.Data());
        });
    }
}

} // namespace
