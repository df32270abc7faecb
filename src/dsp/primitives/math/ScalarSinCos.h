#pragma once

#include <cstdint>

/// Sine and cosine of one double: the careful path behind the vector entries. It needs rounding to nearest.
namespace prim::math
{

/// A number as the unevaluated sum of two doubles.
struct DoubleDouble
{
    double head = 0.0;
    double tail = 0.0;
};

/// Splits a finite x of magnitude 2^17 or more into quadrant x pi/2 + reduced (modulo 2 pi), with |reduced| at most
/// about pi/4, and returns the quadrant, 0 to 3.
std::int32_t ReduceTrigArgument(double x, DoubleDouble* reduced) noexcept;

/// Accurate to about half a unit in the last place for every finite x. An infinity or a NaN gives NaNs.
void SinCosF64(double x, double* sine, double* cosine) noexcept;

} // namespace prim::math
