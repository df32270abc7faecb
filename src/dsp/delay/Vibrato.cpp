#include "dsp/delay/Vibrato.h"

#include "dsp/spectrum/YSignalWindow.h"

#include <emmintrin.h>

#include <array>
#include <cmath>
#include <numbers>

namespace
{
constexpr int kSideTaps = YAudioFilters::Vibrato<float>::kSincTaps / 2;

/// One side of the interpolation kernel, a Kaiser-windowed sinc, h(x) for x = samples + steps / kStepsPerSample.
///
/// It is kept by step: a row holds the kernel at that step past every whole sample, so that the weights of all taps
/// come from two neighbouring rows, two at a time.
class SincTable
{
public:
    static constexpr int kStepsPerSample = 128;

    /// A read interpolates between two steps, and the right side starts one whole step on.
    static constexpr int kRowCount = kStepsPerSample + 2;

    /// The taps of one side, rounded up to a whole number of pairs.
    static constexpr int kRowLength = kSideTaps + 2;

    struct alignas(16) Row : std::array<double, kRowLength>
    {
    };

    static const SincTable& Get() noexcept
    {
        static const SincTable table;
        return table;
    }

    const Row& operator[](int steps) const noexcept { return rows_[steps]; }

private:
    static constexpr double kBandwidth = 0.8314723729548406; ///< as a share of half the sample rate
    static constexpr double kBeta = 10.18;
    static constexpr double kHalfWidth = 19.33; ///< samples

    /// The kernel is 0 from here on, in steps.
    static constexpr int kEnd = 2463;

    SincTable() noexcept
    {
        for (int steps = 0; steps < kRowCount; ++steps)
        {
            for (int samples = 0; samples < kRowLength; ++samples)
                rows_[steps][samples] = Evaluate(samples * kStepsPerSample + steps);
        }
    }

    static double Evaluate(int steps) noexcept
    {
        if (steps == 0)
            return kBandwidth;
        if (steps >= kEnd)
            return 0.0;
        const double x = static_cast<double>(steps) / kStepsPerSample;
        const double distance = x / kHalfWidth;
        const double window = BesselI0(kBeta * std::sqrt(1.0 - distance * distance)) / BesselI0(kBeta);
        return std::sin(std::numbers::pi * kBandwidth * x) / (std::numbers::pi * x) * window;
    }

    std::array<Row, kRowCount> rows_{};
};

/// The terms of one side's taps, their samples times the kernel, which is interpolated linearly between two rows.
class SideTerms
{
public:
    SideTerms(const SincTable& table, double steps) noexcept
        : below_(table[static_cast<int>(steps)]),
          above_(table[static_cast<int>(steps) + 1]),
          share_(steps - static_cast<int>(steps)),
          rest_(1.0 - share_)
    {
    }

    /// Those of the taps `tap` and `tap + 1`, counted from the centre out.
    __m128d operator()(__m128d samples, int tap) const noexcept
    {
        return samples * Weights(_mm_load_pd(below_.data() + tap), _mm_load_pd(above_.data() + tap));
    }

    double operator()(double sample, int tap) const noexcept
    {
        return sample * (rest_ * below_[tap] + share_ * above_[tap]);
    }

private:
    __m128d Weights(__m128d below, __m128d above) const noexcept
    {
        return _mm_set1_pd(rest_) * below + _mm_set1_pd(share_) * above;
    }

    const SincTable::Row& below_;
    const SincTable::Row& above_;
    double share_;
    double rest_;
};

/// Two neighbouring samples, as doubles in their order or reversed.
__m128d LoadPair(const float* first) noexcept
{
    return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(first))));
}

__m128d LoadPairReversed(const float* first) noexcept
{
    const __m128d pair = LoadPair(first);
    return _mm_shuffle_pd(pair, pair, 1);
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
T Vibrato<T>::ReadCubicAt(int index, T fraction) const noexcept
{
    std::array<T, kCubicTaps> spare;
    return CubicKernel(GetRun(index - 1, spare), fraction);
}

template <typename T>
T Vibrato<T>::ReadSincAt(int index, double fraction) const noexcept
{
    std::array<T, kSincTaps> spare;
    return SincKernel(GetRun(index - kSincTaps / 2, spare), fraction);
}

template <typename T>
template <std::size_t Count>
std::span<const T, Count> Vibrato<T>::GetRun(int first, std::array<T, Count>& spare) const noexcept
{
    const std::span<const T> ring = this->GetStorage();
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

template <typename T>
T Vibrato<T>::SincKernel(std::span<const T, kSincTaps> window, double fraction) noexcept
{
    constexpr int kCentre = kSincTaps / 2;
    const SincTable& table = SincTable::Get();

    // The taps left of the position, from the centre out, lie (tap + fraction) samples away from it, those right of it
    // (tap + 1 - fraction). Each side's terms come two at a time; the left side has one more, the centre.
    const double toLeft = fraction * SincTable::kStepsPerSample;
    const SideTerms leftTerms(table, toLeft);
    const SideTerms rightTerms(table, SincTable::kStepsPerSample - toLeft);
    alignas(16) std::array<double, kSideTaps + 1> left;
    alignas(16) std::array<double, kSideTaps> right;
    for (int tap = 0; tap < kSideTaps; tap += 2)
    {
        _mm_store_pd(left.data() + tap, leftTerms(LoadPairReversed(&window[kCentre - tap - 1]), tap));
        _mm_store_pd(right.data() + tap, rightTerms(LoadPair(&window[kCentre + tap + 1]), tap));
    }
    left[kSideTaps] = leftTerms(window[0], kSideTaps);

    // The sum runs from the centre out, the left tap before the right one.
    double sum = left[0];
    for (int tap = 1; tap <= kCentre; ++tap)
    {
        sum += left[tap];
        sum += right[tap - 1];
    }
    return static_cast<T>(sum);
}

template class Vibrato<float>;
template std::span<const float, 4> Vibrato<float>::GetRun(int, std::array<float, 4>&) const noexcept;
template std::span<const float, Vibrato<float>::kSincTaps> Vibrato<float>::GetRun(
    int, std::array<float, kSincTaps>&) const noexcept;
} // namespace YAudioFilters
