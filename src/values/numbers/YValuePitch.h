#pragma once

#include "values/numbers/YValueNumber.h"

/// A pitch factor, shown with its sign and two decimals.
class YValuePitch : public YValueNumber<double>
{
public:
    explicit YValuePitch(YValueBinding<double> binding = 1.0, double minimum = 0.25, double maximum = 4.0);
};
