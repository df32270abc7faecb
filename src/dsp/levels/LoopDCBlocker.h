#pragma once

#include "dsp/primitives/DenormalGuard.h"

#include <cmath>
#include <numbers>

/// Keeps DC out of a feedback loop. A loop that passes DC at a gain near 1, such as a delay fed back at nearly +100 %,
/// raises any offset that reaches it by 1 / (1 - gain), and at exactly 1 keeps it for ever: the even harmonics of a
/// saturation that feeds it, or the offset into which a swept delay turns part of what it circulates. A first-order
/// high-pass on the way in, or at unity on the way back, leaves the loop nothing at DC. It raises no frequency, so that
/// a loop that it is part of never grows; it passes 100 Hz within 0.05 dB, and it takes an offset out within a few
/// hundredths of a second, so that one that a stopping sound leaves the loop dies away with it.
class LoopDCBlocker
{
public:
    static constexpr double kCorner = 10.0; ///< Hz

    /// Starts from rest.
    void Prepare(double sampleRate) noexcept
    {
        pole_ = std::exp(-2.0 * std::numbers::pi * kCorner / sampleRate);
        gain_ = (1.0 + pole_) * 0.5;
        Reset();
    }

    /// From rest, the first sample passes next to unchanged, so that the blocker can join a signal without a click.
    void Reset() noexcept
    {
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
