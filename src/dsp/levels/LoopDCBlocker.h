#pragma once

#include "dsp/primitives/DenormalGuard.h"

#include <cmath>
#include <numbers>

/// Takes the DC out of what a feedback loop sends back round. A loop that passes DC at a gain near 1, such as a delay
/// fed back at nearly +100 %, raises any offset that reaches it by 1 / (1 - gain), and at exactly 1 keeps it for ever:
/// the even harmonics of a saturation, or the offset into which a swept delay turns part of what it circulates. A
/// first-order high-pass in the path back leaves the loop no gain at DC and raises no frequency, so that it never
/// grows, and passes the lowest tone that a loop of a few hundredths of a second can ring at, 25 Hz, within 0.03 dB.
class LoopDCBlocker
{
public:
    static constexpr double kCorner = 2.0; ///< Hz

    /// Starts from silence.
    void Prepare(double sampleRate) noexcept
    {
        pole_ = std::exp(-2.0 * std::numbers::pi * kCorner / sampleRate);
        gain_ = (1.0 + pole_) * 0.5;
        input_ = 0.0;
        output_ = 0.0;
    }

    [[nodiscard]] double Process(double sample) noexcept
    {
        output_ = gain_ * (sample - input_) + pole_ * output_ + kDenormalGuard;
        input_ = sample;
        return output_;
    }

private:
    double pole_ = 0.0;
    double gain_ = 0.0; ///< which brings the gain at half the sample rate, the highest, down to 1
    double input_ = 0.0;
    double output_ = 0.0;
};
