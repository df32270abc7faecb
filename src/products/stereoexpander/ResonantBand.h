#pragma once

#include "dsp/delay/InputHistory.h"
#include "dsp/filters/iir/BiquadMemory.h"
#include "dsp/primitives/DenormalGuard.h"

#include <algorithm>
#include <cstddef>
#include <span>

/// A resonant low-pass and high-pass of 12 dB per octave in series, for one channel.
class ResonantBand
{
public:
    /// `resonance` runs from 0, close to Butterworth, to 1, close to ringing. The signal's history is kept, taken up
    /// as `takeover` says: faded where the band before fades into this one, or at once where this one is heard alone.
    void Design(double lowEdge, double highEdge, double resonance, double sampleRate,
                YAudioFilters::Takeover takeover) noexcept;

    double Process(double input) noexcept { return highPass_.Process(lowPass_.Process(input)); }

    /// Forgets the signal and keeps the design.
    void Reset() noexcept
    {
        lowPass_.Reset();
        highPass_.Reset();
    }

    /// Both channels' bands hear the first `frames` of their own channel's input, oldest sample first, at their present
    /// designs: started from rest (Reset()) on the recent input, a new design then holds what it would have had it
    /// heard that input all along, where it reaches back far enough for the band to settle. The two stretches come
    /// from one history, alike in their runs, and are heard side by side, so that each channel's sections run while
    /// the other's wait on their last output.
    static void Hear(ResonantBand& left, const InputHistory::Stretch& leftHeard, ResonantBand& right,
                     const InputHistory::Stretch& rightHeard, std::size_t frames) noexcept
    {
        for (std::size_t run = 0; run < leftHeard.size() && frames > 0; ++run)
        {
            const std::span<const float> leftRun = leftHeard[run].first(std::min(frames, leftHeard[run].size()));
            const std::span<const float> rightRun = rightHeard[run].first(leftRun.size());
            for (std::size_t i = 0; i < leftRun.size(); ++i)
            {
                left.Process(leftRun[i]);
                right.Process(rightRun[i]);
            }
            frames -= leftRun.size();
        }
    }

    /// In samples, how long what the band's memory holds takes to fall by e, which its slower section decides.
    double GetDecayFrames() const noexcept;

private:
    /// A biquad in direct form I, whose numerator is gain * (1 + 2 * zero / z + 1 / z^2).
    class Section
    {
    public:
        /// `zero` is 1 for a low-pass, with c = cot(pi f / rate), and -1 for a high-pass, with c = tan(pi f / rate).
        /// The history is carried over as YAudioFilters::RetuneMemory() carries a biquad's memory.
        void Design(double zero, double c, double damping, YAudioFilters::Takeover takeover) noexcept;

        double GetDecayFrames() const noexcept
        {
            return YAudioFilters::Filter<double>::GetDecayFrames(GetCoefficients());
        }

        void Reset() noexcept
        {
            x1_ = x2_ = y1_ = y2_ = 0.0;
            heard_.Clear();
        }

        double Process(double input) noexcept
        {
            const double x = input + 2.0 * kDenormalGuard;
            const double y = b0_ * x + b1_ * x1_ + b0_ * x2_ + a1_ * y1_ + a2_ * y2_ + kDenormalGuard;
            x2_ = x1_;
            x1_ = x;
            heard_.Hear(x);
            y2_ = y1_;
            y1_ = y;
            return y;
        }

    private:
        using Coefficients = YAudioFilters::Filter<double>::Coefficients;

        Coefficients GetCoefficients() const noexcept;
        YAudioFilters::BiquadMemory GetMemory() const noexcept;
        void SetMemory(const YAudioFilters::BiquadMemory& memory) noexcept;

        double b0_ = 0.0;
        double b1_ = 0.0;
        double a1_ = 0.0;
        double a2_ = 0.0;

        double x1_ = 0.0;
        double x2_ = 0.0;
        double y1_ = 0.0;
        double y2_ = 0.0;
        YAudioFilters::HeardInput heard_; ///< the inputs of which x1_ and x2_ are the last two
    };

    Section lowPass_;
    Section highPass_;
};
