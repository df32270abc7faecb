/*
 * Checks the typed kernels, which are reached through one table each for arithmetic, conversion,
 * reduction, complex numbers and thresholds. Most element-wise kernels are run on a Cases table of
 * inputs and expected outputs, which Check repeats at several alignments; the Expect helpers adapt
 * the various kernel signatures to it. Reductions are compared with standard algorithms or with a
 * sum worked out in double precision. Results are mostly compared by bits, so NaNs and the sign of
 * zero count, and tolerances appear where roots, phases or scaled vectors are approximate.
 */
#include "dsp/primitives/vector/typed/TypedKernels.h"

#include "VectorTesting.h"
#include "core/cpu/FloatingPointControl.h"

#include <cmath>
#include <complex>
#include <source_location>

using namespace prim;

namespace
{
using TypedKernelsTest = EveryLevelTest;
INSTANTIATE_AT_EVERY_LEVEL(TypedKernelsTest);

/// What elements become. A table is repeated so that each case meets a head, every lane and a tail.
template <class From, class To = From>
struct Cases
{
    // The default argument is evaluated where the table is written, so a failure points to that
    // line rather than to the shared code in Check(). The list must not be empty, since Check()
    // takes indices modulo its size.
    Cases(std::initializer_list<std::pair<From, To>> list, std::source_location at = std::source_location::current())
        : pairs(list), where(at)
    {
    }

    // Calls `run(src, dst, len)` once per offset. The destination has no input in it, so a kernel
    // that works in place needs a wrapper that copies first.
    template <class Run>
    void Check(Run run) const
    {
        const testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "the table");
        for (const std::size_t offset : {0, 1, 8, 12})
        {
            std::vector<From> inputs;
            std::vector<To> expected;
            // Both the length and the starting case depend on the offset, so the cases meet other
            // lanes in each pass. With three cases and offset 1, the 42 elements start with the
            // second case.
            for (std::size_t i = 0; i < 41 + offset; ++i)
            {
                inputs.push_back(pairs[(i + offset) % pairs.size()].first);
                expected.push_back(pairs[(i + offset) % pairs.size()].second);
            }
            // Multiplying by 3 gives source and destination different alignments in the passes
            // where the offset is not 0.
            GuardedArray<From> src(inputs, offset * 3);
            GuardedArray<To> dst(inputs.size(), offset);
            run(src.Data(), dst.Data(), dst.Length());
            // A mismatch ends the check at this offset, which avoids repeating the same failure
            // for the remaining ones.
            ASSERT_TRUE(SameBits(dst.Values(), expected));
        }
    }

    std::vector<std::pair<From, To>> pairs;
    std::source_location where;
};

// The type_identity keeps this parameter out of template deduction. The element types then come
// from the kernel alone, and a braced list can convert to the table.
template <class From, class To = From>
using Table = const std::type_identity_t<Cases<From, To>>&;

template <class From, class To, class... More>
void Expect(Map<From, To, More...> kernel, Table<From, To> cases, auto... more)
{
    cases.Check([&](const From* src, To* dst, int len) { kernel(src, dst, len, more...); });
}

template <class T, class... More>
void Expect(MapInPlace<T, More...> kernel, Table<T> cases, auto... more)
{
    // The inputs are copied to the destination first, so a kernel that works in place can share
    // its table with the one that has separate arrays.
    cases.Check([&](const T* src, T* dst, int len) {
        std::memcpy(static_cast<void*>(dst), static_cast<const void*>(src), len * sizeof(T));
        kernel(dst, len, more...);
    });
}

// These kernels take the level first and the mode last. The type of `level` is deduced apart from
// `Level`, which lets a By convert to whichever form the kernel declares.
template <class Level, class T>
void ExpectClamp(void (*kernel)(Level, const T*, T*, S32, S32) noexcept, auto level, int mode, Table<T> cases)
{
    cases.Check([&](const T* src, T* dst, int len) { kernel(level, src, dst, len, mode); });
}

/// A level or a value, in whichever form a kernel takes it.
template <class T>
struct By
{
    T value;

    operator T() const { return value; }
    // The pointer refers to this object, so it must outlive the kernel call. The helpers guarantee
    // that by holding their own copy while the table runs.
    operator const T*() const { return &value; }
};

