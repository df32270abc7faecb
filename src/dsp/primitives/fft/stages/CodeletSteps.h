#pragma once

#include "dsp/primitives/fft/setup/SineTable.h"
#include "dsp/primitives/simd/Pack.h"

#include <array>
#include <bit>
#include <cstddef>
#include <utility>

// The steps of the complex codelets: decimation in frequency, unrolled by recursion at compile time. They work on a
// row of cells, and a cell is one point (`Point`) or two (`PointPair`). Every step fixes its roundings.

namespace prim::fft::codelets
{

template <class Cell, size_t kCount>
using Row = std::array<Cell, kCount>;

/// Two interleaved points in one register.
using PointPair = level0::F32x4;

template <class Cell>
inline constexpr size_t kCellPoints = sizeof(Cell) / sizeof(Point);

/// How a step multiplies by its twiddles at odd eighths of a turn.
enum class Eighths
{
    FourProducts, ///< as by any other twiddle
    OneProduct    ///< for each part: the sum first, then times sqrt(1/2)
};

/// The row whose cell i is `cell(i)`, with i a compile-time constant.
template <size_t kCount, class MakeCell>
auto MakeRow(MakeCell cell)
{
    return [&]<size_t... kIndex>(std::index_sequence<kIndex...>)
    {
        return std::array{cell(std::integral_constant<size_t, kIndex>{})...};
    }
    (std::make_index_sequence<kCount>{});
}

template <class Cell, size_t kCount>
Row<Cell, kCount> Scaled(const Row<Cell, kCount>& row, float factor)
{
    return MakeRow<kCount>([&](auto i) { return row[i] * factor; });
}

/// Stands for the factor of an unscaled codelet.
struct Unscaled
{
};

template <class Cell, size_t kCount>
Row<Cell, kCount> Scaled(const Row<Cell, kCount>& row, Unscaled)
{
    return row;
}

/// The lower half of a row plus its upper half.
template <class Cell, size_t kCount>
Row<Cell, kCount / 2> Sums(const Row<Cell, kCount>& row)
{
    return MakeRow<kCount / 2>([&](auto i) { return row[i] + row[i + kCount / 2]; });
}

template <class Cell, size_t kCount>
Row<Cell, kCount / 2> Differences(const Row<Cell, kCount>& row)
{
    return MakeRow<kCount / 2>([&](auto i) { return row[i] - row[i + kCount / 2]; });
}

/// The points of two rows in turn.
template <class Cell, size_t kCount>
Row<Cell, 2 * kCount> Zip(const Row<Cell, kCount>& a, const Row<Cell, kCount>& b)
{
    return MakeRow<2 * kCount>([&](auto i) {
        if constexpr (kCellPoints<Cell> == 1)
            return i % 2 == 0 ? a[i / 2] : b[i / 2];
        else if constexpr (i % 2 == 0)
            return level0::Shuffle<0, 1, 4, 5>(a[i / 2], b[i / 2]);
        else
            return level0::Shuffle<2, 3, 6, 7>(a[i / 2], b[i / 2]);
    });
}

/// exp(-2 pi i exponent / period), rounded to nearest.
template <size_t kExponent, size_t kPeriod>
inline constexpr Point kTwiddle = SineTable::BuiltIn().Twiddle(kExponent, std::countr_zero(kPeriod));

inline constexpr float kRootHalf = kTwiddle<1, 8>.re;

/// A point times the twiddle of kExponent / kPeriod of a turn.
template <Direction D, Eighths kForm, size_t kExponent, size_t kPeriod>
Point TurnedBy(Point a)
{
    if constexpr (kExponent == 0)
        return a;
    else if constexpr (4 * kExponent == kPeriod)
        return Turned<D>(a);
    else if constexpr (kForm == Eighths::OneProduct && 8 * kExponent == kPeriod)
        return TurnedOneEighth<D>(a, kRootHalf);
    else if constexpr (kForm == Eighths::OneProduct && 8 * kExponent == 3 * kPeriod)
        return TurnedThreeEighths<D>(a, -kRootHalf);
    else
        return Twiddled<D>(a, kTwiddle<kExponent, kPeriod>);
}

/// Both points of a pair times -i (forward) or +i (inverse).
template <Direction D>
PointPair Turned(PointPair a)
{
    constexpr float kImSign = D == Direction::Forward ? -0.0f : 0.0f;
    return level0::Xor(level0::Shuffle<1, 0, 3, 2>(a), PointPair{-kImSign, kImSign, -kImSign, kImSign});
}

/// The two points of a pair times the twiddles of kFirst / kPeriod and kSecond / kPeriod of a turn.
template <Direction D, Eighths kForm, size_t kFirst, size_t kSecond, size_t kPeriod>
PointPair TurnedBy(PointPair a)
{
    constexpr float kSign = D == Direction::Forward ? 1.0f : -1.0f;
    const PointPair swapped = level0::Shuffle<1, 0, 3, 2>(a);
    if constexpr (kPeriod == 4)
    {
        return level0::Shuffle<0, 1, 6, 7>(a, Turned<D>(a));
    }
    else if constexpr (kForm == Eighths::OneProduct)
    {
        static_assert(kPeriod == 8 && kFirst == 0);
        constexpr float kTurn = kSecond == 1 ? kSign : -kSign;
        constexpr float kFactor = kSecond == 1 ? kRootHalf : -kRootHalf;
        return (a + swapped * PointPair{0, 0, kTurn, -kTurn}) * PointPair{1, 1, kFactor, kFactor};
    }
    else
    {
        constexpr Point kV = kTwiddle<kFirst, kPeriod>;
        constexpr Point kW = kTwiddle<kSecond, kPeriod>;
        return a * PointPair{kV.re, kV.re, kW.re, kW.re} + swapped * (PointPair{-kV.im, kV.im, -kW.im, kW.im} * kSign);
    }
}

/// Turns point t of a row by kStep * t / kPeriod of a turn.
template <Direction D, Eighths kForm, size_t kStep, size_t kPeriod, class Cell, size_t kCount>
Row<Cell, kCount> Twist(const Row<Cell, kCount>& row)
{
    return MakeRow<kCount>([&](auto i) {
        if constexpr (kCellPoints<Cell> == 1)
            return TurnedBy<D, kForm, kStep * i, kPeriod>(row[i]);
        else
            return TurnedBy<D, kForm, kStep * 2 * i, kStep*(2 * i + 1), kPeriod>(row[i]);
    });
}

template <Direction D, class Cell, size_t kCount, class Factor = Unscaled>
Row<Cell, kCount> InnerTransform(const Row<Cell, kCount>& z, Factor factor = {});

/// The even bins from the sums of the two halves, the odd ones from their differences. `factor`, here and below,
/// scales those sums and differences.
template <Direction D, Eighths kForm, class Cell, size_t kCount, class Factor = Unscaled>
Row<Cell, kCount> Radix2Step(const Row<Cell, kCount>& z, Factor factor = {})
{
    constexpr size_t kPoints = kCount * kCellPoints<Cell>;
    return Zip(InnerTransform<D>(Scaled(Sums(z), factor)),
               InnerTransform<D>(Twist<D, kForm, 1, kPoints>(Scaled(Differences(z), factor))));
}

/// As Radix2Step(), but bins 4k + 1 and 4k + 3 each come from a transform of a quarter of the size.
template <Direction D, Eighths kForm, class Cell, size_t kCount, class Factor = Unscaled>
Row<Cell, kCount> SplitRadixStep(const Row<Cell, kCount>& z, Factor factor = {})
{
    using codelets::Turned;
    using fft::Turned;
    constexpr size_t kPoints = kCount * kCellPoints<Cell>;
    constexpr size_t kQuarter = kCount / 4;
    const auto d = Scaled(Differences(z), factor);
    const auto p = MakeRow<kQuarter>([&](auto i) { return d[i] + Turned<D>(d[i + kQuarter]); });
    const auto q = MakeRow<kQuarter>([&](auto i) { return d[i] - Turned<D>(d[i + kQuarter]); });
    return Zip(Radix2Step<D, kForm>(Scaled(Sums(z), factor)), Zip(InnerTransform<D>(Twist<D, kForm, 1, kPoints>(p)),
                                                                  InnerTransform<D>(Twist<D, kForm, 3, kPoints>(q))));
}

/// A transform of up to eight points, as the steps of a larger one take it.
template <Direction D, class Cell, size_t kCount, class Factor>
Row<Cell, kCount> InnerTransform(const Row<Cell, kCount>& z, Factor factor)
{
    constexpr size_t kPoints = kCount * kCellPoints<Cell>;
    if constexpr (kPoints == 1)
    {
        return Scaled(z, factor);
    }
    else if constexpr (kCount == 1)
    {
        const PointPair second = level0::Xor(level0::Shuffle<2, 3, 2, 3>(z[0]), PointPair{0.0f, 0.0f, -0.0f, -0.0f});
        return Scaled(Row<Cell, 1>{level0::Shuffle<0, 1, 0, 1>(z[0]) + second}, factor);
    }
    else if constexpr (kPoints <= 4)
    {
        return Radix2Step<D, Eighths::FourProducts>(z, factor);
    }
    else
    {
        return SplitRadixStep<D, Eighths::FourProducts>(z, factor);
    }
}

} // namespace prim::fft::codelets
