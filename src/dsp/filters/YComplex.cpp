/*
 * Divides complex numbers by way of the ratio between the divisor's smaller and larger part.
 */
#include "dsp/filters/YComplex.h"

#include "core/object/YException.h"

template <typename T>
YComplex<T>& YComplex<T>::operator/=(const YComplex& divisor)
{
    const auto [c, d] = divisor;
    if (c == 0 && d == 0)
        throw YException("Complex division by zero.");

    // Keeps the ratio within 1: for 3 + 4i it is 0.75, with a denominator of 6.25.
    if (std::abs(c) > std::abs(d))
    {
        const T ratio = d / c;
        const T denominator = d * ratio + c;
        return *this = {(imaginary * ratio + real) / denominator, (imaginary - real * ratio) / denominator};
    }
    const T ratio = c / d;
    const T denominator = c * ratio + d;
    return *this = {(real * ratio + imaginary) / denominator, (imaginary * ratio - real) / denominator};
}

template struct YComplex<double>;
