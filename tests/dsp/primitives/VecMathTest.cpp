/*
 * Vector math functions are run at the CPU level that Level() reports and held to error bounds,
 * exact bit patterns and status codes. Sines, logarithms, exponentials, roots and powers are first
 * brought to one shape, Entry, with a source, a destination and a length, so the same helpers can
 * drive them. Apply runs an entry in place on a copy, WorstError sweeps many arguments against a
 * long double function, and ExpectCases pins single values together with their status. Level 0
 * serves as the reference: fast entries must match accurate ones there and differ from them at
 * higher levels.
 */
#include "dsp/primitives/VecMath.h"

#include "support/dsp/primitives/EveryLevelTest.h"
#include "support/dsp/primitives/GuardedArray.h"

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <xmmintrin.h>

namespace
{
using Floats = std::vector<float>;
using Entry = PrimStatus (*)(const float*, float*, std::int32_t);

constexpr float Bits(std::uint32_t bits)
{
    return std::bit_cast<float>(bits);
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kMax = std::numeric_limits<float>::max();
// The NaN with sign bit set and an empty payload, which SSE itself produces for an invalid
// operation. Cases compare against these exact bits, so another quiet NaN would not do in its
// place.
constexpr float kDomainNan = Bits(0xFFC00000);
// Bit 22, the quiet bit, is clear here, which makes the NaN a signalling one. Setting that bit
// gives 0x7F800123 | 0x00400000 = 0x7FC00123, the next constant, so the payload 0x123 shows
// whether an entry passed the NaN on, quieted it or replaced it.
constexpr float kSignalling = Bits(0x7F800123);
constexpr float kQuieted = Bits(0x7FC00123);

// Turns a function with two outputs into one with a single output by sending the unwanted half to
// a scratch vector. The destination goes in the sine or the cosine position according to
// WantsCosine.
template <auto SinCos, bool WantsCosine, class T>
PrimStatus OneOf(const T* src, T* dst, std::int32_t len)
{
    // At least one element is needed: with a length of 0 the scratch pointer could be null and
    // would spoil the tests that expect kPrimBadSize, and a length of -5 would turn into an
    // enormous size.
    std::vector<T> other(static_cast<std::size_t>(std::max(len, 1)));
    return WantsCosine ? SinCos(src, other.data(), dst, len) : SinCos(src, dst, other.data(), len);
}

// Binding the exponent as a template argument leaves a plain function whose address fits Entry; a
// capturing lambda could not be converted to a function pointer.
template <auto PowConst, float Exponent>
PrimStatus Raise(const float* src, float* dst, std::int32_t len)
{
    return PowConst(src, Exponent, dst, len);
}

constexpr Entry kSin = OneOf<VecSinCosF32, false>;
constexpr Entry kCos = OneOf<VecSinCosF32, true>;
constexpr Entry kSinFast = OneOf<VecSinCosF32Fast, false>;
constexpr Entry kCosFast = OneOf<VecSinCosF32Fast, true>;
constexpr auto kSin64 = OneOf<VecSinCosF64, false, double>;
constexpr auto kCos64 = OneOf<VecSinCosF64, true, double>;

// The vector is taken by value and serves as both source and destination, so each use also
// exercises work in place while the caller's arguments stay as they were. The status is stored
// only when a pointer is given.
template <class T>
std::vector<T> Apply(PrimStatus (*entry)(const T*, T*, std::int32_t), std::vector<T> values,
                     PrimStatus* status = nullptr)
{
    const PrimStatus result = entry(values.data(), values.data(), static_cast<std::int32_t>(values.size()));
    if (status != nullptr)
    {
        *status = result;
    }
    return values;
}

Floats Uniform(double low, double high, std::size_t count = 20003)
{
    std::mt19937 random(static_cast<unsigned>(count));
    Floats values(count);
    for (float& value : values)
    {
        value = static_cast<float>(low + (high - low) * static_cast<double>(random()) / 0x1p32);
    }
    return values;
}

/// Every binade, the subnormal ones included, and then closely around 1.
Floats Positives()
{
    Floats values = Uniform(0.97, 1.03);
    // Stepping through bit patterns spreads the values evenly over the exponents: a normal binade
    // holds 8388608 patterns, so a stride of 65521 lands in each about 128 times. As the stride is
    // no power of two, the low mantissa bits change as well. The loop ends before 0x7F800000,
    // which is infinity.
    for (std::uint32_t bits = 1; bits < 0x7F800000; bits += 65521)
    {
        values.push_back(Bits(bits));
    }
    return values;
}

Floats Negated(Floats values)
{
    std::ranges::transform(values, values.begin(), std::negate());
    return values;
}

// Measures the error in units of the spacing of T around the exact value. For float and an exact
// value of 1 the exponent is 0 and the difference is scaled by 2^23, so an error of 2^-23 counts
// as 1.
template <class T>
double UlpError(T actual, long double exact)
{
    using Limits = std::numeric_limits<T>;
    // The exponent is held at -126 or above for float because subnormal numbers all share the
    // spacing 2^-149. Zero is handled apart, since std::ilogb has no real exponent to give for it.
    const int exponent = exact == 0 ? Limits::min_exponent - 1 : std::max(std::ilogb(exact), Limits::min_exponent - 1);
    return static_cast<double>(std::ldexp(std::abs(actual - exact), Limits::digits - 1 - exponent));
}

double AbsoluteError(float actual, long double exact)
{
    return static_cast<double>(std::abs(actual - exact));
}

// The exact value must not be zero. A result of 0 against an exact 0 would give NaN, which
// WorstError counts as a failure.
double RelativeError(float actual, long double exact)
{
    return static_cast<double>(std::abs(actual / exact - 1));
}

double WorstError(Entry entry, long double (*exact)(long double), const Floats& arguments,
                  double (*error)(float, long double) = UlpError<float>)
{
    const Floats results = Apply(entry, arguments);
    double worst = 0.0;
    for (std::size_t i = 0; i < results.size(); ++i)
    {
        const double one = error(results[i], exact(arguments[i]));
        // std::max(worst, NaN) would return worst and hide a broken result, so a NaN is turned
        // into infinity, which then stays the maximum and fails any finite bound.
        worst = std::isnan(one) ? HUGE_VAL : std::max(worst, one);
    }
    return worst;
}

// A case that names no status expects kPrimOk, so a row with just two numbers also asserts that
// its argument raises no event.
struct Case
{
    float x;
    float expected;
    PrimStatus status = kPrimOk;
};

/// Tries each argument alone, and at several places among ordinary neighbours.
template <class Function>
void ExpectCases(Function function, std::initializer_list<Case> cases)
{
    for (const Case& one : cases)
    {
        // With 19 elements, place 2 falls into the first group of four, 13 into a later group of
        // four or eight, and 17 into the three left over after 16. Length 1 leaves no full group
        // at all. The neighbours are 1, so the expected status must come from the element under
        // test.
        for (const auto& [len, place] : {std::pair{1, 0}, {19, 2}, {19, 13}, {19, 17}})
        {
            Floats values(len, 1.0f);
            values[place] = one.x;
            EXPECT_EQ(function(values.data(), values.data(), len), one.status) << one.x;
            EXPECT_TRUE(SameBits<float>({values[place]}, {one.expected})) << one.x << " at " << place;
        }
    }
}

// Used by the tests that hold for any entry, whatever it computes. The two-operand powers receive
// the source twice and so compute x to the power x, which also means that a null source is null
// for both operands.
constexpr Entry kAllEntries[] = {
    kSin,
    kCos,
    kSinFast,
    kCosFast,
    VecLog10F32,
    VecLog10F32Fast,
    VecLnF32,
    VecLnF32Fast,
    VecExpF32,
    VecExpF32Fast,
    VecSqrtF32,
    VecSqrtF32Fast,
    Raise<VecPowConstF32, 1.7f>,
    Raise<VecPowConstF32, 2.0f>,
    Raise<VecPowConstF32Ex, 3.0f>,
    [](const float* src, float* dst, std::int32_t len) { return VecPowF32(src, src, dst, len); },
    [](const float* src, float* dst, std::int32_t len) { return VecPowF32Alt(src, src, dst, len); }};

using VecMathTest = EveryLevelTest;
INSTANTIATE_AT_EVERY_LEVEL(VecMathTest);

TEST_P(VecMathTest, ChecksPointersBeforeTheLength)
{
    float x = 3.0f;
    for (const Entry entry : kAllEntries)
    {
        // Both faults are present at once, a null pointer and a length of zero, so the status
        // shows which one is looked at first.
        EXPECT_EQ(entry(nullptr, &x, 0), kPrimNullPointer);
        EXPECT_EQ(entry(&x, nullptr, 0), kPrimNullPointer);
        EXPECT_EQ(entry(&x, &x, 0), kPrimBadSize);
        EXPECT_EQ(entry(&x, &x, -5), kPrimBadSize);
    }
    EXPECT_EQ(VecPowF32(&x, nullptr, &x, 1), kPrimNullPointer);
    EXPECT_EQ(x, 3.0f);

    double wide = 3.0;
    EXPECT_EQ(VecSinCosF64(&wide, &wide, nullptr, 0), kPrimNullPointer);
    EXPECT_EQ(VecSinCosF64LA(&wide, nullptr, &wide, 1), kPrimNullPointer);
    // The order differs by level: at level 0 the null cosine output is reported, while at the
    // other levels the zero length is reported before it.
    EXPECT_EQ(VecSinCosF64LA(&wide, &wide, nullptr, 0), Level() == 0 ? kPrimNullPointer : kPrimBadSize);
}

TEST_P(VecMathTest, LengthAndAlignmentDoNotChangeResults)
{
    const Floats arguments = Uniform(0.1, 9.0, 40);
    for (const Entry entry : kAllEntries)
    {
        // One run over all 40 arguments supplies the expected bits, and each shorter run must
        // reproduce its prefix. A value therefore may not depend on whether it was computed in a
        // full group or in the remainder. The arguments stay between 0.1 and 9, where every entry
        // returns kPrimOk.
        const Floats all = Apply(entry, arguments);
        for (std::size_t len = 1; len <= arguments.size(); ++len)
        {
            // The two offsets follow different cycles, so source and destination are seldom
            // shifted alike: a length of 17 gives offsets 3 and 1.
            GuardedArray<float> src(Floats(arguments.data(), arguments.data() + len), len % 7);
            GuardedArray<float> dst(len, len % 16);
            ASSERT_EQ(entry(src.Data(), dst.Data(), dst.Length()), kPrimOk);
            ASSERT_TRUE(SameBits(dst.Values(), Floats(all.data(), all.data() + len)));
        }
    }
}

TEST_P(VecMathTest, IgnoresAndRestoresTheCallersFloatingPointMode)
{
    Floats arguments = Uniform(0.1, 9.0, 24);
    // These are values on which the mode would show. 1e-40 is subnormal already, and the square of
    // 1e-20 is 1e-40, which flushing to zero would wipe out; -100 and infinity bring in the
    // special cases.
    arguments.insert(arguments.end(), {1e-40f, -100.0f, kInf, 1e-20f});
    const unsigned original = _mm_getcsr();
    for (const unsigned mode : {_MM_FLUSH_ZERO_ON, _MM_ROUND_UP, _MM_ROUND_DOWN, 0x40 /* denormals are zero */})
    {
        for (const Entry entry : kAllEntries)
        {
            // The exception masks must be part of the word, because otherwise the invalid
            // operations among these arguments would trap instead of returning a result.
            const unsigned word = _MM_MASK_MASK | mode;
            _mm_setcsr(word);
            const Floats results = Apply(entry, arguments);
            // The control word is read straight after the call and the original restored before
            // anything is compared, so that neither the second Apply nor the test framework runs
            // in the altered mode.
            const unsigned afterwards = _mm_getcsr();
            _mm_setcsr(original);
            EXPECT_EQ(afterwards, word);
            EXPECT_TRUE(SameBits(results, Apply(entry, arguments)));
        }
    }
}

TEST_P(VecMathTest, ADomainErrorRaisesTheInvalidFlag)
{
    // Exception flags are sticky: once set they remain until cleared. Hence the reset here, and
    // hence the legal root of 4 comes before that of -4; in the opposite order the first check
    // would see a flag left by the other.
    _MM_SET_EXCEPTION_STATE(0);
    Apply<float>(Raise<VecPowConstF32, 0.5f>, {4.0f});
    EXPECT_EQ(_MM_GET_EXCEPTION_STATE() & _MM_EXCEPT_INVALID, 0u);
    Apply<float>(Raise<VecPowConstF32, 0.5f>, {-4.0f});
    EXPECT_NE(_MM_GET_EXCEPTION_STATE() & _MM_EXCEPT_INVALID, 0u);
}

TEST_P(VecMathTest, AccurateEntriesGiveTheBitsOfTheReferenceLevel)
{
    Floats arguments = Uniform(0.0, 20.0, 4000);
    for (const Entry entry :
         {kSin, kCos, Entry{VecLog10F32}, Entry{VecLnF32}, Entry{VecExpF32}, Entry{Raise<VecPowConstF32, 1.7f>}})
    {
        // This must run before the scoped object below switches to level 0, or the reference would
        // be compared with itself. VecSqrtF32 is not in the list; its own test allows it a
        // different error from level 3 on.
        const Floats results = Apply(entry, arguments);
        const ScopedCpuLevel reference(0);
        EXPECT_TRUE(SameBits(results, Apply(entry, arguments)));
    }

    const std::pair<Entry, Entry> pairs[] = {{kSinFast, kSin},
                                             {VecLog10F32Fast, VecLog10F32},
                                             {VecLnF32Fast, VecLnF32},
                                             {VecExpF32Fast, VecExpF32},
                                             {VecSqrtF32Fast, VecSqrtF32},
                                             {Raise<VecPowConstF32Ex, 3.0f>, Raise<VecPowConstF32, 3.0f>},
                                             {Raise<VecPowConstF32Ex, 4.0f>, Raise<VecPowConstF32, 4.0f>}};
    for (const auto& [fast, accurate] : pairs)
    {
        // This asserts both directions: equality at level 0, and at least one different value
        // among the 4000 at any other level. The comparison would be false for a NaN, but
        // arguments from 0 to 20 produce none.
        EXPECT_EQ(Apply(fast, arguments) == Apply(accurate, arguments), Level() == 0);
    }
}

TEST_P(VecMathTest, TheLastEventGivesTheStatus)
{
    const auto statusOf = [](Entry entry, const Floats& values) {
        PrimStatus status = kPrimOk;
        Apply(entry, values, &status);
        return status;
    };
    // The 0 is a pole and the -1 after it a domain error, which replaces it; the ordinary 2 does
    // not clear the status. In the next line the pole at index 5 likewise replaces the domain
    // error at index 0, and the infinity at the end counts as no event.
    EXPECT_EQ(statusOf(VecLnF32, {0, -1, 2}), kPrimDomainError);
    EXPECT_EQ(statusOf(VecLog10F32, {-1, 1, 1, 1, 1, 0, 1, 1, kInf}), kPrimPole);
    EXPECT_EQ(statusOf(VecExpF32, {100, -100}), kPrimUnderflow);
    EXPECT_EQ(statusOf(VecExpF32Fast, {-100, 100}), kPrimOverflow);
}

TEST_P(VecMathTest, SinCosF32)
{
    const Floats arguments = Uniform(-10000.0, 10000.0);
    EXPECT_LT(WorstError(kSin, sinl, arguments), 1.0);
    EXPECT_LT(WorstError(kCos, cosl, arguments), 1.0);
    // The fast entries are held to an absolute error, because close to a zero crossing even a tiny
    // absolute error amounts to a great many ulps.
    EXPECT_LT(WorstError(kSinFast, sinl, arguments, AbsoluteError), 1.4e-5);
    EXPECT_LT(WorstError(kCosFast, cosl, arguments, AbsoluteError), 1.4e-5);
    // Above 10000 the accurate sine must be all but correctly rounded, as 0.5 ulp is the least
    // that rounding can guarantee. This is far tighter than the bound of 1 for smaller arguments.
    EXPECT_LT(WorstError(kSin, sinl, Uniform(10000.01, 1e6)), 0.50001);

    for (const auto& [sine, cosine] : {std::pair{kSin, kCos}, {kSinFast, kCosFast}})
    {
        // Sine must be odd and cosine even to the last bit, so reduction and rounding have to
        // treat both signs alike.
        EXPECT_TRUE(SameBits(Apply(sine, Negated(arguments)), Negated(Apply(sine, arguments))));
        EXPECT_TRUE(SameBits(Apply(cosine, Negated(arguments)), Apply(cosine, arguments)));
        ExpectCases(sine, {{0.0f, 0.0f},
                           {-0.0f, -0.0f},
                           {1e-42f, 1e-42f},
                           {1e30f, -0.791163445f},
                           {kMax, -0.521876514f},
                           {kInf, kDomainNan, kPrimDomainError},
                           {kSignalling, kQuieted}});
        ExpectCases(cosine, {{-0.0f, 1.0f},
                             {-1e30f, -0.61160481f},
                             {kMax, 0.853021026f},
                             {-kInf, kDomainNan, kPrimDomainError},
                             {kSignalling, kQuieted}});
    }
}

TEST_P(VecMathTest, SinCosF64)
{
    std::vector<double> arguments;
    for (const float x : Uniform(-50.0, 50.0))
    {
        // Cubing gathers the arguments near zero but still reaches about 126250 at either end;
        // half of the draws lie within 25 of zero and end up below about 15800 in magnitude.
        arguments.push_back(x * x * x * 1.01); // to both sides of the limit of the fast path
    }
    const std::vector<double> sines = Apply(kSin64, arguments);
    const std::vector<double> cosines = Apply(kCos64, arguments);
    const std::vector<double> roughSines = Apply(OneOf<VecSinCosF64LA, false, double>, arguments);
    const std::vector<double> roughCosines = Apply(OneOf<VecSinCosF64LA, true, double>, arguments);
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        // The reference is reduced here: not every run-time library does that well.
        const long double turns = std::round(arguments[i] / 6.283185307179586L);
        // Two pi is subtracted in two parts. The first has only 40 significant bits and the number
        // of turns, about 20100 at most, needs 15, so their product is exact in a 64-bit
        // significand. The second part then restores the digits cut off from the first.
        const long double x = (arguments[i] - turns * 0x1.921fb54442p+2L) - turns * 2.97741899219464924944e-12L;
        for (const auto& [actual, exact] : {std::pair{sines[i], sinl(x)}, {cosines[i], cosl(x)}})
        {
            // Where the exact value is close to zero an ulp becomes smaller than the precision of
            // the reference itself, so a tiny absolute difference is accepted instead.
            ASSERT_TRUE(UlpError(actual, exact) < 0.56 || std::abs(actual - exact) < 1e-18) << arguments[i];
        }
        ASSERT_NEAR(roughSines[i], sines[i], 3e-11);
        ASSERT_NEAR(roughCosines[i], cosines[i], 3e-11);
    }
    EXPECT_EQ(roughSines == sines, Level() == 0);

    PrimStatus status = kPrimOk;
    const std::vector<double> special = Apply(kSin64, {-0.0, HUGE_VAL, 5e-324, 1e-300, -0.0}, &status);
    EXPECT_EQ(status, kPrimDomainError);
    EXPECT_TRUE(std::isnan(special[1]));
    // The expected sign of zero depends on the place: -0.0 at index 0, in the company of the
    // infinity, keeps its sign, while the same argument at index 4 gives 0.0. The list needs both.
    EXPECT_TRUE(SameBits<double>({special[0], special[2], special[3], special[4]}, {-0.0, 5e-324, 1e-300, 0.0}));
    EXPECT_TRUE(std::isnan(Apply(kCos64, {std::nan("")}, &status)[0]));
    EXPECT_EQ(status, kPrimOk);
}

TEST_P(VecMathTest, HugeArgumentsAreReducedExactly)
{
    // Argument, sine, cosine: around each change of method, and last the double that lies closest to an axis.
    constexpr double kCases[][3] = {
        {131071.9, -0.998324451488278, -0.057864406681731845},
        {131072.0, -0.9991137889507709, 0.04209081525029623},
        {8388607.9, 0.5201140114198592, -0.854096841771905},
        {8388608.0, 0.4322482022567978, -0.9017546737587593},
        {1073741823.9, -0.6927820314840639, 0.7211470424627793},
        {1073741824.0, -0.6173264150460421, 0.7867071229411882},
        {1e+22, -0.8522008497671888, 0.523214785395139},
        {1e+100, -0.3806377310050287, 0.9247242387519338},
        {1e+300, -0.8178819121159085, -0.5753861119575491},
        {1.7976931348623157e+308, 0.004961954789184062, -0.9999876894265599},
        {5.319372648326541e+255, 1.0, -4.687165924254628e-19},
    };
    for (const auto& [x, sine, cosine] : kCases)
    {
        // Neighbouring doubles of this size lie much further apart than a full turn, so a
        // reduction with pi rounded to double would leave no correct digit. Adding -x checks that
        // the sign is applied after the reduction, without disturbing a bit.
        EXPECT_TRUE(SameBits(Apply(kSin64, {x, -x}), {sine, -sine})) << x;
        EXPECT_TRUE(SameBits(Apply(kCos64, {x, -x}), {cosine, cosine})) << x;
    }
}

TEST_P(VecMathTest, Log10)
{
    EXPECT_LT(WorstError(VecLog10F32, log10l, Positives()), 1.0);
    EXPECT_LT(WorstError(VecLog10F32Fast, log10l, Positives(), AbsoluteError), 1.4e-5);
    ExpectCases(VecLog10F32,
                {{1e-3f, -3}, {0.1f, -1}, {10, 1}, {1e10f, 10}, {0x1p-126f, -37.9297791f}, {kSignalling, kSignalling}});
    for (const Entry entry : {VecLog10F32, VecLog10F32Fast})
    {
        // Zero of either sign is a pole and gives -infinity, whereas a negative number, even a
        // subnormal one, is a domain error. Infinity is an ordinary argument here and raises no
        // status.
        ExpectCases(entry, {{1, 0},
                            {0x1p-149f, -44.8534698f},
                            {kMax, 38.5318413f},
                            {kInf, kInf},
                            {-0.0f, -kInf, kPrimPole},
                            {-1e-42f, kDomainNan, kPrimDomainError},
                            {-kInf, kDomainNan, kPrimDomainError}});
    }
    // At level 0 the fast entry gives the accurate bits, so its rougher values, such as 1.00000167
    // for 10, can be expected only above it.
    if (Level() > 0)
    {
        ExpectCases(VecLog10F32Fast,
                    {{10, 1.00000167f}, {100, 1.99999452f}, {0x1p-126f, -37.9297829f}, {kSignalling, kQuieted}});
    }
}

TEST_P(VecMathTest, Ln)
{
    EXPECT_LT(WorstError(VecLnF32, logl, Positives()), 0.55);
    EXPECT_LT(WorstError(VecLnF32Fast, logl, Positives(), AbsoluteError), 3e-5);
    // The accurate logarithm answers -1 with a NaN of its own, 0x7FFC0000, not with kDomainNan.
    // The fast one uses kDomainNan above level 0, so this case cannot move to the shared list.
    ExpectCases(VecLnF32, {{10, Bits(0x40135D8E)},
                           {kSignalling, kSignalling},
                           {kDomainNan, kDomainNan},
                           {-1, Bits(0x7FFC0000), kPrimDomainError}});
    for (const Entry entry : {VecLnF32, VecLnF32Fast})
    {
        ExpectCases(entry, {{1, 0},
                            {2, Bits(0x3F317218)},
                            {0.5f, Bits(0xBF317218)},
                            {0x1p-126f, Bits(0xC2AEAC50)},
                            {kMax, Bits(0x42B17218)},
                            {0x1p-149f, Bits(0xC2CE8ED0)},
                            {kInf, kInf},
                            {0, -kInf, kPrimPole}});
    }
    if (Level() > 0)
    {
        ExpectCases(VecLnF32Fast,
                    {{10, Bits(0x40135D9E)}, {kSignalling, kQuieted}, {-1, kDomainNan, kPrimDomainError}});
    }
}

TEST_P(VecMathTest, Exp)
{
    EXPECT_LT(WorstError(VecExpF32, expl, Uniform(-103.2, 88.72)), 0.56);
    // The sweep stops at -87.3 because results turn subnormal just below it and lose digits, so a
    // relative bound would no longer hold. The accurate entry is measured in ulps, which allow for
    // that, down to -103.2.
    EXPECT_LT(WorstError(VecExpF32Fast, expl, Uniform(-87.3, 88.72), RelativeError), 1.9e-4);
    ExpectCases(
        VecExpF32,
        {{1, Bits(0x402DF854)}, {-1, Bits(0x3EBC5AB2)}, {-103.28f, 0, kPrimUnderflow}, {kSignalling, kQuieted}});
    for (const Entry entry : {VecExpF32, VecExpF32Fast})
    {
        // The limits are pinned from both sides: 0x42B17217 still gives a finite result, and the
        // next float overflows. Likewise -87.3 gives the normal 0x0084C38B, while -87.34 gives
        // 0x007F8F18, below the smallest normal 0x00800000, and reports underflow. Infinite
        // arguments have exact results and so report nothing.
        ExpectCases(entry, {{-0.0f, 1},
                            {1e-42f, 1},
                            {Bits(0x42B17217), Bits(0x7F7FFF84)},
                            {Bits(0x42B17218), kInf, kPrimOverflow},
                            {kMax, kInf, kPrimOverflow},
                            {-87.3f, Bits(0x0084C38B)},
                            {-87.34f, Bits(0x007F8F18), kPrimUnderflow},
                            {-100, Bits(0x1B), kPrimUnderflow},
                            {-104, 0, kPrimUnderflow},
                            {-kMax, 0, kPrimUnderflow},
                            {-kInf, 0},
                            {kInf, kInf},
                            {kDomainNan, kDomainNan}});
    }
    if (Level() > 0)
    {
        ExpectCases(VecExpF32Fast, {{1, Bits(0x402DF77E)},
                                    {-1, Bits(0x3EBC5A30)},
                                    {-103.28f, Bits(1), kPrimUnderflow},
                                    {kSignalling, kSignalling}});
    }
}

TEST_P(VecMathTest, Sqrt)
{
    EXPECT_LE(WorstError(VecSqrtF32, sqrtl, Positives()), Level() >= 3 ? 0.5 : 1.0);
    EXPECT_LT(WorstError(VecSqrtF32Fast, sqrtl, Positives(), RelativeError), 0x1p-11);
    // The last case follows from 2^-149 = 2 * 2^-150, whose root is the root of 2 times 2^-75.
    ExpectCases(VecSqrtF32, {{4, 2}, {2, Bits(0x3FB504F3)}, {0x1p-149f, Bits(0x3FB504F3) * 0x1p-75f}});
    for (const Entry entry : {VecSqrtF32, VecSqrtF32Fast})
    {
        ExpectCases(entry, {{0, 0},
                            {-0.0f, -0.0f},
                            {kInf, kInf},
                            {kSignalling, kQuieted},
                            {-1, kDomainNan, kPrimDomainError},
                            {-1e-42f, kDomainNan, kPrimDomainError},
                            {-kInf, kDomainNan, kPrimDomainError}});
    }
}

TEST_P(VecMathTest, PowIsAccurateOnBothPaths)
{
    const Floats bases = Positives();
    // Exponents within 0.8 of zero keep the results normal over the whole range of bases: even
    // 2^-149 gives between about 2^-119 and 2^119. That is why kPrimOk can be demanded for the
    // whole run.
    for (const Floats& exponents : {Uniform(-0.8, 0.8, bases.size()), Floats(bases.size(), 0.37f)})
    {
        Floats results(bases.size());
        EXPECT_EQ(VecPowF32(bases.data(), exponents.data(), results.data(), static_cast<std::int32_t>(bases.size())),
                  kPrimOk);
        for (std::size_t i = 0; i < bases.size(); ++i)
        {
            ASSERT_LT(UlpError(results[i], powl(bases[i], exponents[i])), 0.6) << bases[i] << " ^ " << exponents[i];
        }
    }
    EXPECT_LT(WorstError(
                  Raise<VecPowConstF32, 3.0f>, [](long double x) { return x * x * x; }, Uniform(-9, 9)),
              0.6);
    EXPECT_LT(WorstError(
                  Raise<VecPowConstF32Ex, 3.0f>, [](long double x) { return x * x * x; }, Uniform(-9, 9)),
              1.3);
    EXPECT_LT(WorstError(
                  Raise<VecPowConstF32Ex, 4.0f>, [](long double x) { return x * x * x * x; }, Uniform(-9, 9)),
              2);
}

TEST_P(VecMathTest, PowOfSpecialValues)
{
    const auto expectPowers = [](float y, std::initializer_list<Case> cases) {
        SCOPED_TRACE(y);
        // ExpectCases passes at most 19 elements, so 32 exponents suffice for each of its lengths.
        // The same cases then go through the entry with a constant exponent, which must agree in
        // bits and status.
        const Floats exponents(32, y);
        ExpectCases([&](const float* x, float* dst, int len) { return VecPowF32(x, exponents.data(), dst, len); },
                    cases);
        ExpectCases([&](const float* x, float* dst, int len) { return VecPowConstF32(x, y, dst, len); }, cases);
    };
    constexpr PrimStatus kError = kPrimDomainError;
    expectPowers(-0.0f, {{kSignalling, 1}, {0, 1}, {-kInf, 1}, {7, 1}});
    expectPowers(kSignalling, {{1, 1}, {-1, kSignalling}, {2, kSignalling}, {kDomainNan, kDomainNan}});
    expectPowers(kInf, {{-1, 1}, {0.5f, 0}, {-0.0f, 0}, {-2, kInf}});
    expectPowers(-kInf, {{-1, 1}, {0.5f, kInf}, {-0.0f, kInf, kError}, {-kInf, 0}});
    // An odd whole exponent keeps the sign of the base, for zeros and infinities too. The overflow
    // of -1e30 cubed expects kPrimOk, unlike an overflow in the exponential.
    expectPowers(3, {{2, 8},
                     {3, 27},
                     {-0.5f, -0.125f},
                     {-0.0f, -0.0f},
                     {-kInf, -kInf},
                     {kSignalling, kSignalling},
                     {-1e30f, -kInf}});
    expectPowers(2, {{-2, 4}, {-0.0f, 0}, {-kInf, kInf}, {1e20f, kInf}});
    expectPowers(
        0.5f, {{4, 2}, {2, 1.41421354f}, {0x1p-140f, 0x1p-70f}, {-4, kDomainNan, kError}, {-0.0f, 0}, {-kInf, kInf}});
    // Zero to a negative power is reported as a domain error, not as a pole as in the logarithms,
    // although the result is an infinity. Its sign follows the base only for odd exponents, as the
    // -2 below shows.
    expectPowers(-1, {{0, kInf, kError}, {-0.0f, -kInf, kError}, {kInf, 0}, {-kInf, -0.0f}});
    expectPowers(-2, {{-0.0f, kInf, kError}, {-kInf, 0}});
    expectPowers(127, {{2, 0x1p127f}, {-1e-30f, -0.0f}, {1e30f, kInf}});
    expectPowers(128, {{2, kInf}});
    expectPowers(-149, {{2, 0x1p-149f}});
    // 2^24 - 1 is the largest odd whole number a float can hold, so -1 keeps its sign. Every float
    // from 2^24 up is even, hence 1 for the exponent 1e30.
    expectPowers(0x1p24f - 1, {{-1, -1}});
    expectPowers(1e30f, {{-1, 1}});
}

TEST_P(VecMathTest, ASpecialElementSendsItsWholeGroupDownTheCarefulPath)
{
    // The two paths round this power differently.
    constexpr float kBase = 21.252849578857422f;
    constexpr Entry kRaise = Raise<VecPowConstF32, 8.131253242492676f>;
    const float fast = Apply(kRaise, {kBase})[0];

    Floats bases(21, kBase);
    bases[5] = bases[17] = -1.0f;
    Floats expected(bases.size(), fast);
    // The -1 at index 5 moves its whole group to the other rounding, one ulp up: elements 4 to 7
    // at level 0 and 0 to 7 elsewhere. The neighbours of index 17 keep the fast value at every
    // level. The NaNs must be written after this fill, since it covers index 5.
    std::fill(&expected[Level() == 0 ? 4 : 0], &expected[8], std::nextafter(fast, kInf));
    expected[5] = expected[17] = kDomainNan;
    EXPECT_TRUE(SameBits(Apply(kRaise, bases), expected));
}
} // namespace
