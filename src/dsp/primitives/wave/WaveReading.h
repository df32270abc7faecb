#pragma once

#include "dsp/primitives/WaveOscillator.h"
#include "dsp/primitives/simd/Walk.h"

// What the kernels that read a wave oscillator share. The reference reads one phase at a time, in scalars; from
// SSE4.1 on, which rounds packs of doubles down, a pack of phases goes at once. A lane computes exactly what the
// reference computes.
namespace prim::PRIM_LEVEL_NAMESPACE
{
/// How many phases a kernel reads at once.
inline constexpr int kWaveLanes = kIsReference || !kHasSse41 ? 1 : kLanes<Wide<double>>;

/// A wave as a loop reads it, copied out of the caller's record so that no store can change it.
struct Wave
{
    const float* samples;
    std::int32_t length;
    double periodsPerSample; ///< 1 / length, exactly

    explicit Wave(const WaveOscillator& oscillator) noexcept
        : samples(oscillator.wave), length(oscillator.length), periodsPerSample(1.0 / oscillator.length)
    {
    }
};

/// Where each phase lies in the wave: the index of the sample before it, and the fraction towards the next.
template <class P>
struct WavePosition
{
    Pack<std::int32_t, kLanes<P>> index;
    P fraction;
};

template <class P>
PRIM_INLINE WavePosition<P> FindPosition(const Wave& wave, P samples) noexcept
{
    constexpr double kLimit = 0x1p62; // above it a double has no fraction, and the whole number hardly fits
    if constexpr (Scalar<P>)
    {
        if (!(Abs(samples) < kLimit))
            return {0, 0.0};
        auto whole = static_cast<long long>(samples);
        whole -= samples < static_cast<double>(whole) ? 1 : 0;
        return {static_cast<std::int32_t>(whole & (wave.length - 1)), samples - static_cast<double>(whole)};
    }
    else
    {
        // Adding 0 turns a floor of -0.0 into the +0.0 that the reference's whole number becomes. Scaling by the
        // power of two is exact, and so is every step after it.
        const P whole = Floor(samples) + 0.0;
        const P periods = Floor(whole * wave.periodsPerSample);
        const auto inRange = Abs(samples) < kLimit;
        const P wrapped = And(whole - periods * static_cast<double>(wave.length), inRange);
        return {Convert<std::int32_t>(wrapped), And(samples - whole, inRange)};
    }
}

PRIM_INLINE float ReadWaveSample(const float* samples, std::int32_t index) noexcept
{
    float sample;
    __atomic_load(samples + index, &sample, __ATOMIC_RELAXED);
    return sample;
}

/// The wave at each phase, in cycles.
template <class P>
PRIM_INLINE Pack<float, kLanes<P>> ReadWave(const Wave& wave, P phase) noexcept
{
    using F = Pack<float, kLanes<P>>;
    const WavePosition<P> position = FindPosition(wave, phase * static_cast<double>(wave.length));
    const auto sampleAt = [&](int offset) {
        return LaneValues<F>(
            0, [&](int lane) { return ReadWaveSample(wave.samples, LaneOf(position.index, lane) + offset); });
    };
    const F fraction = Convert<float>(position.fraction);
    return (1.0f - fraction) * sampleAt(0) + fraction * sampleAt(1);
}

/// The next `N` phases of a running sum, which moves on by one addition for each.
template <int N>
PRIM_INLINE Pack<double, N> NextPhases(double& phase, double increment) noexcept
{
    double phases[N];
#pragma GCC unroll 8
    for (double& lane : phases)
    {
        lane = phase;
        phase += increment;
    }
    return Load<Pack<double, N>>(phases);
}
} // namespace prim::PRIM_LEVEL_NAMESPACE
