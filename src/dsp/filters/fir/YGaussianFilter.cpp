/*
 * Smooths an array with a normalised Gaussian kernel, by a direct sum or through the FFT, or takes
 * a weighted maximum in place of the sum. SetWidth() builds the taps and drops the kernel's
 * spectrum, which is rebuilt when a transform next needs it. Both filters read from a padded copy
 * of the input in the work array, which is why the output may overwrite the input.
 */
#include "dsp/filters/fir/YGaussianFilter.h"

#include "dsp/primitives/FloatArrays.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{
/// Up to this many taps on each side, the direct sum is faster than two transforms.
constexpr int kWidestDirectKernel = 30;

/// Bounds the memory that a damaged setting can ask for.
constexpr double kMaxWidth = 65536.0;
} // namespace

void YGaussianFilter::SetWidth(double width)
{
    // The comparison is false for NaN too, which thus becomes 0.
    width = width > 0.0 ? std::min(width, kMaxWidth) : 0.0;
    if (width == width_)
        return;

    // A width of 2.5 gives 3 taps on each side, 7 in all; a width of 0 leaves the centre alone,
    // and the loop that divides by the width does not run.
    const int half = static_cast<int>(std::ceil(width));
    taps_.assign(2 * half + 1, 1.0f);
    width_ = width;
    kernelSpectrum_.clear();

    kernelSum_ = 1.0;
    for (int distance = 1; distance <= half; ++distance)
    {
        const double x = 2.0 * distance / width;
        const auto tap = static_cast<float>(std::exp(-x * x));
        taps_[half - distance] = tap;
        taps_[half + distance] = tap;
        kernelSum_ += 2.0 * tap;
    }
    ScaleCopy(taps_.data(), taps_.data(), 2 * half + 1, static_cast<float>(1.0 / kernelSum_));
}

void YGaussianFilter::Reserve(double width, size_t length)
{
    SetWidth(width);
    const size_t padded = std::bit_ceil(length + taps_.size() - 1);
    work_.reserve(padded);
    kernelSpectrum_.reserve(padded);
    transform_.SetSize(static_cast<int>(padded));
}

void YGaussianFilter::Apply(std::span<const float> input, std::span<float> output, Padding padding, bool allowFFT)
{
    if (input.empty())
        return;

    const int count = static_cast<int>(input.size());
    const size_t reach = taps_.size() - 1;
    if (allowFFT && GetHalfWidth() > kWidestDirectKernel)
    {
        Pad(input, padding, std::bit_ceil(input.size() + reach));
        PrepareKernelSpectrum(work_.size());
        transform_.Convolve(work_, kernelSpectrum_);
        // The circular convolution wraps round only into the first `reach` results. With a half
        // width of 50, result 100 sums work values 0 to 100, which are centred on the first input
        // value.
        std::copy_n(&work_[reach], count, output.begin());
        return;
    }

    Pad(input, padding, input.size() + reach);
    ScaleCopy(output.data(), work_.data(), count, taps_[0]);
    for (size_t tap = 1; tap <= reach; ++tap)
        AddScaled(output.data(), &work_[tap], count, taps_[tap]);
}

void YGaussianFilter::ApplyMaximum(std::span<const float> input, std::span<float> output)
{
    if (input.empty())
        return;

    const int count = static_cast<int>(input.size());
    Pad(input, Padding::Edge, input.size() + taps_.size() - 1);
    ScaleCopy(output.data(), work_.data(), count, taps_[0]);
    for (size_t tap = 1; tap < taps_.size(); ++tap)
    {
        for (int i = 0; i < count; ++i)
            output[i] = std::max(output[i], taps_[tap] * work_[i + tap]);
    }
    // The taps were divided by this sum, so multiplying by it gives the centre a weight of 1
    // again.
    ScaleCopy(output.data(), output.data(), count, static_cast<float>(kernelSum_));
}

/// Fills the work array with the input, starting half a kernel before it.
void YGaussianFilter::Pad(std::span<const float> input, Padding padding, size_t length)
{
    work_.resize(length);
    const int count = static_cast<int>(input.size());
    const int first = -GetHalfWidth();
    if (padding == Padding::Edge)
    {
        for (int at = 0; at < static_cast<int>(length); ++at)
            work_[at] = input[std::clamp(first + at, 0, count - 1)];
        return;
    }

    // Whole periods at a time: a remainder for every value would cost more than the smoothing.
    int index = (first % count + count) % count;
    // With 4 values and a half width of 6, the copy starts at -6, which is index 2: the first run
    // takes 2 values, later ones up to 4 from index 0.
    for (size_t at = 0; at < length;)
    {
        const size_t run = std::min(length - at, static_cast<size_t>(count - index));
        std::copy_n(&input[static_cast<size_t>(index)], run, &work_[at]);
        at += run;
        index = 0;
    }
}

void YGaussianFilter::PrepareKernelSpectrum(size_t length)
{
    // SetWidth() empties the spectrum, so one of matching size belongs to the current taps.
    if (kernelSpectrum_.size() == length)
        return;
    transform_.SetSize(static_cast<int>(length));
    kernelSpectrum_ = taps_;
    kernelSpectrum_.resize(length);
    transform_.Forward(kernelSpectrum_);
}
