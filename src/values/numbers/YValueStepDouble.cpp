/*
 * Snaps the variable to multiples of a grid whenever it is clamped.
 */
#include "values/numbers/YValueStepDouble.h"

#include "core/math/Rounding.h"
#include "data/xml/YXMLItem.h"

YValueStepDouble::YValueStepDouble(YValueBinding<double> binding, double minimum, double maximum)
    : YValueNumber(binding, minimum, maximum)
{
    SetStepsWithinRange(0.1, 1.0);
}

void YValueStepDouble::SetGrid(double grid) noexcept
{
    // Clamp() divides by the grid, so zero, subnormal numbers, infinity and NaN are refused.
    if (std::isnormal(grid))
    {
        grid_ = grid;
    }
}

void YValueStepDouble::LoadDefinition(const YXMLItem& item)
{
    YValueNumber::LoadDefinition(item);
    SetGrid(YString::ParseDouble(item.GetAttribute("step")));
}

void YValueStepDouble::Clamp()
{
    const double inverseGrid = 1 / grid_;
    // With a grid of 0.01, 0.126 becomes 12.6, then 13, then 0.13.
    GetBinding().Set(RoundHalfUp(GetValue() * inverseGrid) * grid_);
    // The range comes last, so a maximum of 0.125 is kept although it is off the grid.
    YValueNumber::Clamp();
}