TEST_P(TypedKernelsTest, SquaresAndMagnitudesOfIntegersRoundToEvenAndSaturate)
{
    const auto& k = kTypedArithmeticRow;
    Expect(k->VecSqrF64Kernel, {{-3.0, 9.0}, {0.5, 0.25}});
    Expect(k->VecSqrC32Kernel, {{{3, 4}, {-7, 24}}, {{-1, 0.5f}, {0.75f, -1}}, {{2, 0}, {4, 0}}});
    Expect(k->VecSqrC64Kernel, {{{3, 4}, {-7, 24}}, {{-1, 0.5}, {0.75, -1}}, {{2, 0}, {4, 0}}});
    // The squares are divided by 2 to the power of the last argument, and ties go to the even
    // neighbour: 3 gives 4.5 and then 4, 7 gives 24.5 and then 24.
    Expect(k->VecSqrU8ScaledKernel, {{1, 0}, {3, 4}, {22, 242}, {255, 255}, {7, 24}}, 1);
    Expect(k->VecSqrS16ScaledKernel, {{-32768, 32767}, {-5, 3}, {2, 0}, {6, 4}, {7, 6}}, 3);
    // With the lowest possible scale any square but 0 saturates. Negating this scale would
    // overflow, so it is an edge case of its own.
    Expect(k->VecSqrS16ScaledKernel, {{0, 0}, {-1, 32767}, {256, 32767}}, INT32_MIN);
    // The pair 46340 and 46341 lies on either side of a half: their squares are just below and
    // just above 2^31, and the divisor is 2^32.
    Expect(k->VecSqrU16ScaledKernel, {{65535, 1}, {46340, 0}, {46341, 1}}, 32);
    // A negative scale multiplies: 100 squared times 4 is 40000, while 128 squared times 4 is
    // 65536 and saturates.
    Expect(k->VecSqrU16ScaledKernel, {{100, 40000}, {128, 65535}, {3, 36}}, -2);
    // The square of (a, b) is (a*a - b*b, 2*a*b), here divided by 4. For (5, -1) that is 24/4 = 6
    // and -10/4 = -2.5, which becomes -2. In the first case 2*a*b is 2^31, one more than a signed
    // 32-bit integer holds.
    Expect(k->VecSqrCS16ScaledKernel,
           {{{-32768, -32768}, {0, 32767}},
            {{200, -300}, {-12500, -30000}},
            {{1, 3}, {-2, 2}},
            {{0, 1000}, {-32768, 0}},
            {{5, -1}, {6, -2}}},
           2);
    Expect(k->VecAbsF64Kernel, {{-0.0, 0.0}, {-2.0, 2.0}, {-kNan, kNan}});
    // The lowest integer has no positive counterpart, so its magnitude saturates, here and in the
    // 32-bit kernel.
    Expect(k->VecAbsS16Kernel, {{-32768, 32767}, {-7, 7}, {32767, 32767}});
    Expect(k->VecAbsS32Kernel, {{INT32_MIN, INT32_MAX}, {-7, 7}, {0, 0}});

    // The held value gives way just to a strictly smaller one. It therefore stays when either side
    // is a NaN, and +0.0 is not replaced by -0.0.
    Floats held{1, 1, kNan, 0.0f, 1};
    k->VecMinEveryF32Kernel(Floats{0, 2, 0, -0.0f, kNan}.data(), held.data(), 5);
    EXPECT_TRUE(SameBits(held, {0, 1, kNan, 0.0f, 1}));
}

template <class T>
void ExpectFlips(Map<T> flip, MapInPlace<T> flipInPlace)
{
    ForEachShape([&](int len, std::size_t offset) {
        const std::vector<T> values = RandomValues<T>(len);
        GuardedArray<T> dst(len, offset);
        flip(values.data(), dst.Data(), len);
        EXPECT_EQ(dst.Values(), std::vector<T>(values.rbegin(), values.rend()));
        // Reversing the reversed values again, this time in place, must restore the original
        // order.
        flipInPlace(dst.Data(), len);
        EXPECT_EQ(dst.Values(), values);
    });
}

TEST_P(TypedKernelsTest, Reverses)
{
    ExpectFlips(kTypedArithmeticRow->VecFlip8Kernel, kTypedArithmeticRow->VecFlip8InPlaceKernel);
    ExpectFlips(kTypedArithmeticRow->VecFlip16Kernel, kTypedArithmeticRow->VecFlip16InPlaceKernel);
}

