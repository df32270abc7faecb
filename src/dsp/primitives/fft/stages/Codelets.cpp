/*
 * Builds four tables of fixed-size transforms, for 1 to 32 samples or points, from the
 * compile-time steps of CodeletSteps.h. Each of the structs below supplies a row type and a static
 * Transform(); Run() loads the input into such a row, transforms it by value and stores the
 * result. Every size gets an entry point without a factor and one that multiplies each value by it
 * once on its way through. No state is kept between calls.
 */
#include "dsp/primitives/fft/stages/Codelets.h"

#include "dsp/primitives/fft/stages/CodeletSteps.h"

#include <numbers>

// Inlining all its steps is what makes a codelet straight-line code. Instrumented, that takes very long to compile.
#ifdef __SANITIZE_ADDRESS__
#define FFT_STRAIGHT_LINE
#else
#define FFT_STRAIGHT_LINE [[gnu::flatten]]
#endif

namespace prim::fft
{
namespace
{

using namespace codelets;

template <size_t kCount>
using Samples = Row<float, kCount>;

/// The level-0 complex codelets scale their first stage.
template <Direction D>
struct ScalarComplex
{
    template <size_t kPoints>
    using Values = Row<Point, kPoints>;

    // From 16 points on, the outer split and the radix-2 step on its sums turn odd eighths with
    // one product per part, while the transforms inside them keep four. Swapping the forms would
    // change the rounding and so the output bits.
    template <size_t kPoints, class Factor>
    static Values<kPoints> Transform(const Values<kPoints>& z, Factor factor)
    {
        if constexpr (kPoints <= 8)
            return InnerTransform<D>(z, factor);
        else
            return SplitRadixStep<D, Eighths::OneProduct>(z, factor);
    }
};

/// The packed ones scale their results.
template <Direction D>
struct PackedComplex
{
    // A single point cannot fill a PointPair, so size 1 falls back to a plain Point.
    template <size_t kPoints>
    using Values = std::conditional_t<kPoints == 1, Row<Point, 1>, Row<PointPair, kPoints / 2>>;

    template <size_t kPoints, class Factor>
    static Values<kPoints> Transform(const Values<kPoints>& z, Factor factor)
    {
        // Only 8 points can take the one-product form: for pairs, TurnedBy() asserts a period of 8
        // and a first exponent of 0, whereas a split of 16 would also ask for exponents 2 and 3 of
        // 16.
        if constexpr (kPoints <= 4)
            return Scaled(InnerTransform<D>(z), factor);
        else
            return Scaled(SplitRadixStep < D, kPoints == 8 ? Eighths::OneProduct : Eighths::FourProducts > (z), factor);
    }
};

/// The even bins are the real transform of the sums of the two halves. Bins 4k + 1 are a complex transform, a quarter
/// of the size, of the differences; those above the middle stand for their mirrors, the bins 4k + 3.
struct RealForward
{
    template <size_t kSize>
    using Values = Samples<kSize>;

    // The result is packed: element 0 is bin 0 and element 1 is bin kSize / 2, both real, then
    // come re and im of bins 1 to kSize / 2 - 1. `kForm` holds for the outermost level only, as
    // the recursion passes FourProducts.
    template <size_t kSize, class Factor, Eighths kForm = Eighths::OneProduct>
    static Samples<kSize> Transform(const Samples<kSize>& x, Factor factor)
    {
        if constexpr (kSize == 1)
        {
            return Scaled(x, factor);
        }
        else if constexpr (kSize == 2)
        {
            return Scaled(Samples<2>{x[0] + x[1], x[0] - x[1]}, factor);
        }
        else
        {
            constexpr size_t kQuarter = kSize / 4;
            // With d the differences of the two halves, this is d[t] - i d[t + kQuarter]: a
            // quarter of the period turns every bin 4k + 1 by -i. Swapped operands give the minus
            // sign without a negation.
            const auto differences = MakeRow<kQuarter>([&](auto t) {
                return Point{x[t] - x[t + 2 * kQuarter], x[t + 3 * kQuarter] - x[t + kQuarter]};
            });
            const auto twisted = Twist<Direction::Forward, kForm, 1, kSize>(Scaled(differences, factor));
            // The factor is already in the sums and differences, so the recursion must run
            // unscaled or the even bins would be scaled twice.
            return Pack(Transform<kSize / 2, Unscaled, Eighths::FourProducts>(Scaled(Sums(x), factor), {}),
                        InnerTransform<Direction::Forward>(twisted));
        }
    }

