#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

/// Signals for sound tests. They are the same on every run and in every build, and use nothing of the code under test.
namespace sound
{
using Signal = std::vector<float>;

/// The number of samples in a time, rounded.
int Frames(double seconds, double sampleRate);

/// `phase` is in cycles: 0.25 gives a cosine.
Signal Sine(double frequency, double sampleRate, int frames, double amplitude = 1.0, double phase = 0.0);

/// A fundamental and its overtones, with one amplitude for each from the fundamental up.
Signal Harmonics(double frequency, double sampleRate, int frames, const std::vector<double>& amplitudes);

Signal Impulse(int frames, int position = 0, float amplitude = 1.0f);
Signal Constant(int frames, float value);
Signal Silence(int frames);

/// first, first + step, first + 2 * step and so on.
Signal Ramp(int frames, float first = 0.0f, float step = 1.0f);

/// White noise, evenly spread between -amplitude and amplitude.
Signal Noise(int frames, float amplitude = 1.0f, uint32_t seed = 1);

/// Noise whose level falls by 3 dB an octave, to within a tenth of a decibel above 10 Hz at 44.1 kHz (a little less
/// exactly at other rates): white noise through first-order low passes whose corners are spread over the range.
/// About as loud as white noise of the same amplitude.
Signal PinkNoise(int frames, float amplitude = 1.0f, uint32_t seed = 1);

/// A sine that glides from one frequency to another at a steady number of octaves a second.
Signal LogSweep(double from, double to, double sampleRate, int frames, double amplitude = 1.0);

/// The sum, as long as the longer of the two.
Signal Mix(std::span<const float> first, std::span<const float> second);

/// (1 - t) from + t to, with t = (i + 1) / length at sample i until it reaches 1; as long as the shorter of the two.
Signal Crossfade(std::span<const float> from, std::span<const float> to, int length);

Signal Concatenate(const std::vector<Signal>& parts);

/// The signal that many samples later, at its old length.
Signal Delayed(std::span<const float> signal, int frames);

/// Passes a signal through `process` in place, in blocks whose lengths cycle through `lengths`.
Signal ProcessInBlocks(Signal signal, const std::function<void(std::span<float>)>& process,
                       const std::vector<int>& lengths = {1, 7, 64, 500, 33, 2049});
} // namespace sound
