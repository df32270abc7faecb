#pragma once

#include "dsp/spectrum/YRealFFT.h"

#include <span>
#include <vector>

/// Smooths a whole array, such as a wave table or a spectrum, with a Gaussian kernel whose taps add up to 1.
class YGaussianFilter
{
public:
    /// What lies beyond the ends of the array.
    enum class Padding
    {
        Circular, ///< the array is one period
        Edge      ///< the first and the last value go on
    };

    /// The kernel is exp(-(2 * distance / width)^2) and reaches ceil(width) values to each side.
    /// A width of 0, which a new filter has, changes nothing.
    void SetWidth(double width);

    int GetHalfWidth() const noexcept { return static_cast<int>(taps_.size() / 2); }
    std::span<const float> GetTaps() const noexcept { return taps_; }

    /// Sets the width and makes the work space that Apply() needs for it on arrays of the given length, or for any
    /// narrower kernel, so that later calls allocate nothing. Filters nothing.
    void Reserve(double width, size_t length);

    /// The two arrays have one length and may be the same. Wide kernels go through the FFT where it is allowed.
    /// Allocates only when the width or the length is new.
    void Apply(std::span<const float> input, std::span<float> output, Padding padding, bool allowFFT = true);

    /// Gives each value the largest of its neighbours, each weighted by the kernel with a centre of 1,
    /// so that peaks widen and keep their height. Pads with the edges.
    void ApplyMaximum(std::span<const float> input, std::span<float> output);

private:
    void Pad(std::span<const float> input, Padding padding, size_t length);
    void PrepareKernelSpectrum(size_t length);

    double width_ = 0.0;
    double kernelSum_ = 1.0; ///< of the taps before they were normalised
    std::vector<float> taps_{1.0f};
    std::vector<float> work_;
    std::vector<float> kernelSpectrum_; ///< empty when out of date
    YRealFFT transform_;
};