TEST_P(TypedKernelsTest, ConvertsWhateverTheRoundingModeOfTheThread)
{
    const auto& k = kTypedConversionRow;
    // Rounding up is set for the whole test, so a conversion that relied on the thread being in
    // nearest mode would give other results in the tables below.
    SetSseRounding(SseRounding::Up);
    // The flags must be clear before the conversions start, because the check near the end looks
    // at what they have raised.
    ClearSseStatus();
    Expect(k->VecConvertS8ToF32Kernel, {{-128, -128.0f}, {127, 127.0f}, {-1, -1.0f}});
    Expect(k->VecConvertU8ToF32Kernel, {{255, 255.0f}, {0, 0.0f}, {128, 128.0f}});
    Expect(k->VecConvertU16ToF32Kernel, {{65535, 65535.0f}, {1, 1.0f}, {32768, 32768.0f}});
    // 16777217 is 2^24 + 1, which a float cannot hold, so a detour through single precision would
    // show.
    Expect(k->VecConvertS32ToF64Kernel, {{INT32_MIN, -0x1p31}, {16777217, 16777217.0}, {0, 0.0}});
    // The last two arguments are the rounding mode and the scale. Mode 1 takes ties to even, so
    // 2.5 becomes 2 and 3.5 becomes 4; a NaN becomes 0.
    Expect(k->VecConvertF32ToS8Kernel,
           {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {300, 127}, {-300, -128}, {kNan, 0}, {kInf, 127}}, 1, 0);
    // Mode 0 cuts towards zero, so both 2.7 and -2.7 lose their fraction.
    Expect(k->VecConvertF32ToS8Kernel, {{2.7f, 2}, {-2.7f, -2}, {kNan, 0}}, 0, 0);
    Expect(k->VecConvertF32ToU8Kernel, {{5, 2}, {-9, 0}, {600, 255}}, 1, 1);
    // The scale of -15 multiplies by 32768: 0.5 becomes 16384, and 1 becomes 32768, which
    // saturates.
    Expect(k->VecConvertF32ToS16Kernel, {{1, 32767}, {-1, -32768}, {0.5f, 16384}}, 1, -15);
    Expect(k->VecConvertF32ToU16Kernel, {{-1, 0}, {70000, 65535}, {40000.5f, 40000}}, 1, 0);
    Expect(k->VecConvertF32ToS32Kernel,
           {{3e9f, INT32_MAX}, {-3e9f, INT32_MIN}, {2147483520.0f, 2147483520}, {kNan, 0}, {0.5f, 0}}, 1, 0);
    // Half of 4294967285 is 2147483642.5, a tie close to the upper limit that goes to the even
    // neighbour.
    Expect(k->VecConvertF64ToS32Kernel,
           {{1e10, INT32_MAX}, {-kInf, INT32_MIN}, {4294967285.0, 2147483642}, {kNan, 0}, {3, 2}}, 1, 1);
    // The largest finite half is 65504. The value 65520 lies midway to 65536 and becomes infinity,
    // while 65519 still rounds down. At the other end 0x1.8p-24 is one and a half times the
    // smallest half and goes to the even 2.
    Expect(k->VecConvertF32ToHalfKernel,
           {{65519, 0x7BFF},
            {65520, 0x7C00},
            {-kNan, 0xFFFF},
            {0x1.8p-24f, 2},
            {0x1p-25f, 0},
            {2049, 0x6800},
            {-0.0f, 0x8000}},
           1);
    // When cutting, a finite value never becomes infinite: -70000 stops at the lowest finite half.
    Expect(k->VecConvertF32ToHalfKernel,
           {{-70000, 0xFBFF}, {kInf, 0x7C00}, {kNan, 0x7E00}, {0x1.8p-24f, 1}, {2051, 0x6801}}, 0);
    Expect(k->VecConvertS16ToHalfKernel, {{32767, 0x7800}, {-2051, 0xE802}, {0, 0}}, 1);
    Expect(k->VecConvertS16ToHalfKernel, {{32767, 0x77FF}, {-32768, 0xF800}, {1, 0x3C00}}, 0);
    // These quotients are rounded up, as the thread's mode says: 1/4 becomes 1 and -7/4 becomes
    // -1.
    Expect(k->VecConvertHalfToS16Kernel, {{0x3C00, 1}, {0x7E00, 0}, {0xFC00, -32768}, {0x7BFF, 16376}, {0xC700, -1}}, 1,
           2);
    // At this scale the result is not rounded up: 65504 divided by 2^17 is just under a half and
    // gives 0.
    Expect(k->VecConvertHalfToS16Kernel, {{0x7BFF, 0}, {0x7C00, 32767}, {0x3C00, 0}}, 1, 17);
    EXPECT_EQ(GetSseControl() & 1, 0u) << "the invalid-operation flag";
    // Puts the thread back to nearest for later tests and also verifies that no kernel left
    // another mode behind.
    EXPECT_EQ(SetSseRounding(SseRounding::Nearest), SseRounding::Up);
}

