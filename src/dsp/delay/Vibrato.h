#pragma once

#include "dsp/delay/Delay.h"

#include <array>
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
    T ReadCubic(double offset) const noexcept
    {
        const Position position = Locate(offset);
        std::array<T, kCubicTaps> spare;
        return CubicKernel(GetNearRun(position.index - 1, spare), static_cast<T>(position.fraction));
    }

    T ReadSinc(double offset) const noexcept
    {
        const Position position = Locate(offset);
        std::array<T, kSincTaps> spare;
        return SincKernel(GetNearRun(position.index - kSincTaps / 2, spare), position.fraction);
    }

    /// Catmull-Rom interpolation between the storage indexes `index` and `index + 1`, which wrap around.
    T ReadCubicAt(int index, T fraction) const noexcept;

    /// The same with a windowed sinc, which passes up to 83 % of half the sample rate.
    T ReadSincAt(int index, double fraction) const noexcept;

    /// Interpolates a run of samples at `fraction` (0 to below 1) past its centre.
    static T SincKernel(std::span<const T, kSincTaps> window, double fraction) noexcept;

private:
    static constexpr int kCubicTaps = 4;

    struct Position
    {
        int index; ///< 0 to below twice the length: the oldest sample's index plus up to the length
        double fraction;
    };

    /// An offset beyond the line, or one that is no number, reads at the line's end.
    Position Locate(double offset) const noexcept
    {
        const double wanted = offset + kernelLength_ / 2 + 2.0 * baseDelay_;
        const double position = wanted > 0.0 ? std::min<double>(wanted, this->GetCount()) : 0.0;
        const int whole = static_cast<int>(position);
        return {static_cast<int>(this->start_) + whole, position - whole};
    }

    /// `Count` samples from storage index `first` on, which lies less than one length outside the storage. They are
    /// read in place unless they cross its end: a located read needs one subtraction where any index needs a division.
    template <std::size_t Count>
    std::span<const T, Count> GetNearRun(int first, std::array<T, Count>& spare) const noexcept
    {
        const int length = this->GetCount();
        if (first >= length)
            first -= length;
        else if (first < 0)
            first += length;
        if (first >= 0 && first + static_cast<int>(Count) <= length)
            return std::span<const T, Count>(this->samples_.data() + first, Count);
        return GetRun(first, spare);
    }

    /// The same for any index; what wraps is gathered into `spare`.
    template <std::size_t Count>
    std::span<const T, Count> GetRun(int first, std::array<T, Count>& spare) const noexcept;

    /// Interpolates between the middle two of four samples.
    static T CubicKernel(std::span<const T, kCubicTaps> run, T fraction) noexcept
    {
        const T before = run[0];
        const T left = run[1];
        const T right = run[2];
        const T after = run[3];

        const T linear = (right - before) / 2;
        const T square = 2 * right + before - (5 * left + after) / 2;
        const T cube = (3 * (left - right) - before + after) / 2;
        return ((square + cube * fraction) * fraction + linear) * fraction + left;
    }

    int baseDelay_ = 0;
    int kernelLength_ = kCubicKernelLength;
};

extern template class Vibrato<float>;
} // namespace YAudioFilters
