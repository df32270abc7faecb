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

/// A gain that moves across a block by the same factor after each sample, evenly in decibels. The input and the output
/// gain stand on either side of the curve, so one may rise as the other falls: ramped evenly in amplitude, the two
/// would then multiply to far more in the middle of the block than at either end (+36 dB where they trade 48 dB).
struct GainGlide
{
    double start = 1.0;
    double factor = 1.0;

    /// From a gain's ramp across `frames`.
    static GainGlide FromRamp(const YBlockRamp& ramp, int frames) noexcept;

    /// Multiplies a block by the glide, sample i by start x factor^i.
    void Apply(std::span<float> samples) const noexcept;
};

/// What the curve is read with. The output gain comes after the DC blocker, which is linear, and is no concern of the
/// kernels.
struct ShapingRamps
{
    GainGlide inputGain;
    YBlockRamp mix; ///< the dry signal is the one after the input gain
};

using ShapeKernel = void (*)(YEnvelopeComputer& curve, const ShapingRamps& ramps, std::span<const float> input,
                             float* output);

/// A symmetric curve covers the magnitudes 0..1 and is mirrored. An asymmetric one stands for -1..1 on both axes.
ShapeKernel GetShapeKernel(ShapingMode mode, bool asymmetric) noexcept;