TEST_P(TypedKernelsTest, EveryHalfSurvivesTheRoundTrip)
{
    const auto& k = kTypedConversionRow;
    Expect(k->VecConvertHalfToF32Kernel,
           {{0x0001, 0x1p-24f}, {0xBC00, -1.0f}, {0x7BFF, 65504.0f}, {0x7C00, kInf}, {0x7E00, kNan}});
    std::vector<Half> halves;
    for (Half magnitude = 0; magnitude <= 0x7C00; ++magnitude)
    {
        // The lowest bit is copied into the sign, so odd magnitudes are negative and even ones
        // positive: 1 becomes 0x8001. The loop ends at infinity and leaves out the NaNs.
        halves.push_back(static_cast<Half>(magnitude | magnitude << 15));
    }
    const int len = static_cast<int>(halves.size());
    Floats floats(len);
    k->VecConvertHalfToF32Kernel(halves.data(), floats.data(), len);
    // Every half is exactly representable as a float, so neither mode has anything to round on the
    // way back.
    for (const int rndMode : {0, 1})
    {
        std::vector<Half> back(len);
        k->VecConvertF32ToHalfKernel(floats.data(), back.data(), len, rndMode);
        EXPECT_TRUE(SameBits(back, halves));
    }
}

/// `find(src, len, pMin, pMax)`
template <class T>
void ExpectExtremes(auto find)
{
    ForEachShape([&](int len, std::size_t offset) {
        // The seed depends on the shape, so that the extremes do not sit in the same places each
        // time.
        const std::vector<T> values = RandomValues<T>(len, static_cast<unsigned>(len + 200 * offset));
        GuardedArray<T> src(values, offset);
        T low{};
        T high{};
        find(src.Data(), len, &low, &high);
        EXPECT_EQ(low, std::ranges::min(values));
        EXPECT_EQ(high, std::ranges::max(values));
    });
}

TEST_P(TypedKernelsTest, FindsExtremes)
{
    const auto& k = kTypedReductionRow;
    // Makes a pair of separate kernels look like one joint kernel, so ExpectExtremes can check
    // both kinds.
    const auto both = [](auto min, auto max) {
        return [=](const auto* src, int len, auto* pMin, auto* pMax) {
            min(src, len, pMin);
            max(src, len, pMax);
        };
    };
    ExpectExtremes<double>(k->VecMinMaxF64Kernel);
    ExpectExtremes<U8>(k->VecMinMaxU8Kernel);
    ExpectExtremes<S16>(k->VecMinMaxS16Kernel);
    ExpectExtremes<U16>(k->VecMinMaxU16Kernel);
    ExpectExtremes<S32>(k->VecMinMaxS32Kernel);
    ExpectExtremes<double>(both(k->VecMinF64Kernel, k->VecMaxF64Kernel));
    ExpectExtremes<S16>(both(k->VecMinS16Kernel, k->VecMaxS16Kernel));

    // Both extremes occur twice, and the index of the first occurrence is expected.
    const double doubles[] = {3, 1, 2, 7, 7, 0.5, 0.5};
    double extreme = 0;
    int index = 0;
    k->VecMaxIndexF64Kernel(doubles, 7, &extreme, &index);
    EXPECT_EQ(std::pair(extreme, index), std::pair(7.0, 3));
    k->VecMinIndexF64Kernel(doubles, 7, &extreme, &index);
    EXPECT_EQ(std::pair(extreme, index), std::pair(0.5, 5));

    const std::vector<S16> words = RandomValues<S16>(48);
    EXPECT_EQ(k->VecMaxBlockS16Kernel(words.data(), 48), std::ranges::max(words));
    EXPECT_EQ(k->VecMinBlockS16Kernel(words.data(), 48), std::ranges::min(words));
    EXPECT_EQ(k->VecFindS16Kernel(words.data(), 48, words[29]), 29);
    // The wanted word lies just behind the part that is searched, so the result is the length,
    // meaning not found.
    EXPECT_EQ(k->VecFindS16Kernel(words.data(), 29, words[29]), 29);
}

// Turns a reference number into an element of a kernel's type. For a real type the imaginary part
// is dropped, so callers keep it at zero there.
template <class T>
T Make(std::complex<double> z)
{
    if constexpr (std::is_arithmetic_v<T>)
        return static_cast<T>(z.real());
    else
        return {static_cast<decltype(T::re)>(z.real()), static_cast<decltype(T::re)>(z.imag())};
}

