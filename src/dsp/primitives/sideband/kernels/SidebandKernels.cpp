#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/dispatch/DispatchTable.h"
#include "dsp/primitives/sections/PackedSection.h"
#include "dsp/primitives/sideband/SidebandBodies.h"
#include "dsp/primitives/simd/LoopCeilingLanes.h"
#include "dsp/primitives/simd/Walk.h"
#include "dsp/primitives/wave/WaveReading.h"

// The reference runs every chain of every channel on its own, in scalars. The other levels run chains side by side in
// the lanes of a pack, ordered lagging, leading, and for two channels those of the first before those of the second.
// A lane computes exactly what the reference computes, so the levels differ only in speed.
namespace prim::PRIM_LEVEL_NAMESPACE
{
namespace
{
/// The pack that holds the chains of one or two channels, or a share of them. Level 4 holds two channels in one pack;
/// the levels below it run a pack for each channel, side by side in the same loop.
template <int Channels>
using Chain = Pack<double, kIsReference ? 1
                           : kHasAvx    ? 2 * Channels
                                        : 2>;

template <int Channels>
inline constexpr int kChainPacks = 2 * Channels / kLanes<Chain<Channels>>;

/// The sections and memories of the chains in one pack.
template <class P>
struct Chains
{
    Section<P> sections[kQuadratureSections];

    PRIM_INLINE P Run(P x) noexcept
    {
#pragma GCC unroll 4
        for (Section<P>& section : sections)
            x = section.Run(x) + double{kDenormalGuard};
        return x;
    }
};

/// Lane l of the split belongs to chain l % 2 of channel l / 2.
template <int Channels>
struct Split
{
    using P = Chain<Channels>;
    static constexpr int kPacks = kChainPacks<Channels>;
    static constexpr int kWidth = kLanes<P>;

    Chains<P> packs[kPacks];

    PRIM_INLINE Split(const QuadratureTaps& taps, QuadratureMemory* const (&memories)[Channels]) noexcept
    {
        for (int pack = 0; pack < kPacks; ++pack)
        {
            for (int k = 0; k < kQuadratureSections; ++k)
            {
                const QuadratureSectionTaps& t = taps.sections[k];
                const auto tap = [&](const double(&pair)[2]) {
                    return LaneValues<P>(pack * kWidth, [&](int lane) { return pair[lane % 2]; });
                };
                const auto memory = [&](double(QuadratureMemory::Section::*pair)[2]) {
                    return LaneValues<P>(pack * kWidth,
                                         [&](int lane) { return (memories[lane / 2]->sections[k].*pair)[lane % 2]; });
                };
                packs[pack].sections[k] = {tap(t.b0),
                                           tap(t.b1),
                                           tap(t.b2),
                                           tap(t.a1),
                                           tap(t.a2),
                                           memory(&QuadratureMemory::Section::s1),
                                           memory(&QuadratureMemory::Section::s2)};
            }
        }
    }

    PRIM_INLINE void Keep(QuadratureMemory* const (&memories)[Channels]) const noexcept
    {
        for (int lane = 0; lane < 2 * Channels; ++lane)
        {
            for (int k = 0; k < kQuadratureSections; ++k)
            {
                const Section<P>& section = packs[lane / kWidth].sections[k];
                QuadratureMemory::Section& memory = memories[lane / 2]->sections[k];
                memory.s1[lane % 2] = LaneOf(section.s1, lane % kWidth);
                memory.s2[lane % 2] = LaneOf(section.s2, lane % kWidth);
            }
        }
    }

