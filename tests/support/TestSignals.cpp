/*
 * Generates and combines sample buffers from the arguments alone, with seeded engines for noise,
 * so equal arguments give equal signals. Richer signals are built from simpler ones: Harmonics()
 * sums sines through Mix(), and PinkNoise() filters Noise(). Each function returns a buffer of its
 * own and leaves the caller's input as it was. A frame count becomes a vector's size and so must
 * not be negative.
 */
#include "support/TestSignals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace sound
{
int Frames(double seconds, double sampleRate)
{
    return static_cast<int>(std::lround(seconds * sampleRate));
}

Signal Sine(double frequency, double sampleRate, int frames, double amplitude, double phase)
{
    Signal signal(frames);
    for (int i = 0; i < frames; ++i)
    {
        const double cycles = phase + frequency * i / sampleRate;
        // Dropping whole cycles keeps the sine's argument within one turn, and thus precise late
        // in a long signal: 1.25 cycles are taken as 0.25.
        signal[i] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * (cycles - std::floor(cycles))));
    }
    return signal;
}

Signal Harmonics(double frequency, double sampleRate, int frames, const std::vector<double>& amplitudes)
{
    Signal signal(frames);
    int harmonic = 0;
    // The first amplitude belongs to the fundamental, as the count is raised before use. An
    // amplitude of 0 leaves its harmonic out, and an empty list gives silence.
    for (const double amplitude : amplitudes)
        signal = Mix(signal, Sine(++harmonic * frequency, sampleRate, frames, amplitude));
    return signal;
}

Signal Impulse(int frames, int position, float amplitude)
{
    Signal signal(frames);
    // A position outside the signal throws std::out_of_range.
    signal.at(position) = amplitude;
    return signal;
}

Signal Constant(int frames, float value)
{
    return Signal(frames, value);
}

Signal Silence(int frames)
{
    return Signal(frames);
}

Signal Ramp(int frames, float first, float step)
{
    Signal signal(frames);
    // Multiplying afresh for each sample keeps rounding errors from adding up along the ramp.
    for (int i = 0; i < frames; ++i)
        signal[i] = first + step * static_cast<float>(i);
    return signal;
}

Signal Noise(int frames, float amplitude, uint32_t seed)
{
    // The engine's numbers are fixed by the standard; those of its distributions are not.
    std::mt19937 engine(seed);
    Signal signal(frames);
    for (float& sample : signal)
        sample = static_cast<float>(amplitude * (2.0 * static_cast<double>(engine()) / engine.max() - 1.0));
    return signal;
}

Signal PinkNoise(int frames, float amplitude, uint32_t seed)
{
    constexpr std::array<double, 6> kPoles{0.99886, 0.99332, 0.96900, 0.86650, 0.55000, -0.7616};
    constexpr std::array<double, 6> kGains{0.0555179, 0.0750759, 0.1538520, 0.3104856, 0.5329522, -0.0168980};
    constexpr double kDirect = 0.5362;
    constexpr double kDelayed = 0.115926;
    constexpr double kLevel = 0.25; ///< brings the sum back to about the white noise's level

    const Signal white = Noise(frames, amplitude, seed);
    std::array<double, 6> states{};
    double delayed = 0.0;
    Signal pink(white.size());
    for (std::size_t i = 0; i < white.size(); ++i)
    {
        const double input = white[i];
        // Each output adds the input itself, a share of the input before it and six one-pole
        // filters that run side by side.
        double sum = delayed + input * kDirect;
        for (std::size_t k = 0; k < states.size(); ++k)
        {
            states[k] = kPoles[k] * states[k] + input * kGains[k];
            sum += states[k];
        }
        // Set only after the sum, so that it takes effect one sample later.
        delayed = input * kDelayed;
        pink[i] = static_cast<float>(sum * kLevel);
    }
    return pink;
}

Signal LogSweep(double from, double to, double sampleRate, int frames, double amplitude)
{
    Signal sweep(frames);
    // The factor per sample that lands the last sample on `to`: from 100 to 1600 Hz in 5 frames it
    // is 2, giving 100, 200, 400, 800 and 1600. The lower bound of 1 avoids dividing by zero for a
    // single frame.
    const double ratio = std::pow(to / from, 1.0 / std::max(frames - 1, 1));
    double frequency = from;
    double phase = 0.0;
    for (float& sample : sweep)
    {
        sample = static_cast<float>(amplitude * std::sin(phase));
        // Adding up the phase keeps the wave unbroken while the frequency moves.
        phase = std::fmod(phase + 2.0 * std::numbers::pi * frequency / sampleRate, 2.0 * std::numbers::pi);
        frequency *= ratio;
    }
    return sweep;
}

Signal Mix(std::span<const float> first, std::span<const float> second)
{
    Signal sum(std::max(first.size(), second.size()));
    std::ranges::copy(first, sum.begin());
    for (size_t i = 0; i < second.size(); ++i)
        sum[i] += second[i];
    return sum;
}

Signal Crossfade(std::span<const float> from, std::span<const float> to, int length)
{
    Signal faded(std::min(from.size(), to.size()));
    for (size_t i = 0; i < faded.size(); ++i)
    {
        // A length of 4 gives the weights 0.25, 0.5, 0.75 and 1, after which only `to` is heard.
        const double weight = std::min(1.0, static_cast<double>(i + 1) / length);
        faded[i] = static_cast<float>((1.0 - weight) * from[i] + weight * to[i]);
    }
    return faded;
}

Signal Concatenate(const std::vector<Signal>& parts)
{
    Signal whole;
    for (const Signal& part : parts)
        whole.insert(whole.end(), part.begin(), part.end());
    return whole;
}

Signal Delayed(std::span<const float> signal, int frames)
{
    Signal delayed(frames);
    delayed.insert(delayed.end(), signal.begin(), signal.end());
    // Cuts off what was pushed past the end; a delay of the full length or more leaves silence.
    delayed.resize(signal.size());
    return delayed;
}

Signal ProcessInBlocks(Signal signal, const std::function<void(std::span<float>)>& process,
                       const std::vector<int>& lengths)
{
    std::span<float> rest = signal;
    for (size_t block = 0; !rest.empty(); ++block)
    {
        // With lengths of 1, 7 and 64, 100 samples go through as 1, 7, 64, 1, 7 and the remaining
        // 20. `lengths` must not be empty, and needs a positive entry for the loop to end.
        const size_t length = std::min<size_t>(lengths[block % lengths.size()], rest.size());
        process(rest.first(length));
        rest = rest.subspan(length);
    }
    return signal;
}
} // namespace sound