/// Sums small integers, which every type holds exactly.
template <class A, class B, class Result, class... Scale>
void ExpectDot(TypedReductionBodies::Dot<A, B, Result, Scale...> kernel)
{
    std::vector<A> a;
    std::vector<B> b;
    std::complex<double> sum;
    for (int i = 0; i < 19; ++i)
    {
        // The imaginary part is zero for real types, so one formula serves real, mixed and complex
        // products. No factor is conjugated.
        const std::complex<double> x(i - 7, std::is_arithmetic_v<A> ? 0 : i % 5);
        const std::complex<double> y(i % 4 + 1, std::is_arithmetic_v<B> ? 0 : 3 - i);
        a.push_back(Make<A>(x));
        b.push_back(Make<B>(y));
        sum += x * y;
    }
    static constexpr double kScale = 3.0;
    GuardedArray<A> src1(a, 1);
    std::vector<Result> result(1);
    // The pack is empty for kernels without a scale, and then nothing is passed here. Otherwise it
    // is a single pointer, which is why the factor has static storage.
    kernel(src1.Data(), b.data(), 19, result.data(), Scale{&kScale}...);
    EXPECT_TRUE(SameBits(result, {Make<Result>(sum * (sizeof...(Scale) == 0 ? 1.0 : kScale))}));
}

TEST_P(TypedKernelsTest, SumsProducts)
{
    const auto& k = kTypedReductionRow;
    [](auto... kernels) {
        (ExpectDot(kernels), ...);
    }(k->VecDotProductF32ToF64Kernel, k->VecDotProductF32C32ToC64Kernel, k->VecDotProductC32ToC64Kernel,
      k->VecDotProductF32C32Kernel, k->VecDotProductC32Kernel, k->VecDotProductF64Kernel, k->VecDotProductF64C64Kernel,
      k->VecDotProductC64Kernel, k->VecDotProductS16ToS64Kernel, k->VecDotProductS16ToS64BlockKernel,
      k->VecDotProductS16CS16ToCS64Kernel, k->VecDotProductCS16ToCS64Kernel, k->VecDotProductS32ScaledKernel,
      k->VecDotProductS32CS32ScaledKernel, k->VecDotProductCS32ScaledKernel, k->VecDotProductS16S32ScaledKernel);

    // Each product is 2^30, so two of them already exceed a signed 32-bit sum and the total needs
    // the wide accumulator.
    const std::vector<S16> lowest(9, INT16_MIN);
    S64 wide = 0;
    k->VecDotProductS16ToS64Kernel(lowest.data(), lowest.data(), 9, &wide);
    EXPECT_EQ(wide, S64{9} << 30);

    const S32 factor = 5;
    // The exact product is 25. Half of it, 12.5, goes to the even 12, and the huge factors
    // saturate at either end.
    for (const auto& [scale, expected] : {std::pair{0.5, 12}, {1e9, INT32_MAX}, {-1e9, INT32_MIN}})
    {
        S32 result = 0;
        k->VecDotProductS32ScaledKernel(&factor, &factor, 1, &result, &scale);
        EXPECT_EQ(result, expected);
    }
}

// Runs a table of interleaved numbers through a kernel that wants real and imaginary parts in
// separate arrays, so both kernel forms share their cases.
template <class T, class... More>
void ExpectSplit(MapSplit<T, T, More...> kernel, Table<Interleaved<T>, T> cases, auto... more)
{
    cases.Check([&](const Interleaved<T>* src, T* dst, int len) {
        std::vector<T> re(len);
        std::vector<T> im(len);
        for (int i = 0; i < len; ++i)
        {
            const auto* const bytes = reinterpret_cast<const std::byte*>(src + i);
            // The source may start at an offset that does not suit its type, so the parts are
            // copied out as bytes.
            std::memcpy(&re[i], bytes, sizeof(T));
            std::memcpy(&im[i], bytes + sizeof(T), sizeof(T));
        }
        kernel(re.data(), im.data(), dst, len, more...);
    });
}

