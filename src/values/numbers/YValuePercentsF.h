/*
 * Narrows the percent conversions to float and, unlike the double version, also replaces the text
 * for a position.
 */
#pragma once

#include "values/numbers/YValueNumber.h"

/// A 32-bit ratio, shown and typed in percent.
class YValuePercentsF : public YValueNumber<float>
{
public:
    explicit YValuePercentsF(YValueBinding<float> binding = 0.0f, float minimum = 0.0f, float maximum = 1.0f);

    // Follows the linear scale by itself, so a derived class that overrides ValueAt() must
    // override this too.
    [[nodiscard]] YString GetTextFromNormalized(double position) const override;

protected:
    [[nodiscard]] YString FormatValue(float value) const override;
    [[nodiscard]] std::optional<float> ParseValue(const YString& text) const override;
};
