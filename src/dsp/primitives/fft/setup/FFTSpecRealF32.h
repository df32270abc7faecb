#pragma once

#include "dsp/primitives/fft/FFT.h"
#include "dsp/primitives/fft/FftBodies.h"
#include "dsp/primitives/fft/setup/LevelTraits.h"

#include <cstdint>

namespace prim::fft
{

inline constexpr uint32_t kSpecTag = 6;
inline constexpr int kMaxSplitDepths = 3;

/// How a transform runs. All but the first take the samples as half as many complex points, and convert between the
/// spectrum of those and the real one.
enum class Path
{
    RealCodelet,
    ComplexCodelet,
    Scalar,  ///< level 0, direct or split
    Whole,   ///< passes with the bit reversal folded in
    Reversed ///< bit reversal, then passes in place: the longest direct transform and the splits
};

/// Which table `bitReverseTable` is.
enum class Reversal
{
    Swaps,
    Blocks,
    Tiles
};

} // namespace prim::fft

/// The head of a block that goes on with the tables, each on a 32-byte boundary. Unused tables are null.
struct FFTSpecRealF32
{
    uint32_t tag;
    int32_t order;
    uint32_t scaleForward; ///< 1 or 0
    uint32_t scaleInverse; ///< 1 or 0
    float scaleFactor;
    uint32_t hint;
    int32_t workBufferSize; ///< bytes, without room for alignment
    uint32_t ownsMemory;    ///< 1 if FFTFreeRealF32() is to release the block

    int32_t* bitReverseTable;
    float* twiddleTable;        ///< of the direct transform
    float* combineTwiddleTable; ///< level 0: of the radix-2 passes that build a leaf from direct transforms
    float* realForwardTable;
    float* realInverseTable;
    float* splitOuterTwiddles[prim::fft::kMaxSplitDepths]; ///< level 0: of the transform down a column
    float* splitCrossTwiddles[prim::fft::kMaxSplitDepths];

    const prim::FftBodies* bodies; ///< of the level that the tables are laid out for
    prim::fft::Path path;
    prim::fft::Reversal reversal;
    int splitDepths;
    prim::fft::SplitRule splits[prim::fft::kMaxSplitDepths]; ///< each after the first splits the rows of the last
    int leafOrder;                    ///< of the rows of the deepest split; without a split, of the whole
    int directOrder;                  ///< below `leafOrder` only where radix-2 passes make up the difference
    prim::fft::PassSchedule schedule; ///< levels 1 to 4: of the direct transform

    int ComplexOrder() const { return order - 1; }
    size_t ComplexPoints() const { return size_t{1} << ComplexOrder(); }

    bool Scales(prim::fft::Direction direction) const
    {
        return (direction == prim::fft::Direction::Forward ? scaleForward : scaleInverse) != 0;
    }

    const prim::fft::DirectionKernels& Kernels(prim::fft::Direction direction) const
    {
        return direction == prim::fft::Direction::Forward ? bodies->forward : bodies->inverse;
    }

    prim::fft::PassTables DirectTables() const
    {
        return {size_t{1} << directOrder, schedule, twiddleTable, bitReverseTable};
    }

    /// Multiplies complex points by `scaleFactor` if results of this direction are scaled.
    void Scale(prim::fft::Direction direction, float* points, size_t count) const;

    /// Puts the complex points of `src` into `dst`, which may be the same array, in bit-reversed order.
    void BitReverse(const float* src, float* dst, float* work) const;
};
