#pragma once

#include "plugin/core/parameters/YParameterDescription.h"

class YEnvelopeComputer;

/// The scale on which the drawn curve's positions and values stand for magnitudes of the signal.
enum class ShapingMode
{
    Linear,
    Squared,
    Cubic,
    Logarithmic
};

struct ShapingRamps
{
    YBlockRamp inputGain;
    YBlockRamp mix; ///< the dry signal is the one after the input gain
    YBlockRamp outputGain;
};

using ShapeKernel = void (*)(YEnvelopeComputer& curve, const ShapingRamps& ramps, std::span<const float> input,
                             float* output);

/// A symmetric curve covers the magnitudes 0..1 and is mirrored. An asymmetric one stands for -1..1 on both axes.
ShapeKernel GetShapeKernel(ShapingMode mode, bool asymmetric) noexcept;
