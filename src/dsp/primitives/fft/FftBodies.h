#pragma once

#include "dsp/primitives/dispatch/DispatchTable.h"
#include "dsp/primitives/fft/setup/PassSchedule.h"
#include "dsp/primitives/fft/stages/Complex.h"

#include <cstddef>
#include <cstdint>

namespace prim::fft
{

struct CodeletTable;
struct LevelTraits;

/// How n complex points lie in 2n floats.
enum class Layout
{
    Interleaved, ///< the real and the imaginary part of each point in turn
    Blocked      ///< the real parts of four points, then their imaginary parts
};

/// What the passes of a direct transform read.
struct PassTables
{
    size_t n; ///< complex points
    const PassSchedule& schedule;
    const float* twiddles;  ///< BuildPassTable() for this schedule, 32-byte aligned
    const int32_t* indices; ///< BuildIndexTable(); only for kernels that take their input in natural order
};

/// The kernels of one level and direction. They neither check nor scale. A `work` area is 32-byte aligned and holds
/// n points. Level 0 has an algorithm of its own (ScalarTransform.h) and leaves the last three null.
struct DirectionKernels
{
    const CodeletTable* codelets;

    /// Converts bins 1 to n - 1 as RecombinePair() does, for n of 16 or more. `src` may be `dst`.
    void (*recombine)(const float* src, float* dst, size_t n, const float* table);

    /// Transforms interleaved points, with the bit reversal folded into the first pass. n is 64 or more, or, with four
    /// lanes, 8 or more. `work` is touched only if `dst` is `src` or not aligned to a vector.
    void (*whole)(const float* src, float* dst, const PassTables& tables, float* work);

    /// Transforms 64 or more interleaved points that are in bit-reversed order, with the same bits as `whole`.
    /// `work` is touched only if `data` is not aligned to a vector.
    void (*passes)(float* data, const PassTables& tables, Layout result, float* work);

    /// One pass of radix 4 or 8 over the n blocked points of a tile, in groups of radix * span. Returns the end of the
    /// twiddle records that it read.
    const float* (*columnPass)(float* tile, size_t n, int radix, size_t span, const float* records);

    /// Inverse only: `recombine` with the ends of the packed spectrum in `src`, then `whole`, with their bits, for the
    /// same n. `dst` may be `src` and is aligned to a vector; `work` holds n points.
    void (*mergeWhole)(const float* src, float* dst, const PassTables& tables, const float* realTable, float* work);
};

} // namespace prim::fft

namespace prim
{

struct FftBodies
{
    /// `len` is 4 or more.
    using Window = void (*)(float* srcDst, size_t len);

    const fft::LevelTraits* traits;
    fft::DirectionKernels forward;
    fft::DirectionKernels inverse;

    /// Copies n points, a multiple of 4, from the blocked layout to the interleaved one. Null at level 0.
    void (*interleave)(const float* blocked, float* interleaved, size_t n);

    Window bartlett;
    Window blackman;
    Window hann;
};

} // namespace prim
