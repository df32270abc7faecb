#pragma once

#include "dsp/primitives/fft/stages/Complex.h"

// The arithmetic of the transforms, for single points and for packs alike. The grouping of every sum is part of the
// contract: levels that run the same passes give the same bits.

namespace prim::fft
{

/// sqrt(1/2) as the radix-8 butterflies take it: one unit in the last place above the nearest float. The codelets
/// and the tables use the nearest.
inline constexpr float kPassRootHalf = 0x1.6A09E8p-1f;

/// How a radix-8 butterfly turns its odd terms by an eighth. The two forms round differently.
enum class OddTerms
{
    MultiplyFirst, ///< the passes of a direct transform
    AddFirst       ///< the column passes of the large split
};

/// Replaces four values, in natural order, with their 4-point transform.
template <Direction D, class T>
[[gnu::always_inline]] inline void Butterfly4(Complex<T> (&x)[4])
{
    const Complex<T> sum02 = x[0] + x[2];
    const Complex<T> difference02 = x[0] - x[2];
    const Complex<T> sum13 = x[1] + x[3];
    const Complex<T> difference13 = x[1] - x[3];
    x[0] = sum02 + sum13;
    x[1] = PlusTurned<D>(difference02, difference13);
    x[2] = sum02 - sum13;
    x[3] = MinusTurned<D>(difference02, difference13);
}

/// Replaces eight values, in natural order, with their 8-point transform.
template <Direction D, OddTerms kForm, class T>
[[gnu::always_inline]] inline void Butterfly8(Complex<T> (&x)[8], const T& rootHalf, const T& minusRootHalf)
{
    Complex<T> even[4] = {x[0], x[2], x[4], x[6]};
    Complex<T> odd[4] = {x[1], x[3], x[5], x[7]};
    Butterfly4<D>(even);
    Butterfly4<D>(odd);

    if constexpr (kForm == OddTerms::MultiplyFirst)
    {
        const Complex<T> scaled1 = odd[1] * rootHalf;
        const Complex<T> scaled3 = odd[3] * minusRootHalf;
        odd[1] = PlusTurned<D>(scaled1, scaled1);
        odd[3] = MinusTurned<D>(scaled3, scaled3);
    }
    else
    {
        odd[1] = TurnedOneEighth<D>(odd[1], rootHalf);
        odd[3] = TurnedThreeEighths<D>(odd[3], minusRootHalf);
    }

    x[0] = even[0] + odd[0];
    x[4] = even[0] - odd[0];
    x[1] = even[1] + odd[1];
    x[5] = even[1] - odd[1];
    x[2] = PlusTurned<D>(even[2], odd[2]);
    x[6] = MinusTurned<D>(even[2], odd[2]);
    x[3] = even[3] + odd[3];
    x[7] = even[3] - odd[3];
}

/// Converts bin k (`low`) and bin n - k (`high`) between the spectrum Z of n complex points and the spectrum X of the
/// 2n real samples that they hold: forward from Z to X, inverse from X to 2Z.
/// With t = pi k / n, `factor` is (cos t / 2, (1 - sin t) / 2) forward and (cos t, -sin t) inverse.
template <Direction D, class T>
[[gnu::always_inline]] inline void RecombinePair(Complex<T>& low, Complex<T>& high, const Complex<T>& factor)
{
    const Complex<T> a = low;
    const Complex<T> b = high;
    const T reDifference = a.re - b.re;
    const T imSum = a.im + b.im;
    if constexpr (D == Direction::Forward)
    {
        const T re = factor.re * imSum + factor.im * reDifference;
        const T im = factor.im * imSum - factor.re * reDifference;
        low = {b.re + re, im - b.im};
        high = {a.re - re, im - a.im};
    }
    else
    {
        const T reSum = a.re + b.re;
        const T imDifference = a.im - b.im;
        const T re = factor.im * reDifference - factor.re * imSum;
        const T im = factor.im * imSum + factor.re * reDifference;
        low = {reSum + re, imDifference + im};
        high = {reSum - re, im - imDifference};
    }
}

/// Bin 0 of the complex spectrum and the two real bins of the packed one, 0 and n / 2, are each other's sum and
/// difference, both ways.
[[gnu::always_inline]] inline Point RecombineEnds(Point bin)
{
    return {bin.re + bin.im, bin.re - bin.im};
}

/// The same for bin n / 2, which is its own mirror.
template <Direction D>
[[gnu::always_inline]] inline Point RecombineMiddle(Point bin)
{
    return D == Direction::Forward ? Point{bin.re, -bin.im} : Point{bin.re * 2.0f, bin.im * -2.0f};
}

} // namespace prim::fft