    /// Filters one sample of each channel, and hands each lane's output, rounded to float, to `output(lane, y)`.
    template <class Output>
    PRIM_INLINE void Run(const double (&inputs)[Channels], Output output) noexcept
    {
#pragma GCC unroll 4
        for (int pack = 0; pack < kPacks; ++pack)
        {
            const P y = packs[pack].Run(LaneValues<P>(pack * kWidth, [&](int lane) { return inputs[lane / 2]; }));
            const auto rounded = Convert<float>(y);
#pragma GCC unroll 4
            for (int lane = 0; lane < kWidth; ++lane)
                output(pack * kWidth + lane, LaneOf(rounded, lane));
        }
    }
};

template <int Channels>
void SplitChannels(const QuadratureTaps& taps, const QuadratureChannel (&channels)[Channels], Index len) noexcept
{
    // Copies of the pointers, which the stores cannot change.
    const float* src[Channels];
    float* chains[2 * Channels];
    QuadratureMemory* memories[Channels];
    for (int c = 0; c < Channels; ++c)
    {
        src[c] = channels[c].src;
        chains[2 * c] = channels[c].lagging;
        chains[2 * c + 1] = channels[c].leading;
        memories[c] = channels[c].memory;
    }

    Split<Channels> split(taps, memories);
    for (Index i = 0; i < len; ++i)
    {
        // Every input is read before any output is written, since `lagging` may be `src`.
        double inputs[Channels];
        for (int c = 0; c < Channels; ++c)
            inputs[c] = Load<float>(src[c] + i);
        split.Run(inputs, [&](int lane, float y) { Store(chains[lane] + i, y); });
    }
    split.Keep(memories);
}

void SplitOne(const QuadratureTaps& taps, const QuadratureChannel& channel, std::int32_t len) noexcept
{
    SplitChannels<1>(taps, {channel}, len);
}

void SplitTwo(const QuadratureTaps& taps, const QuadratureChannel& first, const QuadratureChannel& second,
              std::int32_t len) noexcept
{
    SplitChannels<2>(taps, {first, second}, len);
}

/// One sample through the chains from `chain` on that a pack of P holds, with the memory kept where it lies.
template <class P>
PRIM_INLINE P SplitSampleFrom(const QuadratureTaps& taps, QuadratureMemory& memory, int chain, P x) noexcept
{
#pragma GCC unroll 4
    for (int k = 0; k < kQuadratureSections; ++k)
    {
        const QuadratureSectionTaps& t = taps.sections[k];
        QuadratureMemory::Section& m = memory.sections[k];
        Section<P> section{Load<P>(t.b0 + chain), Load<P>(t.b1 + chain), Load<P>(t.b2 + chain), Load<P>(t.a1 + chain),
                           Load<P>(t.a2 + chain), Load<P>(m.s1 + chain), Load<P>(m.s2 + chain)};
        x = section.Run(x) + double{kDenormalGuard};
        Store(m.s1 + chain, section.s1);
        Store(m.s2 + chain, section.s2);
    }
    return x;
}

QuadratureSample SplitSample(const QuadratureTaps& taps, QuadratureMemory& memory, double x) noexcept
{
    using P = Chain<1>;
    double outputs[2];
    for (int chain = 0; chain < 2; chain += kLanes<P>)
    {
        const P y = SplitSampleFrom<P>(taps, memory, chain, Broadcast<P>(x));
        for (int lane = 0; lane < kLanes<P>; ++lane)
            outputs[chain + lane] = LaneOf(y, lane);
    }
    return {.lagging = outputs[0], .leading = outputs[1]};
}

// The oscillator

inline constexpr double kQuarterCycle = 0.25;

template <int N>
PRIM_INLINE void ModulateAt(const SidebandBlock& block, const Wave& wave, SidebandMix mix, Pack<double, N> phase,
                            Index i) noexcept
{
    using P = Pack<double, N>;
    using F = Pack<float, N>;
    const P near = Convert<double>(ReadWave(wave, phase));
    const P far = Convert<double>(ReadWave(wave, phase + kQuarterCycle));
    const P leading = Convert<double>(Load<F>(block.leading + i));
    const P lagging = Convert<double>(Load<F>(block.lagging + i));
    const P shifted = BoundLoop(leading * near + lagging * far + double{kDenormalGuard}, 1.0);

    // Sample numbers are whole and far below 2^53, so adding the lane's is exact.
    const P position = static_cast<double>(i) + LaneValues<P>(0, [](int lane) { return static_cast<double>(lane); });
    const P share = mix.start + position * mix.step;
    const P dry = Convert<double>(Load<F>(block.dry + i));
    const P output = (1.0 - share) * dry + share * shifted;
    Store(block.shifted + i, Convert<float>(shifted));
    Store(block.output + i, Convert<float>(output));
}

void Modulate(const SidebandBlock& block, WaveOscillator& oscillator, SidebandMix mix, std::int32_t len) noexcept
{
    const SidebandBlock parts = block;
    const Wave wave(oscillator);
    const double increment = oscillator.increment;

    // The phase is a running sum, so it moves on sample by sample whatever the width of the rest.
    double phase = oscillator.phase;
    Walk<kWaveLanes>(
        0, len, [&]<int N>(Width<N>, Index i) { ModulateAt<N>(parts, wave, mix, NextPhases<N>(phase, increment), i); });
    oscillator.phase = phase;
}
} // namespace

constinit const SidebandBodies kSidebandBodies{
    .split = SplitOne,
    .splitTwo = SplitTwo,
    .splitSample = SplitSample,
    .modulate = Modulate,
};
} // namespace prim::PRIM_LEVEL_NAMESPACE
