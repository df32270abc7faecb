#pragma once

#include "dsp/levels/YSaturationCurve.h"
#include "plugin/core/parameters/YParameterDescription.h"

/// The "Saturation" of the flanger and the phaser: a soft clip with even harmonics, mixed with its input.
class YWetSaturator
{
public:
    YWetSaturator() noexcept { curve_.Setup(YSaturationCurve::Kind::TangentApproximation, 0.0); }

    /// The share of the saturated signal, 0..1, over the block to come, which a change glides across: sample k of
    /// the block takes amount.At(k).
    void SetAmount(const YBlockRamp& amount) noexcept { amount_ = amount; }

    /// Whether Saturate() would change anything in the block.
    bool IsActive() const noexcept { return amount_.moving || amount_.start != 0.0; }

    /// Sample `frame` of the block, for a loop that has already asked IsActive().
    double Saturate(double sample, int frame) const noexcept { return SaturateBy(sample, amount_.At(frame)); }

    /// What Saturate() gives at the share `amount` (0..1), whatever the block's.
    double SaturateBy(double sample, double amount) const noexcept
    {
        return amount * SaturateFully(sample) + (1.0 - amount) * sample;
    }

    /// What Saturate() gives at an amount of 1, whatever the block's.
    double SaturateFully(double sample) const noexcept
    {
        return curve_.EvaluateWithEvenHarmonics(sample, kEvenHarmonics);
    }

    /// The share at sample `frame` of the block.
    double GetAmount(int frame) const noexcept { return amount_.At(frame); }

private:
    static constexpr double kEvenHarmonics = 1.0; ///< the share of the square of what the curve changes

    YSaturationCurve curve_;
    YBlockRamp amount_;
};
