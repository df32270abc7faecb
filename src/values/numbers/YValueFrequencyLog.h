#pragma once

#include "values/numbers/YValueNumber.h"

/// A frequency held as the base-10 logarithm of Hz, shown and typed in Hz. A typed frequency must be above 0.
class YValueFrequencyLog : public YValueNumber<double>
{
public:
    static constexpr double kLog20Hz = 1.3010299956639813;
    static constexpr double kLog20kHz = 4.301029995663981;

    explicit YValueFrequencyLog(YValueBinding<double> binding = 2.0, double minimum = kLog20Hz,
                                double maximum = kLog20kHz);

protected:
    [[nodiscard]] YString FormatValue(double value) const override;
    [[nodiscard]] std::optional<double> ParseValue(const YString& text) const override;
};
