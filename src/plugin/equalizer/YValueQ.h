#pragma once

#include "values/numbers/YValueNumber.h"

/// A band's width (0..1), shown and typed as its Q.
class YValueQ : public YValueNumber<double>
{
public:
    explicit YValueQ(YValueBinding<double> width);

    /// "0.71" for the default width.
    [[nodiscard]] static YString FormatQ(double width);

    /// The width of a typed Q, which is limited to its range first; nothing for a number that is not finite.
    [[nodiscard]] static std::optional<double> ParseQ(const YString& text);

protected:
    [[nodiscard]] YString FormatValue(double value) const override { return FormatQ(value); }
    [[nodiscard]] std::optional<double> ParseValue(const YString& text) const override { return ParseQ(text); }
};
