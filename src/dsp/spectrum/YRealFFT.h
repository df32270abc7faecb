#pragma once

#include <memory>
#include <span>

/// An in-place FFT of real samples, with the tables and the work area that it needs.
///
/// A spectrum of N points is packed into N floats: the real values at 0 Hz and at half the sample rate,
/// then a (real, imaginary) pair for each of the bins 1 to N / 2 - 1. The forward transform is not scaled.
class YRealFFT
{
public:
    enum class Inverse
    {
        Normalised, ///< divides by the size, so that a round trip gives the samples back
        Unscaled
    };

    float scale = 1.0f; ///< a further factor on the result of the inverse transform

    explicit YRealFFT(Inverse inverse = Inverse::Normalised) noexcept;
    YRealFFT(const YRealFFT& other);
    YRealFFT& operator=(const YRealFFT& other);
    ~YRealFFT();

    /// Sets the number of points, a power of two from 2 up. Allocates unless it is the current one.
    void SetSize(int size);
    int GetSize() const noexcept { return size_; } ///< 0 before the first SetSize()

    /// Turns GetSize() samples into their spectrum, with kDenormalGuard added to every value.
    void Forward(std::span<float> frame) noexcept;

    /// Turns a spectrum into GetSize() samples.
    void Backward(std::span<float> frame) noexcept;

    /// Convolves GetSize() samples circularly with the kernel whose spectrum is given.
    void Convolve(std::span<float> frame, std::span<const float> kernelSpectrum) noexcept;

    /// The same into another frame of GetSize() floats, with the same result; the input stays as it is.
    void Convolve(std::span<const float> input, std::span<float> output,
                  std::span<const float> kernelSpectrum) noexcept;

private:
    struct Plan;

    void Forward(std::span<const float> input, std::span<float> output) noexcept;

    std::unique_ptr<Plan> plan_;
    int size_ = 0;
    Inverse inverse_;
};
