#pragma once

#include "values/numbers/YValueNumber.h"

/// A power of two. The variable, the range and the steps are exponents; the user sees and types the power itself,
/// and a typed number between two powers takes the lower one.
class YValue2Pow : public YValueNumber<int>
{
public:
    using YValueNumber::YValueNumber;

    [[nodiscard]] YString GetTextFromNormalized(double position) const override;

protected:
    [[nodiscard]] YString FormatValue(int value) const override;
    [[nodiscard]] std::optional<int> ParseValue(const YString& text) const override;
};
