/*
 * Measures sample buffers for tests: plain statistics over the samples on one side, Fourier
 * correlation at chosen frequencies on the other. Several results build on each other, since
 * Peak() rests on PeakIndex(), and the step, bend and finiteness checks rest on Peak(). Tone
 * measurements run the signal through ApplyWindow() and then Correlate(), which takes frequencies
 * in cycles per sample, so callers' Hz are divided by the sample rate first. Nothing is kept
 * between calls. Functions that take two or three signals index them together, and only
 * SignalsMatch() checks their lengths.
 */
#include "support/SoundMeasurement.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <vector>

namespace sound
{
namespace
{
using Complex = std::complex<double>;
constexpr double kTurn = 2.0 * std::numbers::pi;

/// The signal under a four-term Blackman-Harris window, scaled so that a sine correlates to its amplitude.
std::vector<double> ApplyWindow(std::span<const float> signal)
{
    // The mean of the window's weights, as its cosine terms cancel over the full turn. A sine of
    // amplitude A correlates to A / 2 times the sum of the weights, kMean * length, hence the
    // factor 2 / (kMean * length) below.
    constexpr double kMean = 0.35875;
    const auto length = static_cast<double>(signal.size());
    std::vector<double> windowed(signal.size());
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const double t = kTurn * static_cast<double>(i) / length;
        const double weight = kMean - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
        windowed[i] = signal[i] * weight * 2.0 / (kMean * length);
    }
    return windowed;
}

/// The Fourier transform at one frequency, in cycles per sample.
template <typename Samples>
Complex Correlate(const Samples& samples, double frequency)
{
    // Turning one phasor by a fixed angle per sample replaces a sine and cosine for each. The
    // negative angle makes a component at this frequency stand still and add up, while others keep
    // turning and largely cancel.
    const Complex rotation = std::polar(1.0, -kTurn * frequency);
    Complex phasor = 1.0;
    Complex sum;
    for (const double sample : samples)
    {
        sum += sample * phasor;
        phasor *= rotation;
    }
    return sum;
}

/// A plain radix-2 transform of a power-of-two number of values.
std::vector<Complex> Transform(const std::vector<Complex>& values)
{
    // The length must be a power of two, because each level splits it into even and odd places.
    // Halving ends at a single value, which is its own transform; an empty input also returns
    // here.
    const size_t half = values.size() / 2;
    if (half == 0)
        return values;

    std::vector<Complex> even(half);
    std::vector<Complex> odd(half);
    for (size_t i = 0; i < half; ++i)
    {
        even[i] = values[2 * i];
        odd[i] = values[2 * i + 1];
    }
    even = Transform(even);
    odd = Transform(odd);

    std::vector<Complex> spectrum(values.size());
    for (size_t i = 0; i < half; ++i)
    {
        const Complex turned =
            odd[i] * std::polar(1.0, -kTurn * static_cast<double>(i) / static_cast<double>(2 * half));
        // Half a spectrum further on, the odd part's factor has turned by 180 degrees, so one
        // product serves both bins with opposite signs.
        spectrum[i] = even[i] + turned;
        spectrum[half + i] = even[i] - turned;
    }
    return spectrum;
}
} // namespace

double ToDecibels(double amplitude)
{
    // The floor keeps the logarithm finite for silence: 1e-20 gives -400 dB.
    return 20.0 * std::log10(std::max(amplitude, 1e-20));
}

double FromDecibels(double decibels)
{
    return std::pow(10.0, decibels / 20.0);
}

double Peak(std::span<const float> signal)
{
    // NaN compares false with everything, so the search for the maximum could pass over it.
    // Checking first makes one bad sample spoil the result.
    if (std::ranges::any_of(signal, [](float sample) { return std::isnan(sample); }))
        return NAN;
    return signal.empty() ? 0.0 : std::abs(signal[PeakIndex(signal)]);
}

int PeakIndex(std::span<const float> signal)
{
    // Of equal magnitudes the first wins; an empty signal gives 0, which is then no valid index.
    const auto peak = std::ranges::max_element(signal, {}, [](float sample) { return std::abs(sample); });
    return static_cast<int>(peak - signal.begin());
}

double Rms(std::span<const float> signal)
{
    const double energy = std::accumulate(signal.begin(), signal.end(), 0.0,
                                          [](double sum, double sample) { return sum + sample * sample; });
    // Needs at least one sample, as an empty signal divides zero by zero.
    return std::sqrt(energy / static_cast<double>(signal.size()));
}

std::vector<double> WindowedRms(std::span<const float> signal, std::size_t window)
{
    std::vector<double> levels;
    // A window of 0 would never advance, so it yields no levels. Ten samples with a window of 4
    // give two levels, from samples 0 to 3 and 4 to 7.
    for (std::size_t start = 0; window > 0 && start + window <= signal.size(); start += window)
        levels.push_back(Rms(signal.subspan(start, window)));
    return levels;
}

double Swing(std::span<const double> values)
{
    if (values.empty())
        return 0.0;
    const auto [lowest, highest] = std::ranges::minmax_element(values);
    return *highest - *lowest;
}

double Mean(std::span<const float> signal)
{
    return std::accumulate(signal.begin(), signal.end(), 0.0) / static_cast<double>(signal.size());
}

bool IsFinite(std::span<const float> signal)
{
    // Enough for all samples: Peak() hands on a NaN, and an infinity is itself the largest
    // magnitude.
    return std::isfinite(Peak(signal));
}

