#pragma once

#include "values/numbers/YValueNumber.h"

/// A linear gain, shown and typed in decibels.
class YValueVolume : public YValueNumber<double>
{
public:
    explicit YValueVolume(YValueBinding<double> binding = 1.0, double minimum = 0.0, double maximum = 1.0);

    /// "-6.02 dB", "-20.0 dB" or "silence".
    [[nodiscard]] static YString FormatDb(double gain);

    /// The same without the unit.
    [[nodiscard]] static YString FormatDbNumber(double gain);

    /// The gain that a number of decibels or "silence" stands for; nothing for a number that is not finite.
    [[nodiscard]] static std::optional<double> ParseDb(const YString& text);

protected:
    [[nodiscard]] YString FormatValue(double value) const override;
    [[nodiscard]] std::optional<double> ParseValue(const YString& text) const override;
};
