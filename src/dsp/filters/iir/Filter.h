#pragma once

#include "dsp/filters/iir/FilterType.h"

#include <numbers>

namespace YAudioFilters
{
inline constexpr double kButterworthQ = std::numbers::sqrt2 / 2.0;

/// The design of one filter section, with coefficients of type double or float. It holds no signal:
/// every channel runs it through a YIIRFilterState of its own. A new section passes its input on.
template <typename T>
class Filter
{
public:
    /// Of H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).
    struct Coefficients
    {
        T b0 = 1;
        T b1 = 0;
        T b2 = 0;
        T a1 = 0;
        T a2 = 0;

        bool operator==(const Coefficients&) const = default;
    };

    /// Designs the section; the biquads follow the Audio EQ Cookbook. Throws YException for an unknown type.
    /// A frequency above 0.49 of the sample rate is designed there, with Q at most 1/sqrt(2), and one at or below 0
    /// just above 0, so that the section is always stable and dies away. GetFrequency() still gives the one that was
    /// asked for.
    void Design(FilterType type, double gainDb, double frequency, double sampleRate, double q);

    /// Designs the section again for another gain in dB, just as Design() with its type, frequency, rate and Q would,
    /// without working out again what those give.
    void Redesign(double gainDb);

    /// Designs the same biquad for another gain, given as 10^(dB / 40).
    /// Throws YException, and keeps the coefficients, when the type is no biquad.
    void ComputeCoefficients(double amplitude);

    void SetPassThrough() noexcept { coefficients_ = {}; }

    /// Multiplies the response by a linear gain.
    void Scale(double gain) noexcept;

    /// Turns H(z) into H(z) - 1: only the change that the section makes to the signal.
    void SubtractDirectSignal() noexcept;

    /// In samples, how long what the section's memory holds takes to fall by e, which its slowest pole decides: 0 for
    /// a section without poles, infinite for one whose pole lies on or outside the unit circle.
    double GetDecayFrames() const noexcept { return GetDecayFrames(coefficients_); }
    /// The same for a section of `coefficients`.
    static double GetDecayFrames(const Coefficients& coefficients) noexcept;

    const Coefficients& GetCoefficients() const noexcept { return coefficients_; }
    FilterType GetType() const noexcept { return type_; }
    double GetGain() const noexcept { return gainDb_; }
    double GetFrequency() const noexcept { return frequency_; }
    double GetSampleRate() const noexcept { return sampleRate_; }
    double GetQ() const noexcept { return q_; }

private:
    static double GetAmplitude(double gainDb);

    Coefficients coefficients_;
    FilterType type_ = FilterType::Peak;
    T gainDb_ = 0;
    T frequency_ = 0;
    T sampleRate_ = 0;
    T q_ = static_cast<T>(kButterworthQ);
    double cosine_ = 1.0;
    double alpha_ = 0.0;
};

extern template class Filter<double>;
extern template class Filter<float>;
} // namespace YAudioFilters