double Null(std::span<const float> actual, std::span<const float> expected)
{
    double expectedEnergy = 0.0;
    double differenceEnergy = 0.0;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        expectedEnergy += static_cast<double>(expected[i]) * expected[i];
        differenceEnergy += (static_cast<double>(actual[i]) - expected[i]) * (actual[i] - expected[i]);
    }
    // Equal signals are answered before the floors below, which would otherwise turn them into a
    // finite level. The floors keep a silent `expected` from dividing by zero. Energies take 10 *
    // log10: a difference with a hundredth of the expected energy gives -20 dB.
    if (differenceEnergy == 0.0)
        return -std::numeric_limits<double>::infinity();
    return 10.0 * std::log10(std::max(differenceEnergy, 1e-300) / std::max(expectedEnergy, 1e-300));
}

double LargestStep(std::span<const float> signal)
{
    std::vector<float> steps;
    for (size_t i = 1; i < signal.size(); ++i)
        steps.push_back(signal[i] - signal[i - 1]);
    return Peak(steps);
}

double LargestFadeStep(std::span<const float> one, std::span<const float> other, double frames)
{
    double apart = 0.0;
    for (std::size_t i = 0; i < one.size(); ++i)
        apart = std::max(apart, std::abs(static_cast<double>(one[i]) - other[i]));
    // With own steps of 0.1 and 0.2, signals at most 1.0 apart and 100 frames, the limit is 0.2 +
    // 1.0 / 100 = 0.21.
    return std::max(LargestStep(one), LargestStep(other)) + apart / frames;
}

double MostBeyond(std::span<const float> signal, std::span<const float> one, std::span<const float> other)
{
    double most = 0.0;
    for (std::size_t i = 0; i < signal.size(); ++i)
    {
        const double sample = signal[i];
        // Between 0.2 and 0.5, a sample of 0.6 counts 0.1 and one of 0.3 counts nothing, since
        // both differences are negative.
        most = std::max({most, sample - std::max(one[i], other[i]), std::min(one[i], other[i]) - sample});
    }
    return most;
}

double LargestBend(std::span<const float> signal)
{
    std::vector<float> bends;
    // The samples 0, 0, 1, 1 bend by 1 and then -1, while an even ramp bends by 0. Double
    // precision keeps the rounding of the two differences out of the result.
    for (size_t i = 2; i < signal.size(); ++i)
        bends.push_back(static_cast<float>((static_cast<double>(signal[i]) - signal[i - 1]) -
                                           (static_cast<double>(signal[i - 1]) - signal[i - 2])));
    return Peak(bends);
}

std::span<const float> Settled(std::span<const float> signal)
{
    return signal.subspan(signal.size() / 2);
}

std::complex<double> MeasureTone(std::span<const float> signal, double frequency, double sampleRate)
{
    // The correlation measures against a cosine, which is a quarter turn ahead of a sine.
    return Correlate(ApplyWindow(signal), frequency / sampleRate) * Complex(0.0, 1.0);
}

double ToneLevel(std::span<const float> signal, double frequency, double sampleRate)
{
    return ToDecibels(std::abs(MeasureTone(signal, frequency, sampleRate)));
}

double DominantFrequency(std::span<const float> signal, double sampleRate)
{
    const std::vector<double> windowed = ApplyWindow(signal);
    std::vector<Complex> spectrum(windowed.begin(), windowed.end());
    // Zeros fill up to the power of two that Transform() needs, after windowing, so the window
    // still spans just the signal: 1000 samples become 1024.
    spectrum.resize(std::bit_ceil(windowed.size()));
    spectrum = Transform(spectrum);
    // The spectrum of real samples mirrors itself above half the sample rate, so the lower half
    // and its end suffice.
    const auto bins = std::span(spectrum).first(spectrum.size() / 2 + 1);
    const auto strongest = std::ranges::max_element(bins, {}, [](Complex bin) { return std::norm(bin); });

    // Within its main lobe the magnitude has one maximum, so the slope says on which side that lies.
    double step = 1.0 / static_cast<double>(spectrum.size());
    double frequency = static_cast<double>(strongest - bins.begin()) * step;
    const double probe = step / 100.0;
    for (int halving = 0; halving < 20; ++halving)
    {
        // The steps of 1/2, 1/4, 1/8 bin and so on reach nearly one bin to either side, and the
        // last is about a millionth of a bin.
        step /= 2.0;
        const bool rises =
            std::norm(Correlate(windowed, frequency + probe)) > std::norm(Correlate(windowed, frequency - probe));
        frequency += rises ? step : -step;
    }
    // A strongest bin of 0 can lead the search slightly below zero, where a real signal has the
    // same magnitude as above.
    return std::abs(frequency) * sampleRate;
}

double ResponseLevel(std::span<const float> impulseResponse, double frequency, double sampleRate)
{
    // No window here: each sample of the response counts in full, so a lone impulse of 1 gives 0
    // dB at every frequency.
    return ToDecibels(std::abs(Correlate(impulseResponse, frequency / sampleRate)));
}

testing::AssertionResult SignalsMatch(std::span<const float> actual, std::span<const float> expected, double tolerance)
{
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << actual.size() << " samples in place of " << expected.size();

    for (size_t i = 0; i < actual.size(); ++i)
    {
        // Written as a negated comparison so that a NaN, for which `<=` is false, fails the match.
        if (!(std::abs(double{actual[i]} - expected[i]) <= tolerance))
            return testing::AssertionFailure() << "sample " << i << " is " << actual[i] << ", not " << expected[i];
    }
    return testing::AssertionSuccess();
}
} // namespace sound
