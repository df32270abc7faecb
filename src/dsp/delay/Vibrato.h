#pragma once

#include "dsp/delay/Delay.h"

#include <span>

namespace YAudioFilters
{
/// A delay line that is read between its samples. For each frame, read first and then Write(). Available for float.
template <typename T>
class Vibrato : public Delay<T>
{
public:
    /// The room that each kind of read needs besides the modulation range, in samples.
    static constexpr int kCubicKernelLength = 5;
    static constexpr int kSincKernelLength = 39;

    static constexpr int kSincTaps = 37;

    /// Sizes the line for offsets from -2 * baseDelay to 0. What it holds is stretched onto the new length.
    void Configure(int baseDelay, int kernelLength);

    /// The input of (3 - offset) frames ago with kCubicKernelLength, of (20 - offset) with kSincKernelLength.
    T ReadCubic(double offset) const noexcept;
    T ReadSinc(double offset) const noexcept;

    /// Catmull-Rom interpolation between the storage indexes `index` and `index + 1`, which wrap around.
    T ReadCubicAt(int index, T fraction) const noexcept;

    /// The same with a windowed sinc, which passes up to 83 % of half the sample rate.
    T ReadSincAt(int index, double fraction) const noexcept;

    /// Interpolates a run of samples at `fraction` (0 to below 1) past its centre.
    static T SincKernel(std::span<const T, kSincTaps> window, double fraction) noexcept;

private:
    struct Position
    {
        int index;
        double fraction;
    };

    Position Locate(double offset) const noexcept;

    int baseDelay_ = 0;
    int kernelLength_ = kCubicKernelLength;
};

extern template class Vibrato<float>;
} // namespace YAudioFilters
