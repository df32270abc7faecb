#pragma once

#include "values/numbers/YValueNumber.h"

/// A panorama from -1 (left) to 1 (right), shown and typed in percent.
class YValuePan : public YValueNumber<double>
{
public:
    explicit YValuePan(YValueBinding<double> binding = 0.0, double minimum = -1.0, double maximum = 1.0);

    /// "30% left", "center" or "100% right".
    [[nodiscard]] static YString FormatPan(double pan);

    /// A percentage, which goes left when it is negative or "left" follows it; nothing when it is not finite.
    [[nodiscard]] static std::optional<double> ParsePan(const YString& text);

    [[nodiscard]] YString GetTextFromNormalized(double position) const override;

protected:
    [[nodiscard]] YString FormatValue(double value) const override;
    [[nodiscard]] std::optional<double> ParseValue(const YString& text) const override;
};