    template <size_t kQuarter>
    static Samples<4 * kQuarter> Pack(const Samples<2 * kQuarter>& even, const Row<Point, kQuarter>& odd)
    {
        // With 16 samples, bin 3 is the conjugate of bin 13, which is odd[3] (4 * 3 + 1). Element
        // 1 comes from even[1], since the middle bin of the half-size transform is also the middle
        // bin of this one.
        return MakeRow<4 * kQuarter>([&](auto i) {
            constexpr size_t kBin = i / 2;
            constexpr bool kIsRe = i % 2 == 0;
            if constexpr (kBin % 2 == 0)
                return even[kBin + i % 2];
            else if constexpr (kBin % 4 == 1)
                return kIsRe ? odd[kBin / 4].re : odd[kBin / 4].im;
            else
                return kIsRe ? odd[kQuarter - 1 - kBin / 4].re : -odd[kQuarter - 1 - kBin / 4].im;
        });
    }
};

/// The steps of RealForward backwards.
struct RealInverse
{
    static constexpr Direction kInverse = Direction::Inverse;

    template <size_t kSize>
    using Values = Samples<kSize>;

    // Not normalised: after RealForward it returns the samples times kSize, unless `factor` makes
    // up for that. Both halves receive the factor and apply it once each.
    template <size_t kSize, class Factor>
    static Samples<kSize> Transform(const Samples<kSize>& packed, Factor factor)
    {
        if constexpr (kSize <= 2)
        {
            // A sum and a difference undo themselves up to a factor of 2, so the forward code
            // serves here.
            return RealForward::Transform<kSize>(packed, factor);
        }
        else
        {
            constexpr size_t kQuarter = kSize / 4;
            // For size 8 this picks elements 0, 1, 4 and 5: the two real end bins and bin 2,
            // already packed as a spectrum of size 4.
            const auto evenBins = MakeRow<kSize / 2>([&](auto i) { return packed[i / 2 * 4 + i % 2]; });
            const auto oddBins = MakeRow<kQuarter>([&](auto k) { return Bin<4 * k + 1>(packed); });
            const auto even = Transform<kSize / 2>(evenBins, factor);
            const auto odd = OddPart(oddBins, factor);
            return MakeRow<kSize>([&](auto t) {
                const float base = even[t % (2 * kQuarter)];
                // Moving on by kQuarter samples multiplies the odd part by i, of which only the
                // real part counts. The four quarters are therefore base + re, base - im, base -
                // re and base + im.
                const float part = t / kQuarter % 2 == 0 ? odd[t % kQuarter].re : odd[t % kQuarter].im;
                return t < kQuarter || t >= 3 * kQuarter ? base + part : base - part;
            });
        }
    }

    // Bins above the middle are not stored and come from their mirrors: for size 8, bin 5 is
    // {packed[6], -packed[7]}.
    template <size_t kBin, size_t kSize>
    static Point Bin(const Samples<kSize>& packed)
    {
        if constexpr (2 * kBin < kSize)
            return {packed[2 * kBin], packed[2 * kBin + 1]};
        else
            return {packed[2 * (kSize - kBin)], -packed[2 * (kSize - kBin) + 1]};
    }

    static Point Doubled(Point a) { return a + a; }
    // sqrt(2) is twice sqrt(1/2), so the doubling costs no extra operation.
    static Point DoubledEighthTurn(Point a) { return TurnedOneEighth<kInverse>(a, std::numbers::sqrt2_v<float>); }

