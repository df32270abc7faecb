#pragma once

#include <cstddef>

// Everything here is forced inline. The header is compiled for several instruction sets, and an out-of-line copy
// made for one of them could end up serving the others.

namespace prim::fft
{

/// The sign of the exponent: forward transforms use exp(-2 pi i jk / n), inverse ones exp(+2 pi i jk / n).
enum class Direction
{
    Forward,
    Inverse
};

/// One complex value when T is `float`; one in each lane when T is a pack.
template <class T>
struct Complex
{
    T re;
    T im;
};

using Point = Complex<float>;

inline constexpr size_t kFloatsPerPoint = 2;

[[gnu::always_inline]] inline Point LoadPoint(const float* data, size_t index)
{
    return {data[2 * index], data[2 * index + 1]};
}

[[gnu::always_inline]] inline void StorePoint(float* data, size_t index, Point point)
{
    data[2 * index] = point.re;
    data[2 * index + 1] = point.im;
}

template <class T>
[[gnu::always_inline]] inline Complex<T> operator+(const Complex<T>& a, const Complex<T>& b)
{
    return {a.re + b.re, a.im + b.im};
}

template <class T>
[[gnu::always_inline]] inline Complex<T> operator-(const Complex<T>& a, const Complex<T>& b)
{
    return {a.re - b.re, a.im - b.im};
}

template <class T>
[[gnu::always_inline]] inline Complex<T> operator*(const Complex<T>& a, const T& factor)
{
    return {a.re * factor, a.im * factor};
}

/// A quarter turn in the sense of the transform: a times -i (forward) or +i (inverse).
template <Direction D>
[[gnu::always_inline]] inline Point Turned(Point a)
{
    return D == Direction::Forward ? Point{a.im, -a.re} : Point{-a.im, a.re};
}

/// a + Turned(b), without spending an operation on the turn.
template <Direction D, class T>
[[gnu::always_inline]] inline Complex<T> PlusTurned(const Complex<T>& a, const Complex<T>& b)
{
    if constexpr (D == Direction::Forward)
        return {a.re + b.im, a.im - b.re};
    else
        return {a.re - b.im, a.im + b.re};
}

/// a - Turned(b).
template <Direction D, class T>
[[gnu::always_inline]] inline Complex<T> MinusTurned(const Complex<T>& a, const Complex<T>& b)
{
    return PlusTurned < D == Direction::Forward ? Direction::Inverse : Direction::Forward > (a, b);
}

/// An eighth of a turn with one product for each part, given the caller's value of sqrt(1/2).
template <Direction D, class T>
[[gnu::always_inline]] inline Complex<T> TurnedOneEighth(const Complex<T>& a, const T& rootHalf)
{
    return PlusTurned<D>(a, a) * rootHalf;
}

template <Direction D, class T>
[[gnu::always_inline]] inline Complex<T> TurnedThreeEighths(const Complex<T>& a, const T& minusRootHalf)
{
    return MinusTurned<D>(a, a) * minusRootHalf;
}

/// Tables hold the twiddles of the forward transform, (cos, -sin); the inverse multiplies by their conjugates.
template <Direction D, class T>
[[gnu::always_inline]] inline Complex<T> Twiddled(const Complex<T>& a, const Complex<T>& twiddle)
{
    if constexpr (D == Direction::Forward)
        return {a.re * twiddle.re - a.im * twiddle.im, a.im * twiddle.re + a.re * twiddle.im};
    else
        return {a.re * twiddle.re + a.im * twiddle.im, a.im * twiddle.re - a.re * twiddle.im};
}

} // namespace prim::fft
