#pragma once

#include "dsp/primitives/DenormalGuard.h"

#include <cmath>
#include <numbers>

/// Keeps DC out of a feedback loop. A loop that passes DC at a gain near 1, such as a delay fed back at nearly +100 %,
/// raises any offset that reaches it by 1 / (1 - gain), and at exactly 1 keeps it for ever: the even harmonics of a
/// saturation that feeds it, the offset into which a swept delay turns part of what it circulates, or the offset of
/// the input itself, which a chain of all-pass stages passes on as it is. A first-order high-pass on the way in, or at
/// unity on the way back, leaves the loop nothing at DC. It raises no frequency, so that a loop that it is part of
/// never grows; it passes 100 Hz within 0.05 dB, and it takes an offset out within a few hundredths of a second, so
/// that one that a stopping sound leaves the loop dies away with it.
///
/// Step() is always inlined, so that the kernels of every processor level can run the filter in the lanes of a pack,
/// each lane computing what Process() computes, and share no copy of it with another level.
class LoopDCBlocker
{
public:
    static constexpr double kCorner = 10.0; ///< Hz

    /// The coefficients at one sample rate.
    struct Tuning
    {
        double pole = 0.0;
        double gain = 0.0; ///< which brings the gain at half the sample rate, the highest, down to 1

        [[nodiscard]] static Tuning At(double sampleRate) noexcept
        {
            const double pole = std::exp(-2.0 * std::numbers::pi * kCorner / sampleRate);
            return {.pole = pole, .gain = (1.0 + pole) * 0.5};
        }
    };

    /// One sample through the filter whose memory is `input` and `output`, 0 at rest: a double, or a pack of them.
    template <class T>
    [[nodiscard, gnu::always_inline]] static T Step(const Tuning& tuning, T sample, T& input, T& output) noexcept
    {
        output = tuning.gain * (sample - input) + tuning.pole * output + double{kDenormalGuard};
        input = sample;
        return output;
    }

    /// Starts from rest.
    void Prepare(double sampleRate) noexcept
    {
        tuning_ = Tuning::At(sampleRate);
        Reset();
    }

    /// From rest, the first sample passes next to unchanged, so that the blocker can join a signal without a click.
    void Reset() noexcept
    {
        input_ = 0.0;
        output_ = 0.0;
    }

    [[nodiscard]] double Process(double sample) noexcept { return Step(tuning_, sample, input_, output_); }

    /// Whether what the filter remembers lies below `level`, so that a signal that leaves it out from now on moves by
    /// no more than that.
    [[nodiscard]] bool IsAtRest(double level) const noexcept
    {
        return std::abs(input_) < level && std::abs(output_) < level;
    }

private:
    Tuning tuning_;
    double input_ = 0.0;
    double output_ = 0.0;
};
