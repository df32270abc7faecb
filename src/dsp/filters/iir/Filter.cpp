#include "dsp/filters/iir/Filter.h"

#include "core/object/YException.h"
#include "dsp/filters/DesignFrequency.h"
#include "dsp/primitives/DenormalGuard.h"

#include <cmath>
#include <limits>

namespace YAudioFilters
{
namespace
{
struct Biquad
{
    double b0, b1, b2, a0, a1, a2;
};

/// A low shelf for side = 1 and a high shelf for side = -1: the one is the other mirrored in frequency.
Biquad DesignShelf(double cosine, double alpha, double amplitude, double side)
{
    const double c = side * cosine;
    const double above = amplitude + 1.0;
    const double below = amplitude - 1.0;
    const double s = 2.0 * std::sqrt(amplitude) * alpha;
    return {.b0 = amplitude * (above - below * c + s),
            .b1 = side * 2.0 * amplitude * (below - above * c),
            .b2 = amplitude * (above - below * c - s),
            .a0 = above + below * c + s,
            .a1 = side * -2.0 * (below + above * c),
            .a2 = above + below * c - s};
}

Biquad DesignBiquad(FilterType type, double cosine, double alpha, double amplitude)
{
    const double a0 = 1.0 + alpha;
    const double a1 = -2.0 * cosine;
    const double a2 = 1.0 - alpha;
    switch (type)
    {
    case FilterType::Peak:
        return {1.0 + alpha * amplitude, a1, 1.0 - alpha * amplitude,
                1.0 + alpha / amplitude, a1, 1.0 - alpha / amplitude};
    case FilterType::LowShelf:
        return DesignShelf(cosine, alpha, amplitude, 1.0);
    case FilterType::HighShelf:
        return DesignShelf(cosine, alpha, amplitude, -1.0);
    case FilterType::LowPass:
        return {(1.0 - cosine) / 2.0, 1.0 - cosine, (1.0 - cosine) / 2.0, a0, a1, a2};
    case FilterType::HighPass:
        return {(1.0 + cosine) / 2.0, -(1.0 + cosine), (1.0 + cosine) / 2.0, a0, a1, a2};
    case FilterType::BandPass:
        return {alpha, 0.0, -alpha, a0, a1, a2};
    case FilterType::Notch:
        return {1.0, a1, 1.0, a0, a1, a2};
    case FilterType::AllPass:
        return {a2, a1, a0, a0, a1, a2};
    default:
        throw YException("Invalid filter type.", YErrorCode::InvalidArgument);
    }
}

/// The guard also keeps b0 from being exactly 0, which the filter kernels refuse.
template <typename T>
T Guard(double coefficient)
{
    return static_cast<T>(coefficient + kDenormalGuard);
}
} // namespace

template <typename T>
void Filter<T>::Design(FilterType type, double gainDb, double frequency, double sampleRate, double q)
{
    type_ = type;
    gainDb_ = static_cast<T>(gainDb);
    frequency_ = static_cast<T>(frequency);
    sampleRate_ = static_cast<T>(sampleRate);
    q_ = static_cast<T>(q);
    if (!(sampleRate > 0.0))
    {
        SetPassThrough();
        return;
    }

    const double designed = LimitDesignFrequency(frequency_, sampleRate_);
    const double angle = 2.0 * std::numbers::pi * designed / sampleRate_;

    // The first-order types place their pole by impulse invariance and ignore Q; stored sounds rely on both.
    const bool firstOrder =
        type == FilterType::LowPass6 || type == FilterType::HighPass6 || type == FilterType::AllPass6;
    const double pole = firstOrder ? std::exp(-angle) : 0.0;
    switch (type)
    {
    case FilterType::LowPass6:
        coefficients_ = {.b0 = Guard<T>(1.0 - pole), .a1 = -Guard<T>(pole)};
        break;
    case FilterType::HighPass6:
        coefficients_ = {
            .b0 = Guard<T>((pole + 1.0) / 2.0), .b1 = Guard<T>(-(pole + 1.0) / 2.0), .a1 = -Guard<T>(pole)};
        break;
    case FilterType::AllPass6:
        coefficients_ = {.b0 = Guard<T>(pole), .b1 = Guard<T>(-1.0), .a1 = -Guard<T>(pole)};
        break;
    default:
        // A frequency beyond the highest is designed there without a resonance, which the rate could not carry: a
        // sharp one at the edge keeps its poles at the unit circle, and whatever a glide puts into them rings on.
        cosine_ = std::cos(angle);
        alpha_ = std::sin(angle) / (2.0 * (designed < frequency_ ? std::min<double>(q_, kButterworthQ) : q_));
        ComputeCoefficients(GetAmplitude(gainDb));
        break;
    }
}

template <typename T>
void Filter<T>::Redesign(double gainDb)
{
    if (!(sampleRate_ > 0.0) || !GetFilterTypeProperties(type_).usesGain)
        return Design(type_, gainDb, frequency_, sampleRate_, q_);
    gainDb_ = static_cast<T>(gainDb);
    ComputeCoefficients(GetAmplitude(gainDb));
}

template <typename T>
double Filter<T>::GetAmplitude(double gainDb)
{
    return std::pow(10.0, gainDb * 0.5 * 0.05);
}

template <typename T>
void Filter<T>::ComputeCoefficients(double amplitude)
{
    const Biquad raw = DesignBiquad(type_, cosine_, alpha_, amplitude);
    const double scale = 1.0 / raw.a0;
    coefficients_ = {.b0 = Guard<T>(scale * raw.b0),
                     .b1 = Guard<T>(scale * raw.b1),
                     .b2 = Guard<T>(scale * raw.b2),
                     .a1 = -Guard<T>(-scale * raw.a1),
                     .a2 = -Guard<T>(-scale * raw.a2)};
}

template <typename T>
void Filter<T>::Scale(double gain) noexcept
{
    for (T* numerator : {&coefficients_.b0, &coefficients_.b1, &coefficients_.b2})
        *numerator = static_cast<T>(*numerator * gain);
}

template <typename T>
void Filter<T>::SubtractDirectSignal() noexcept
{
    coefficients_.b0 -= 1;
    coefficients_.b1 -= coefficients_.a1;
    coefficients_.b2 -= coefficients_.a2;
}

template <typename T>
double Filter<T>::GetDecayFrames(const Coefficients& coefficients) noexcept
{
    // The poles are the roots of z^2 + a1 z + a2: a complex pair of radius sqrt(a2), or two real ones, of which the
    // larger in size lies at (|a1| + sqrt(a1^2 - 4 a2)) / 2.
    const double a1 = coefficients.a1;
    const double a2 = coefficients.a2;
    const double discriminant = a1 * a1 - 4.0 * a2;
    const double radius = discriminant < 0.0 ? std::sqrt(a2) : 0.5 * (std::abs(a1) + std::sqrt(discriminant));
    if (radius <= 0.0)
        return 0.0;
    if (radius >= 1.0)
        return std::numeric_limits<double>::infinity();
    return -1.0 / std::log(radius);
}

template class Filter<double>;
template class Filter<float>;
} // namespace YAudioFilters