    /// Twice the inverse transform of the bins 4k + 1, with point t turned by t / (4 kCount) of a turn.
    template <size_t kCount, class Factor>
    static Row<Point, kCount> OddPart(const Row<Point, kCount>& bins, Factor factor)
    {
        if constexpr (kCount == 1)
        {
            return Scaled(Row<Point, 1>{Doubled(bins[0])}, factor);
        }
        else if constexpr (kCount == 2)
        {
            const auto points = InnerTransform<kInverse>(bins, factor);
            return {Doubled(points[0]), DoubledEighthTurn(points[1])};
        }
        else if constexpr (kCount == 4)
        {
            const auto points = Twist<kInverse, Eighths::OneProduct, 1, 16>(InnerTransform<kInverse>(bins, factor));
            return MakeRow<4>([&](auto t) { return Doubled(points[t]); });
        }
        else
        {
            // Eight bins are split into even and odd ones. Joining them turns b by t / 8, and with
            // the twist of t / 32 that makes 5t / 32. Points 4 to 7 take the difference and need a
            // further 4 / 32, which is the eighth turn.
            const auto a = InnerTransform<kInverse>(MakeRow<4>([&](auto k) { return bins[2 * k]; }), factor);
            const auto b = InnerTransform<kInverse>(MakeRow<4>([&](auto k) { return bins[2 * k + 1]; }), factor);
            const auto u = Twist<kInverse, Eighths::FourProducts, 1, 32>(a);
            const auto v = Twist<kInverse, Eighths::FourProducts, 5, 32>(b);
            return MakeRow<8>(
                [&](auto t) { return t < 4 ? Doubled(u[t % 4] + v[t % 4]) : DoubledEighthTurn(u[t % 4] - v[t % 4]); });
        }
    }
};

/// The whole input is read before anything is written, so `src` may be `dst`.
template <class Kind, size_t kSize, class Factor>
FFT_STRAIGHT_LINE void Run(const float* src, float* dst, Factor factor)
{
    using Values = typename Kind::template Values<kSize>;
    using Cell = typename Values::value_type;
    constexpr size_t kCellFloats = sizeof(Cell) / sizeof(float);
    constexpr size_t kCells = std::tuple_size_v<Values>;

    const Values input = MakeRow<kCells>([src](auto i) { return level0::Load<Cell>(src + i * kCellFloats); });
    const Values output = Kind::template Transform<kSize>(input, factor);
#pragma GCC unroll 32
    // No kind has more than 32 cells, so full unrolling leaves no loop.
    for (size_t i = 0; i < kCells; ++i)
        level0::Store(dst + i * kCellFloats, output[i]);
}

// The lambda hides the Unscaled argument, which the two-argument pointer type has no room for.
template <class Kind, size_t kSize>
constexpr Codelet kCodelet{[](const float* src, float* dst) { Run<Kind, kSize>(src, dst, Unscaled{}); },
                           Run<Kind, kSize, float>};

template <class RealKind, class ComplexKind>
constexpr CodeletTable kTable = []<size_t... kOrder>(std::index_sequence<kOrder...>)
{
    return CodeletTable{{kCodelet<RealKind, size_t{1} << kOrder>...}, {kCodelet<ComplexKind, size_t{1} << kOrder>...}};
}
(std::make_index_sequence<kLastCodeletOrder + 1>{});

} // namespace

// Constant initialisation makes the tables usable from other static initialisers. The real entries
// are the same functions in the scalar and packed tables.
constinit const CodeletTable kForwardScalarCodelets = kTable<RealForward, ScalarComplex<Direction::Forward>>;
constinit const CodeletTable kInverseScalarCodelets = kTable<RealInverse, ScalarComplex<Direction::Inverse>>;
constinit const CodeletTable kForwardPackedCodelets = kTable<RealForward, PackedComplex<Direction::Forward>>;
constinit const CodeletTable kInversePackedCodelets = kTable<RealInverse, PackedComplex<Direction::Inverse>>;

} // namespace prim::fft
