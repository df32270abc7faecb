#pragma once

#include "values/numbers/YValueStepDouble.h"

/// A ratio snapped to a grid, shown and typed in percent.
class YValueStepPercents : public YValueStepDouble
{
public:
    explicit YValueStepPercents(YValueBinding<double> binding = 0.0, double minimum = 0.0, double maximum = 1.0);

protected:
    [[nodiscard]] YString FormatValue(double value) const override;
    [[nodiscard]] std::optional<double> ParseValue(const YString& text) const override;
};
