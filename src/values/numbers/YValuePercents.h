/*
 * Replaces just the text conversions of YValueNumber<double>; limits, steps and positions remain
 * ratios.
 */
#pragma once

#include "values/numbers/YValueNumber.h"

/// A ratio, shown and typed in percent.
class YValuePercents : public YValueNumber<double>
{
public:
    // The default range gives a step of 0.001, a tenth of a percent.
    explicit YValuePercents(YValueBinding<double> binding = 0.0, double minimum = 0.0, double maximum = 1.0);

protected:
    [[nodiscard]] YString FormatValue(double value) const override;
    [[nodiscard]] std::optional<double> ParseValue(const YString& text) const override;
};
