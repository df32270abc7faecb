#pragma once

namespace prim::math
{

struct ScalarPowerResult
{
    float value = 0.0f;
    bool undefined = false; ///< zero to a negative power, or a negative base to a power that is no integer
};

/// x^y for any two floats, computed in double precision: the careful path behind the vector entries.
/// Special values follow IEEE 754; a NaN operand comes back with its own bits. It needs rounding to nearest.
ScalarPowerResult ScalarPower(float x, float y) noexcept;

} // namespace prim::math