TEST_P(TypedKernelsTest, TakesMagnitudesAndPhases)
{
    const auto& k = kTypedComplexRow;
    const Cases<C64, double> doubles{{{3, 4}, 5}, {{-0.0, 0}, 0}, {{-5, 12}, 13}};
    Expect(k->VecMagnitudeC64Kernel, doubles);
    ExpectSplit(k->VecMagnitudeSplitC64Kernel, doubles);
    // The magnitudes are halved and ties go to even: 5 gives 2.5 and then 2, 7 gives 3.5 and then
    // 4. The lowest pair has magnitude 46340.95, which fits again after halving.
    const Cases<CS16, S16> halved{{{3, 4}, 2}, {{7, 0}, 4}, {{-32768, -32768}, 23170}, {{0, 0}, 0}, {{5, 1}, 3}};
    Expect(k->VecMagnitudeCS16ScaledKernel, halved, 1);
    ExpectSplit(k->VecMagnitudeSplitCS16ScaledKernel, halved, 1);
    Expect(k->VecMagnitudeCS16ScaledKernel, {{{-32768, -32768}, 32767}, {{1, 1}, 6}, {{0, 0}, 0}}, -2);
    Expect(k->VecMagnitudeCS32ScaledKernel, {{{INT32_MIN, 0}, INT32_MAX}, {{300000, -400000}, 500000}, {{1, 2}, 2}}, 0);
    // The square of 0x1p-70 is 2^-140, which a float holds only as a denormal, yet the root must
    // come out exactly.
    ExpectSplit(k->VecMagnitudeSplitC32Kernel, {{{0, 0}, 0.0f}, {{kInf, 1}, kInf}, {{0, 0x1p-70f}, 0x1p-70f}});

    const CS16 integers[] = {{-32768, -32768}, {0, 0}, {3, -4}};
    Floats roots(3);
    k->VecMagnitudeCS16ToF32Kernel(integers, roots.data(), 3);
    EXPECT_NEAR(roots[0], 46340.95f, 0.02f);
    EXPECT_EQ(roots[1], 0.0f);
    EXPECT_NEAR(roots[2], 5.0f, 2e-6f);

    const Floats re = RandomValues(11, 1);
    const Floats im = RandomValues(11, 2);
    Floats magnitudes(11);
    Floats phases(11);
    k->VecMagnitudeSplitC32Kernel(re.data(), im.data(), magnitudes.data(), 11);
    k->VecPhaseSplitC32Kernel(re.data(), im.data(), phases.data(), 11);
    for (int i = 0; i < 11; ++i)
    {
        EXPECT_NEAR(magnitudes[i], std::hypot(re[i], im[i]), 1e-6);
        EXPECT_NEAR(phases[i], std::atan2(im[i], re[i]), 1e-6);
    }

    std::vector<C32> products(7, {3, 4});
    // The factors are (1, 2) and (3, 4), so the product is (3 - 8, 4 + 6).
    k->VecMulC32InPlaceKernel(std::vector<C32>(7, {1, 2}).data(), products.data(), 7);
    EXPECT_TRUE(SameBits(products, std::vector<C32>(7, {-5, 10})));
}

TEST_P(TypedKernelsTest, ClampsRealNumbers)
{
    const auto& k = kTypedThresholdRow;
    const By<float> f{1};
    const By<double> d{1};
    // Mode 2 raises to the level in the single-precision kernel but lowers to it in the
    // double-precision one below. A NaN becomes the level in each of these cases.
    ExpectClamp(k->VecClampF32Kernel, f, 2, {{0.5f, 1}, {2, 2}, {kNan, 1}});
    ExpectClamp(k->VecClampF32Kernel, f, 1, {{0.5f, 0.5f}, {2, 1}, {kNan, 1}});
    ExpectClamp(k->VecClampF64Kernel, d, 2, {{0.5, 0.5}, {2, 1}, {kNan, 1}});
    ExpectClamp(k->VecClampS16Kernel, S16{-3}, 0, {{-32768, -3}, {-2, -2}, {32767, 32767}});
    Expect(k->VecClampBelowS32Kernel, {{INT32_MIN, 5}, {6, 6}, {4, 5}}, 5);
    Expect(k->VecClampAboveS32Kernel, {{INT32_MAX, 5}, {-6, -6}, {6, 5}}, 5);
    Expect(k->VecClampBelowS32InPlaceKernel, {{4, 5}, {6, 6}}, 5);
    Expect(k->VecClampAboveS32InPlaceKernel, {{4, 4}, {6, 5}}, 5);

    float single = 0.0f;
    double twice = 3.0;
    k->VecClampF32InPlaceKernel(f, &single, 1, 0);
    k->VecClampF64InPlaceKernel(d, &twice, 1, 1);
    EXPECT_EQ(std::pair(single, twice), std::pair(1.0f, 1.0));

    Expect(k->VecClampMagnitudeAboveF32Kernel, {{2.5f, 1}, {-3, -1}, {0.5f, 0.5f}, {kNan, 1}, {-0.0f, -0.0f}}, f);
    // The sign bit decides the side, even for zeros and NaNs: -0.0 becomes -1 and 0.0 becomes 1.
    Expect(k->VecClampMagnitudeBelowF32Kernel, {{0.5f, 1}, {-0.0f, -1}, {0.0f, 1}, {-2, -2}, {-kNan, -1}}, f);
    Expect(k->VecClampMagnitudeAboveF64Kernel, {{2.5, 1}, {-3, -1}, {0.5, 0.5}}, d);
    Expect(k->VecClampMagnitudeBelowF64Kernel, {{2.5, 2.5}, {-0.5, -1}, {0, 1}}, d);
    // The magnitude of -32768 is one above this level although it does not fit the type, so the
    // value must still move to -32767.
    Expect(k->VecClampMagnitudeAboveS16Kernel, {{-32768, -32767}, {32767, 32767}, {3, 3}}, S16{32767});
    Expect(k->VecClampMagnitudeBelowS16Kernel, {{0, 100}, {-5, -100}, {-32768, -32768}, {99, 100}, {101, 101}},
           S16{100});
    Expect(k->VecClampMagnitudeAboveS32Kernel, {{INT32_MIN, -9}, {10, 9}, {3, 3}}, 9);
    Expect(k->VecClampMagnitudeBelowS32Kernel, {{INT32_MIN, INT32_MIN}, {0, 9}, {-1, -9}}, 9);
}

