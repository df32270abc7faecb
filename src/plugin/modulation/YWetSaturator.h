#pragma once

#include "dsp/levels/YSaturationCurve.h"

/// The "Saturation" of the flanger and the phaser: a soft clip with even harmonics, mixed with its input.
class YWetSaturator
{
public:
    YWetSaturator() noexcept { curve_.Setup(YSaturationCurve::Kind::TangentApproximation, 0.0); }

    /// The share of the saturated signal, 0..1.
    void SetAmount(double amount) noexcept { amount_ = amount; }

    /// Whether Process() would change anything.
    bool IsActive() const noexcept { return amount_ != 0.0; }

    double Process(double sample) const noexcept { return IsActive() ? Saturate(sample) : sample; }

    /// Process() for a loop that has already asked IsActive().
    double Saturate(double sample) const noexcept
    {
        return amount_ * curve_.EvaluateWithEvenHarmonics(sample, kEvenHarmonics) + (1.0 - amount_) * sample;
    }

private:
    static constexpr double kEvenHarmonics = 1.0; ///< the share of the square of what the curve changes

    YSaturationCurve curve_;
    double amount_ = 0.0;
};
