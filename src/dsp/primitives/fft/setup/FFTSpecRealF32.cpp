/*
 * Scales results and permutes complex points into bit-reversed order; `reversal` picks the routine
 * because it tells which kind of table `bitReverseTable` is.
 */
#include "dsp/primitives/fft/setup/FFTSpecRealF32.h"

#include "dsp/primitives/Vector.h"
#include "dsp/primitives/fft/stages/BitReversal.h"

#include <algorithm>

using namespace prim::fft;

namespace
{

/// Longer arrays are copied whole and then permuted in place.
constexpr int kLastBlockCopyOrder = 17;

} // namespace

void FFTSpecRealF32::Scale(Direction direction, float* points, size_t count) const
{
    if (Scales(direction))
        VecMulConstF32InPlace(scaleFactor, points, static_cast<int32_t>(kFloatsPerPoint * count));
}

void FFTSpecRealF32::BitReverse(const float* src, float* dst, float* work) const
{
    const size_t n = ComplexPoints();
    switch (reversal)
    {
    case Reversal::Swaps:
        if (src != dst)
            return BitReverseCopyBySwaps<kPointBytes>(src, dst, n, bitReverseTable);
        return BitReverseBySwaps<kPointBytes>(dst, n, bitReverseTable);

    case Reversal::Blocks:
        // The limit applies to the complex order, one below `order`: a real transform of order 18
        // still takes this branch, one of order 19 does not.
        if (src != dst && ComplexOrder() <= kLastBlockCopyOrder)
            return BitReverseCopyByBlocks<kPointBytes>(src, dst, n, bitReverseTable);
        if (src != dst)
            std::copy_n(src, kFloatsPerPoint * n, dst);
        // `dst` holds the unpermuted points here, being `src` itself or its copy.
        return BitReverseByBlocks<kPointBytes>(dst, n, bitReverseTable);

    case Reversal::Tiles:
        // Only this case uses `work`; equal `src` and `dst` are passed on as they are.
        return BitReverseByTiles(src, dst, ComplexOrder(), bitReverseTable, work);
    }
}
