#include "dsp/delay/Vibrato.h"

#include "dsp/spectrum/YSignalWindow.h"

#include <array>
#include <cmath>
#include <numbers>

namespace
{
/// One side of the interpolation kernel, a Kaiser-windowed sinc.
class SincTable
{
public:
    static constexpr int kStepsPerSample = 128;

    static const SincTable& Get() noexcept
    {
        static const SincTable table;
        return table;
    }

    /// The kernel at `samples` whole samples and `steps` table steps from its centre.
    double At(int samples, int steps, double fraction) const noexcept
    {
        const int index = samples * kStepsPerSample + steps;
        return (1.0 - fraction) * values_[index] + fraction * values_[index + 1];
    }

private:
    static constexpr double kBandwidth = 0.8314723729548406; ///< as a share of half the sample rate
    static constexpr double kBeta = 10.18;
    static constexpr double kHalfWidth = 19.33; ///< samples

    SincTable() noexcept
    {
        values_.front() = kBandwidth;
        for (size_t i = 1; i + 1 < values_.size(); ++i)
        {
            const double x = static_cast<double>(i) / kStepsPerSample;
            const double distance = x / kHalfWidth;
            const double window = BesselI0(kBeta * std::sqrt(1.0 - distance * distance)) / BesselI0(kBeta);
            values_[i] = std::sin(std::numbers::pi * kBandwidth * x) / (std::numbers::pi * x) * window;
        }
    }

    std::array<double, 2464> values_{};
};

/// `Count` samples of a ring from `first` on: in place, or gathered into `spare` where they cross its end.
template <size_t Count, typename T>
std::span<const T, Count> GetRun(std::span<const T> ring, int first, std::array<T, Count>& spare) noexcept
{
    const int length = static_cast<int>(ring.size());
    if (length == 0)
    {
        spare.fill(T{});
        return spare;
    }

    first %= length;
    if (first < 0)
        first += length;
    if (first + static_cast<int>(Count) <= length)
        return ring.subspan(first).template first<Count>();

    for (T& sample : spare)
    {
        sample = ring[first];
        if (++first == length)
            first = 0;
    }
    return spare;
}
} // namespace

namespace YAudioFilters
{
template <typename T>
void Vibrato<T>::Configure(int baseDelay, int kernelLength)
{
    baseDelay_ = baseDelay;
    kernelLength_ = kernelLength;
    this->SetCount(2 * baseDelay + kernelLength);

    // Spares the first read the computation of the table.
    SincTable::Get();
}

template <typename T>
T Vibrato<T>::ReadCubic(double offset) const noexcept
{
    const auto [index, fraction] = Locate(offset);
    return ReadCubicAt(index, static_cast<T>(fraction));
}

template <typename T>
T Vibrato<T>::ReadSinc(double offset) const noexcept
{
    const auto [index, fraction] = Locate(offset);
    return ReadSincAt(index, fraction);
}

template <typename T>
T Vibrato<T>::ReadCubicAt(int index, T fraction) const noexcept
{
    std::array<T, 4> spare;
    const auto run = GetRun(this->GetStorage(), index - 1, spare);
    const T before = run[0];
    const T left = run[1];
    const T right = run[2];
    const T after = run[3];

    const T linear = (right - before) / 2;
    const T square = 2 * right + before - (5 * left + after) / 2;
    const T cube = (3 * (left - right) - before + after) / 2;
    return ((square + cube * fraction) * fraction + linear) * fraction + left;
}

template <typename T>
T Vibrato<T>::ReadSincAt(int index, double fraction) const noexcept
{
    std::array<T, kSincTaps> spare;
    return SincKernel(GetRun(this->GetStorage(), index - kSincTaps / 2, spare), fraction);
}

template <typename T>
T Vibrato<T>::SincKernel(std::span<const T, kSincTaps> window, double fraction) noexcept
{
    constexpr int kCentre = kSincTaps / 2;
    const SincTable& table = SincTable::Get();

    const double toLeft = fraction * SincTable::kStepsPerSample;
    const double toRight = SincTable::kStepsPerSample - toLeft;
    const int leftSteps = static_cast<int>(toLeft);
    const int rightSteps = static_cast<int>(toRight);

    double sum = window[kCentre] * table.At(0, leftSteps, toLeft - leftSteps);
    for (int tap = 1; tap <= kCentre; ++tap)
    {
        sum += window[kCentre - tap] * table.At(tap, leftSteps, toLeft - leftSteps);
        sum += window[kCentre + tap] * table.At(tap - 1, rightSteps, toRight - rightSteps);
    }
    return static_cast<T>(sum);
}

template <typename T>
auto Vibrato<T>::Locate(double offset) const noexcept -> Position
{
    // An offset beyond the line, or one that is no number, reads at the line's end.
    const double wanted = offset + kernelLength_ / 2 + 2.0 * baseDelay_;
    const double position = wanted > 0.0 ? std::min<double>(wanted, this->GetCount()) : 0.0;
    const int whole = static_cast<int>(position);
    return {static_cast<int>(this->start_) + whole, position - whole};
}

template class Vibrato<float>;
} // namespace YAudioFilters
