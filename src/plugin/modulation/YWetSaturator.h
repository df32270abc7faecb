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
        // The curve is odd, so the square of what it changes adds the even harmonics.
        const double clipped = curve_.Evaluate(sample);
        const double change = clipped - sample;
        return amount_ * (clipped + change * change) + (1.0 - amount_) * sample;
    }

private:
    YSaturationCurve curve_;
    double amount_ = 0.0;
};
