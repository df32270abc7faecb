/*
 * Checks the primitives that clear, fill, copy, move and reverse memory, at the levels the shared
 * fixture provides. ForEachShape hands lengths and offsets to helpers, which run a primitive on a
 * guarded array and compare the outcome with one built by plain loops or the standard library.
 * Floats are compared by their bits, because a NaN never equals itself. The last test covers calls
 * that must be refused.
 */
#include "VectorTesting.h"
#include "dsp/primitives/Image.h"
#include "dsp/primitives/Vector.h"

namespace
{
using MemoryTest = EveryLevelTest;
INSTANTIATE_AT_EVERY_LEVEL(MemoryTest);

using Bytes = std::vector<std::uint8_t>;

template <class T>
void ExpectZeroSetAndCopy(auto zero, auto set, auto copy, T value, int len, std::size_t offset)
{
    const std::vector<T> values = RandomValues<T>(len);
    GuardedArray<T> src(values, offset * 3 % 32);
    GuardedArray<T> dst(len, offset);
    // The calls share one buffer and their order matters: the copy leaves random data for the fill
    // to replace, and the fill leaves a pattern for the clearing to remove.
    EXPECT_EQ(copy(src.Data(), dst.Data(), len), kPrimOk);
    EXPECT_EQ(copy(dst.Data(), dst.Data(), len), kPrimOk);
    EXPECT_TRUE(SameBits(dst.Values(), values));
    EXPECT_EQ(set(value, dst.Data(), len), kPrimOk);
    EXPECT_TRUE(SameBits(dst.Values(), std::vector<T>(len, value)));
    EXPECT_EQ(zero(dst.Data(), len), kPrimOk);
    EXPECT_TRUE(SameBits(dst.Values(), std::vector<T>(len)));
}

void ExpectBothSizes(int len, std::size_t offset)
{
    // Signalling NaNs whose bytes all differ.
    ExpectZeroSetAndCopy(VecZeroF32, VecSetF32, VecCopyF32, std::bit_cast<float>(0x7F812345), len, offset);
    ExpectZeroSetAndCopy(VecZeroF64, VecSetF64, VecCopyF64, std::bit_cast<double>(0x7FF123456789ABCD), len, offset);
}

TEST_P(MemoryTest, ZeroesFillsAndCopiesBitPatterns)
{
    ForEachShape(ExpectBothSizes);
}

TEST_P(MemoryTest, StreamingGivesTheSameBytes)
{
    const ScopedSmallCaches caches;
    ExpectBothSizes(270'003, 6);
}

TEST_P(MemoryTest, MovesWhateverTheOverlap)
{
    ForEachShape([](int len, std::size_t offset) {
        // The margin equals the largest shift, so a move by -40 starts at byte 0 and one by 40
        // ends exactly with the buffer.
        constexpr int kMargin = 40;
        const Bytes before = RandomValues<std::uint8_t>(4 * len + 2 * kMargin);
        for (const int shift : {-40, -17, -4, -1, 0, 1, 4, 17, 40})
        {
            Bytes expected = before;
            std::memmove(&expected[kMargin + shift], &expected[kMargin], 4 * len);
            GuardedArray<std::uint8_t> buffer(before, offset);
            std::uint8_t* const src = buffer.Data() + kMargin;
            EXPECT_EQ(VecMoveF32(reinterpret_cast<float*>(src), reinterpret_cast<float*>(src + shift), len), kPrimOk);
            EXPECT_EQ(buffer.Values(), expected) << "shifted by " << shift;
        }
    });
}

TEST_P(MemoryTest, Reverses)
{
    ForEachShape([](int len, std::size_t offset) {
        Floats values = RandomValues(len);
        values[0] = kSignallingNan;
        GuardedArray<float> src(values, 4);
        GuardedArray<float> dst(len, offset);
        EXPECT_EQ(VecFlipF32(src.Data(), dst.Data(), len), kPrimOk);
        EXPECT_TRUE(SameBits(dst.Values(), Floats(values.rbegin(), values.rend())));
        EXPECT_EQ(VecFlipF32InPlace(dst.Data(), len), kPrimOk);
        EXPECT_TRUE(SameBits(dst.Values(), values));
    });
}

/// Copies and then fills a region whose rows lie `step` bytes apart, and compares with doing so byte by byte.
void ExpectRegion(ImgSize size, int srcStep, int dstStep, std::size_t offset)
{
    const int rowBytes = 4 * size.width;
    const auto spanOf = [&](int step) { return std::abs(step) * (size.height - 1) + rowBytes; };
    // With a negative step the first row lies last in memory: for a step of -8 and a height of 3
    // the origin is 16, and the rows start at 16, 8 and 0.
    const auto originOf = [&](int step) { return step < 0 ? -step * (size.height - 1) : 0; };
    const Bytes source = RandomValues<std::uint8_t>(spanOf(srcStep));
    const std::uint8_t pixel[] = {1, 2, 3, 4};
    Bytes copied(spanOf(dstStep), 0xEE);
    Bytes filled = copied;
    // The image must be built before the loop changes `copied`, so that it starts as 0xEE
    // throughout and a write into the gap between rows shows up.
    GuardedArray<std::uint8_t> image(copied, offset);
    for (int row = 0; row < size.height; ++row)
    {
        for (int i = 0; i < rowBytes; ++i)
        {
            // With a step of 0 the rows land on one another, and the last source row is the one
            // that remains.
            copied[originOf(dstStep) + row * dstStep + i] = source[originOf(srcStep) + row * srcStep + i];
            filled[originOf(dstStep) + row * dstStep + i] = pixel[i % 4];
        }
    }

    std::uint8_t* const origin = image.Data() + originOf(dstStep);
    EXPECT_EQ(ImgCopyC4U8(&source[originOf(srcStep)], srcStep, origin, dstStep, size), kPrimOk);
    EXPECT_TRUE(image.Values() == copied);
    EXPECT_EQ(ImgSetC4U8(pixel, origin, dstStep, size), kPrimOk);
    EXPECT_TRUE(image.Values() == filled);
}

TEST_P(MemoryTest, CopiesAndFillsRegionsWithAnyStep)
{
    ForEachShape([](int width, std::size_t offset) {
        const int row = 4 * width;
        const std::pair<int, int> steps[] = {{row, row}, {row + 4, row}, {row, row + 7}, {-row, -row}, {row, 0}};
        for (const auto& [srcStep, dstStep] : steps)
        {
            ExpectRegion({width, 3}, srcStep, dstStep, offset);
        }
    });
}

TEST_P(MemoryTest, StreamsLargeRegions)
{
    const ScopedSmallCaches caches;
    // Rows are 4100 bytes wide, so the target has 11 spare bytes between rows and its alignment
    // changes from one row to the next.
    ExpectRegion({1025, 512}, 4100, 4111, 3);
}

TEST_P(MemoryTest, RefusesBadRegions)
{
    GuardedArray<std::uint8_t> untouched(0);
    std::uint8_t* const p = untouched.Data();
    // The size is bad here too, which pins the order of the checks: the null pointer is reported
    // first.
    EXPECT_EQ(ImgCopyC4U8(nullptr, 4, p, 4, {0, 0}), kPrimNullPointer);
    EXPECT_EQ(ImgCopyC4U8(p, 4, nullptr, 4, {1, 1}), kPrimNullPointer);
    EXPECT_EQ(ImgCopyC4U8(p, 4, p, 4, {1, 0}), kPrimBadSize);
    EXPECT_EQ(ImgSetC4U8(nullptr, p, 4, {1, 1}), kPrimNullPointer);
    EXPECT_EQ(ImgSetC4U8(p, nullptr, 4, {0, 1}), kPrimNullPointer);
    EXPECT_EQ(ImgSetC4U8(p, p, 4, {-1, 1}), kPrimBadSize);
}
} // namespace
