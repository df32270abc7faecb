#pragma once

#include <gtest/gtest.h>

#include <complex>
#include <span>
#include <vector>

/// Measurements for sound tests, in double precision and with nothing of the code under test.
namespace sound
{
/// Between linear amplitudes and decibels; 0 gives -400 dB.
double ToDecibels(double amplitude);
double FromDecibels(double decibels);

/// The largest magnitude; no number if any sample is none.
double Peak(std::span<const float> signal);

/// The index of the largest magnitude: the latency, when the signal is the response to an impulse.
int PeakIndex(std::span<const float> signal);

double Rms(std::span<const float> signal);

/// The root mean square of each whole window of `window` samples, in order; a shorter rest is left out. A level that
/// follows a modulation reads from it.
std::vector<double> WindowedRms(std::span<const float> signal, std::size_t window);

/// The highest value less the lowest; 0 for none.
double Swing(std::span<const double> values);
double Mean(std::span<const float> signal);
bool IsFinite(std::span<const float> signal);

/// In dB: how loud what two signals of one length do not have in common is, against the second; minus infinity where
/// they are equal, bit for bit.
double Null(std::span<const float> actual, std::span<const float> expected);

/// The largest change from one sample to the next, which gives a click away.
double LargestStep(std::span<const float> signal);

/// The largest step that a fade from `one` into `other` across `frames` samples may take: the larger of their own
/// largest steps, plus the most that they lie apart at one place, spread over the fade. Both have one length.
double LargestFadeStep(std::span<const float> one, std::span<const float> other, double frames);

/// The most that a sample lies beyond both of the samples of `one` and `other` at its place, 0 where each lies
/// between them. All three have one length.
double MostBeyond(std::span<const float> signal, std::span<const float> one, std::span<const float> other);

/// The largest second difference: a step of the signal shows in it at its full size, whereas a change of pitch, which
/// raises the largest step, shows in it only where the pitch moves at once, as a bend of the slope.
double LargestBend(std::span<const float> signal);

/// The second half of a signal, where what a filter did at its start has died away.
std::span<const float> Settled(std::span<const float> signal);

/// One sine in a signal: the magnitude is its amplitude, and the argument its phase at the first sample against
/// that of Sine(). Components more than 4 / duration Hz away leak in at less than -92 dB, and less with distance.
std::complex<double> MeasureTone(std::span<const float> signal, double frequency, double sampleRate);

/// The amplitude of that sine in dB.
double ToneLevel(std::span<const float> signal, double frequency, double sampleRate);

/// The frequency of the strongest component in Hz; that of a steady sine is exact to well below a cent.
double DominantFrequency(std::span<const float> signal, double sampleRate);

/// The gain in dB at one frequency of the system with that impulse response, which must have died away.
double ResponseLevel(std::span<const float> impulseResponse, double frequency, double sampleRate);

/// For EXPECT_TRUE: the signals have one length and differ nowhere by more than the tolerance.
testing::AssertionResult SignalsMatch(std::span<const float> actual, std::span<const float> expected, double tolerance);
} // namespace sound
