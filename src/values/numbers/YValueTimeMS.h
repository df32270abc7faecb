#pragma once

#include "values/numbers/YValueNumber.h"

/// A time in seconds, shown and typed in milliseconds.
class YValueTimeMS : public YValueNumber<double>
{
public:
    explicit YValueTimeMS(YValueBinding<double> binding = 1.0, double minimum = 0.0, double maximum = 1.0);

    /// From "0.013 ms" to "625 ms": the shorter the time, the more decimals.
    [[nodiscard]] static YString FormatMs(double seconds);

    /// The seconds that a number of milliseconds stands for; nothing for a number that is not finite.
    [[nodiscard]] static std::optional<double> ParseMs(const YString& text);

protected:
    [[nodiscard]] YString FormatValue(double value) const override;
    [[nodiscard]] std::optional<double> ParseValue(const YString& text) const override;
};
