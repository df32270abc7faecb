#pragma once

#include <cmath>

/// A complex number whose division reports a zero divisor. Available for double.
template <typename T>
struct YComplex
{
    T real = 0;
    T imaginary = 0;

    T GetMagnitude() const noexcept { return std::sqrt(real * real + imaginary * imaginary); }

    /// Divides by Smith's method, which does not overflow on the way. Throws YException for a divisor of 0.
    YComplex& operator/=(const YComplex& divisor);
};

extern template struct YComplex<double>;
