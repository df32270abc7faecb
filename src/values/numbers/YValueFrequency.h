#pragma once

#include "values/numbers/YValueNumber.h"

/// A frequency in Hz on a logarithmic scale. The range must lie above 0, and the scale follows it when it changes.
class YValueFrequency : public YValueNumber<double>
{
public:
    explicit YValueFrequency(YValueBinding<double> binding = 1000.0, double minimum = 20.0, double maximum = 20000.0);

    /// From "0.2500 Hz" through "440 Hz" to "12.0 kHz".
    [[nodiscard]] static YString FormatHz(double frequency);

    /// The same with `separator` between number and unit.
    [[nodiscard]] static YString FormatHzSeparated(double frequency, const YString& separator);

    /// The leading number, times 1000 when "k" or "kHz" follows it; nothing for a number that is not finite.
    [[nodiscard]] static std::optional<double> ParseHz(const YString& text);

    bool Step(int steps) override { return StepPosition(steps); }

    /// Not limited to 0..1.
    [[nodiscard]] double GetNormalized() const override;

protected:
    [[nodiscard]] YString FormatValue(double value) const override;
    [[nodiscard]] std::optional<double> ParseValue(const YString& text) const override;
    [[nodiscard]] double ValueAt(double position) const override;
};
