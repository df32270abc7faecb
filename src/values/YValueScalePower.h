#pragma once

#include "values/YValueScaleSqr.h"

#include <cmath>

/// A YValueScaleSqr with a steeper curve: the inner position is this one raised to `Exponent`.
template <int Exponent>
class YValueScalePower : public YValueScaleSqr
{
public:
    using YValueScaleSqr::YValueScaleSqr;

protected:
    [[nodiscard]] double ToInnerPosition(double position) const override { return std::pow(position, Exponent); }

    [[nodiscard]] double FromInnerPosition(double innerPosition) const override
    {
        return std::pow(innerPosition, 1.0 / Exponent);
    }
};
