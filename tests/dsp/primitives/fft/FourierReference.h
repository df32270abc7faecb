#pragma once

#include "dsp/primitives/fft/FFT.h"
#include "dsp/primitives/fft/stages/Complex.h"

#include <cstddef>
#include <memory>
#include <vector>

/// The relative RMS error that a single-precision transform of any length stays below.
inline constexpr double kTransformTolerance = 4e-7;

/// Uniform in -1 to 1, and the same on every call.
std::vector<float> Noise(size_t count);

size_t ReverseBits(size_t value, int bits);

/// The unscaled transform of interleaved points, in double precision.
std::vector<double> ReferenceComplexTransform(const std::vector<float>& points, prim::fft::Direction direction);

/// The unscaled packed spectrum of real samples, in double precision.
std::vector<double> ReferenceSpectrum(const std::vector<float>& samples);

/// The RMS of `actual - factor * expected`, relative to that of `factor * expected`.
double RelativeError(const std::vector<float>& actual, const std::vector<double>& expected, double factor = 1);

std::vector<float> BlockedToInterleaved(const std::vector<float>& blocked);
std::vector<float> Conjugated(std::vector<float> points);

struct SpecDeleter
{
    void operator()(FFTSpecRealF32* spec) const { FFTFreeRealF32(spec); }
};

using SpecPointer = std::unique_ptr<FFTSpecRealF32, SpecDeleter>;

/// A record of the level in force.
SpecPointer MakeSpec(int order, FFTScaling scaling = FFTScaleNone);

/// Transform in place, with a temporary work buffer.
std::vector<float> Forward(const SpecPointer& spec, std::vector<float> samples);
std::vector<float> Inverse(const SpecPointer& spec, std::vector<float> spectrum);
