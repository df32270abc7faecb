#pragma once

#include "values/numbers/YValueNumber.h"

/// A frequency in Hz on a linear scale. Only the current value is shown with its unit; positions use the format.
class YValueFrequencyLinear : public YValueNumber<double>
{
public:
    explicit YValueFrequencyLinear(YValueBinding<double> binding = 1000.0, double minimum = 20.0,
                                   double maximum = 20000.0);

    [[nodiscard]] YString GetNumberText() const override;

protected:
    [[nodiscard]] std::optional<double> ParseValue(const YString& text) const override;
};
