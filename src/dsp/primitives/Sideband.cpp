/*
 * Forwards both steps of single-sideband modulation to the functions in prim::kSidebandRow. A
 * split comes first, as SidebandModulate() reads the lagging and leading parts that it writes.
 */
#include "dsp/primitives/Sideband.h"

#include "dsp/primitives/dispatch/DispatchTable.h"
#include "dsp/primitives/sideband/SidebandBodies.h"

void QuadratureSplit(const QuadratureTaps& taps, const QuadratureChannel& channel, std::int32_t len) noexcept
{
    prim::kSidebandRow->split(taps, channel, len);
}

void QuadratureSplitTwo(const QuadratureTaps& taps, const QuadratureChannel& first, const QuadratureChannel& second,
                        std::int32_t len) noexcept
{
    prim::kSidebandRow->splitTwo(taps, first, second, len);
}

// Takes the filter memory directly, where the block forms reach it through the channel's pointer.
QuadratureSample QuadratureSplitSample(const QuadratureTaps& taps, QuadratureMemory& memory, double x) noexcept
{
    return prim::kSidebandRow->splitSample(taps, memory, x);
}

void SidebandModulate(const SidebandBlock& block, WaveOscillator& oscillator, SidebandMix mix,
                      std::int32_t len) noexcept
{
    prim::kSidebandRow->modulate(block, oscillator, mix, len);
}