TEST_P(TypedKernelsTest, ClampsComplexNumbersKeepingTheirPhase)
{
    const auto& k = kTypedThresholdRow;
    // Mode 1 shortens and mode 0 lengthens. The parts are rounded so that the bound holds: the
    // level 5 allows (-3, -3) with length 4.24, whereas (-4, -4) would have 5.66.
    ExpectClamp(k->VecClampMagnitudeCS16Kernel, S16{5}, 1,
                {{{-6, 8}, {-3, 4}}, {{3, 4}, {3, 4}}, {{-32768, -32768}, {-3, -3}}});
    // Zero has no phase and goes to the real axis. For (1, -1) the parts become 8, since 7 would
    // give a length of 9.9, still below the level.
    ExpectClamp(k->VecClampMagnitudeCS16Kernel, S16{10}, 0, {{{3, 4}, {6, 8}}, {{0, 0}, {10, 0}}, {{1, -1}, {8, -8}}});
    // The level counts by its magnitude, 32768, which then saturates to 32767 as a result.
    ExpectClamp(k->VecClampMagnitudeCS16Kernel, S16{-32768}, 0, {{{1, 0}, {32767, 0}}, {{-32768, 5}, {-32768, 5}}});
    // A negative level keeps its sign just for zero, which becomes (-2, 0); other numbers are
    // scaled to length 2.
    ExpectClamp(k->VecClampMagnitudeC64Kernel, By<double>{-2}, 0,
                {{{0, 0}, {-2, 0}}, {{0, 1}, {0, 2}}, {{3, 0}, {3, 0}}});
    ExpectClamp(k->VecClampMagnitudeC64Kernel, By<double>{5}, 1, {{{6, 8}, {3, 4}}, {{3, 4}, {3, 4}}});
    ExpectClamp(k->VecClampMagnitudeC32Kernel, By<float>{1}, 1, {{{0.3f, 0.4f}, {0.3f, 0.4f}}, {{kNan, 9}, {kNan, 9}}});

    const std::vector<C32> values{{0.6f, 0.8f}, {-0.0f, 0}, {3, -4}, {0, 0x1p-70f}, {-30, 40}, {1, 0}, {0, 0}};
    const std::vector<C32> raised{{1.2f, 1.6f}, {2, 0}, {3, -4}, {0, 2}, {-30, 40}, {2, 0}, {2, 0}};
    const std::vector<C32> lowered{{0.6f, 0.8f}, {0, 0}, {1.2f, -1.6f}, {0, 0}, {-1.2f, 1.6f}, {1, 0}, {0, 0}};
    for (const int mode : {0, 1})
    {
        GuardedArray<C32> array(values, 8 * mode);
        k->VecClampMagnitudeC32InPlaceKernel(By<float>{2}, array.Data(), array.Length(), mode);
        for (std::size_t i = 0; i < values.size(); ++i)
        {
            const C32 actual = array.Values()[i];
            const C32 expected = (mode == 0 ? raised : lowered)[i];
            // The tolerance also covers the tiny 0x1p-70, which is listed as 0 among the lowered
            // values.
            EXPECT_NEAR(actual.re, expected.re, 5e-5) << i;
            EXPECT_NEAR(actual.im, expected.im, 5e-5) << i;
        }
    }
}

