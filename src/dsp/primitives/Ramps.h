#pragma once

#include <array>
#include <cstdint>

// Polynomials sampled along a ramp, for the segments of envelopes. Each fills `out[0..n-1]` from x = x0, adding `dx`
// after every value. The arithmetic is in double precision; `T` is float or double. Coefficients are listed from the
// highest power down.

/// c0 x^2 + c1 x + c2
template <class T>
void RampQuadratic(const std::array<double, 3>& c, T* out, double x0, double dx, std::int32_t n) noexcept;

/// c0 x^3 + c1 x^2 + c2 x + c3
template <class T>
void RampCubic(const std::array<double, 4>& c, T* out, double x0, double dx, std::int32_t n) noexcept;

/// c0 x^4 + c1 x^3 + c2 x^2 + c3 x + c4
template <class T>
void RampQuartic(const std::array<double, 5>& c, T* out, double x0, double dx, std::int32_t n) noexcept;

/// c0 y^2 + c1 y + c2 with y = sqrt(max(0, p2 x + p1)) p3 + p0: a quadratic Bezier curve, solved for its parameter y.
template <class T>
void RampSqrtQuadratic(const std::array<double, 3>& c, const std::array<double, 4>& p, T* out, double x0, double dx,
                       std::int32_t n) noexcept;
