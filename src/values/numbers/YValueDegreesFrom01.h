#pragma once

#include "values/numbers/YValueNumber.h"

/// A fraction of a full turn, shown and typed in degrees.
class YValueDegreesFrom01 : public YValueNumber<double>
{
public:
    explicit YValueDegreesFrom01(YValueBinding<double> binding = 0.0, double minimum = 0.0, double maximum = 1.0);

    /// The angle with its degree sign, then the share of a turn in brackets.
    [[nodiscard]] static YString FormatDegrees(double turns);

    /// The turns that a number of degrees stands for, or the share in brackets where FormatDegrees() wrote one;
    /// nothing for a number that is not finite.
    [[nodiscard]] static std::optional<double> ParseDegrees(const YString& text);

protected:
    [[nodiscard]] YString FormatValue(double value) const override;
    [[nodiscard]] std::optional<double> ParseValue(const YString& text) const override;
};
