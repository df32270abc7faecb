/*
 * Fills arrays with polynomials evaluated along an evenly stepped ramp. Each public function wraps
 * its formula in a lambda, which Sample() calls once per element and rounds to the output type.
 */
#include "dsp/primitives/Ramps.h"

#include <algorithm>
#include <cmath>

namespace
{
// Horner's scheme: the coefficients 2, 3, 4 at x = 5 give 2, then 2 x 5 + 3 = 13, then 13 x 5 + 4
// = 69.
template <std::size_t Count>
double Polynomial(const std::array<double, Count>& c, double x)
{
    double value = c[0];
#pragma GCC unroll 4
    for (std::size_t i = 1; i < Count; ++i)
    {
        value = value * x + c[i];
    }
    return value;
}

template <class T, class Function>
void Sample(T* out, double x, double dx, std::int32_t n, Function function)
{
    // x is a running sum, so its rounding errors add up along the ramp; computing x0 + i * dx
    // instead would change the output bits. Nothing is written when `n` is 0 or less.
    for (std::int32_t i = 0; i < n; ++i, x += dx)
    {
        out[i] = static_cast<T>(function(x));
    }
}
} // namespace

template <class T>
void RampQuadratic(const std::array<double, 3>& c, T* out, double x0, double dx, std::int32_t n) noexcept
{
    Sample(out, x0, dx, n, [c](double x) { return Polynomial(c, x); });
}

template <class T>
void RampCubic(const std::array<double, 4>& c, T* out, double x0, double dx, std::int32_t n) noexcept
{
    Sample(out, x0, dx, n, [c](double x) { return Polynomial(c, x); });
}

template <class T>
void RampQuartic(const std::array<double, 5>& c, T* out, double x0, double dx, std::int32_t n) noexcept
{
    Sample(out, x0, dx, n, [c](double x) { return Polynomial(c, x); });
}

template <class T>
void RampSqrtQuadratic(const std::array<double, 3>& c, const std::array<double, 4>& p, T* out, double x0, double dx,
                       std::int32_t n) noexcept
{
    // Clamping keeps a radicand that rounding has pushed below 0 from giving a NaN. With p = {1,
    // 4, 3, 2} and x = 4, the root of 16 is 4, and y = 4 x 2 + 1 = 9.
    Sample(out, x0, dx, n,
           [c, p](double x) { return Polynomial(c, std::sqrt(std::max(0.0, p[2] * x + p[1])) * p[3] + p[0]); });
}

// The templates are defined in this source, so callers can link only the types instantiated here.
template void RampQuadratic(const std::array<double, 3>&, float*, double, double, std::int32_t) noexcept;
template void RampQuadratic(const std::array<double, 3>&, double*, double, double, std::int32_t) noexcept;
template void RampCubic(const std::array<double, 4>&, float*, double, double, std::int32_t) noexcept;
template void RampCubic(const std::array<double, 4>&, double*, double, double, std::int32_t) noexcept;
template void RampQuartic(const std::array<double, 5>&, float*, double, double, std::int32_t) noexcept;
template void RampQuartic(const std::array<double, 5>&, double*, double, double, std::int32_t) noexcept;
template void RampSqrtQuadratic(const std::array<double, 3>&, const std::array<double, 4>&, float*, double, double,
                                std::int32_t) noexcept;
template void RampSqrtQuadratic(const std::array<double, 3>&, const std::array<double, 4>&, double*, double, double,
                                std::int32_t) noexcept;
