#pragma once

#include "dsp/primitives/WaveOscillator.h"

#include <cstdint>

// Single-sideband modulation in two steps. A Hilbert pair, two chains of second-order all-pass sections whose outputs
// lie about 90 degrees apart, splits a signal into a lagging and a leading part; an oscillator read from a wave table
// then combines the two parts into the signal with every frequency moved by the oscillator's.
//
// All arithmetic is in double precision, with each sum grouped as written here, so every processor level gives the
// same bits. Pointers must be valid for `len` samples.

inline constexpr std::int32_t kQuadratureSections = 4;

/// One section of both chains in transposed direct form II, normalised by a0: with the delay values s1 and s2,
/// y = b0 x + s1, then s1 = (b1 x + s2) - a1 y and s2 = b2 x - a2 y. Element 0 belongs to the lagging chain, element 1
/// to the leading one.
struct QuadratureSectionTaps
{
    double b0[2];
    double b1[2];
    double b2[2];
    double a1[2];
    double a2[2];
};

struct QuadratureTaps
{
    QuadratureSectionTaps sections[kQuadratureSections];
};

/// The delay values of both chains for one channel, chain by chain as in the taps.
struct QuadratureMemory
{
    struct Section
    {
        alignas(16) double s1[2];
        alignas(16) double s2[2];
    };

    Section sections[kQuadratureSections];
};

/// One channel of a split. `lagging` may be `src`.
struct QuadratureChannel
{
    const float* src;
    float* lagging;
    float* leading;
    QuadratureMemory* memory;
};

/// Runs a channel through both chains; every section adds kDenormalGuard to its output before passing it on.
void QuadratureSplit(const QuadratureTaps& taps, const QuadratureChannel& channel, std::int32_t len) noexcept;

/// The same for two channels, which the wider levels filter side by side.
void QuadratureSplitTwo(const QuadratureTaps& taps, const QuadratureChannel& first, const QuadratureChannel& second,
                        std::int32_t len) noexcept;

struct QuadratureSample
{
    double lagging;
    double leading;
};

/// Gives what QuadratureSplit() gives for one sample, before it is rounded to float.
QuadratureSample QuadratureSplitSample(const QuadratureTaps& taps, QuadratureMemory& memory, double x) noexcept;

/// One channel's block. `shifted` may be `lagging` or `leading`, and `output` may be `dry`.
struct SidebandBlock
{
    const float* lagging;
    const float* leading;
    const float* dry;
    float* shifted;
    float* output;
};

/// The share of the shifted signal in the output at sample i is start + i x step.
struct SidebandMix
{
    double start;
    double step;
};

/// For each sample, with the wave g and the phase p: s = LoopCeiling::Bound((leading g(p) + lagging g(p + 1/4)) +
/// kDenormalGuard), shifted = s as a float, output = (1 - w) dry + w s with the mix's share w; then p += increment.
/// The bound holds a loop that feeds the shifted signal back, before it is mixed.
void SidebandModulate(const SidebandBlock& block, WaveOscillator& oscillator, SidebandMix mix,
                      std::int32_t len) noexcept;
