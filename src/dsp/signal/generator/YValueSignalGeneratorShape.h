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

    /// Spans all shapes, whatever the value's range is.
    [[nodiscard]] YString GetTextFromNormalized(double position) const override;

protected:
    [[nodiscard]] YString FormatValue(double value) const override { return FormatShape(value); }
};