template <class T>
void ExpectReplacements(auto below, auto above)
{
    // Integers use 0 in place of the NaN, because 0 fits both tables: it is below the level 1 and
    // gets replaced, and it is not above it and stays.
    const auto nan = std::numeric_limits<T>::has_quiet_NaN ? std::numeric_limits<T>::quiet_NaN() : T{0};
    Expect(below, {{-1, 9}, {1, 1}, {2, 2}, {nan, 9}, {0, 9}}, By<T>{1}, By<T>{9});
    Expect(above, {{-1, -1}, {1, 1}, {2, 9}, {nan, nan}, {0, 0}}, By<T>{1}, By<T>{9});
}

template <class T>
void ExpectReplacementsByMagnitude(auto below, auto above)
{
    const Interleaved<T> value{1, -2};
    const Interleaved<T> huge{-32768, -32768};
    // The level -5 acts as 5. The number (3, 4) lies exactly on it and stays, whereas (3, -3) has
    // length 4.24 and is replaced.
    Expect(below, {{{3, 4}, {3, 4}}, {{3, -3}, value}, {huge, huge}}, By<T>{-5}, &value);
    Expect(above, {{{3, 4}, {3, 4}}, {{-4, 4}, value}, {huge, value}}, By<T>{5}, &value);
    if constexpr (std::is_floating_point_v<T>)
    {
        // A NaN counts as above the level and not as below it, so the first kernel keeps it and
        // the second replaces it. The real kernels treat it the other way round.
        Expect(below, {{{kNan, 0}, {kNan, 0}}}, By<T>{5}, &value);
        Expect(above, {{{0, kNan}, value}}, By<T>{5}, &value);
    }
}

template <class T>
void ExpectReplacementsOutside(auto... kernels)
{
    // For integers -99 takes the place of the NaN. It lies below the lower level, so it gets the
    // same replacement, 5, that a NaN must get.
    const auto nan = std::numeric_limits<T>::has_quiet_NaN ? std::numeric_limits<T>::quiet_NaN() : T{-99};
    const Cases<T> cases{{-2, 5}, {2, -6}, {-1, -1}, {1, 1}, {nan, 5}};
    (Expect(kernels, cases, By<T>{-1}, By<T>{5}, By<T>{1}, By<T>{-6}), ...);
}

TEST_P(TypedKernelsTest, ReplacesWhatLiesBeyondALevel)
{
    const auto& k = kTypedThresholdRow;
    ExpectReplacements<float>(k->VecReplaceBelowF32Kernel, k->VecReplaceAboveF32Kernel);
    ExpectReplacements<double>(k->VecReplaceBelowF64Kernel, k->VecReplaceAboveF64Kernel);
    ExpectReplacements<double>(k->VecReplaceBelowF64InPlaceKernel, k->VecReplaceAboveF64InPlaceKernel);
    ExpectReplacements<S16>(k->VecReplaceBelowS16Kernel, k->VecReplaceAboveS16Kernel);
    ExpectReplacementsByMagnitude<S16>(k->VecReplaceMagnitudeBelowCS16Kernel, k->VecReplaceMagnitudeAboveCS16Kernel);
    ExpectReplacementsByMagnitude<float>(k->VecReplaceMagnitudeBelowC32Kernel, k->VecReplaceMagnitudeAboveC32Kernel);
    ExpectReplacementsByMagnitude<double>(k->VecReplaceMagnitudeBelowC64Kernel, k->VecReplaceMagnitudeAboveC64Kernel);
    ExpectReplacementsByMagnitude<double>(k->VecReplaceMagnitudeBelowC64InPlaceKernel,
                                          k->VecReplaceMagnitudeAboveC64InPlaceKernel);
    ExpectReplacementsOutside<float>(k->VecReplaceOutsideF32Kernel, k->VecReplaceOutsideF32InPlaceKernel);
    ExpectReplacementsOutside<double>(k->VecReplaceOutsideF64Kernel, k->VecReplaceOutsideF64InPlaceKernel);
    ExpectReplacementsOutside<S16>(k->VecReplaceOutsideS16Kernel, k->VecReplaceOutsideS16InPlaceKernel);
    ExpectReplacementsOutside<S32>(k->VecReplaceOutsideS32Kernel, k->VecReplaceOutsideS32InPlaceKernel);
}
} // namespace
