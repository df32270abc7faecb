#pragma once

#include "dsp/signal/generator/ShapeTables.h"
#include "values/numbers/YValueNumber.h"

/// A shape position of the signal generator, shown as the basic shapes that it blends.
class YValueSignalGeneratorShape : public YValueNumber<double>
{
public:
    explicit YValueSignalGeneratorShape(YValueBinding<double> binding = double{kShapeSine});

    /// "Sine" for 5, and "50% Sine, 50% Harmonics" for 5.5.
    [[nodiscard]] static YString FormatShape(double position);

    /// The basic shape of that whole name, in any case, the first also by its older spelling "Exponencial".
    [[nodiscard]] static std::optional<int> FindShape(const YString& name);

    /// Reads what FormatShape() writes, and a shape's name as FindShape() does, between any blanks. Any other text is
    /// read as a position, by its leading number.
    [[nodiscard]] static std::optional<double> ParseShape(const YString& text);

    /// Spans all shapes, whatever the value's range is.
    [[nodiscard]] YString GetTextFromNormalized(double position) const override;

protected:
    [[nodiscard]] YString FormatValue(double value) const override { return FormatShape(value); }
    [[nodiscard]] std::optional<double> ParseValue(const YString& text) const override { return ParseShape(text); }
};
