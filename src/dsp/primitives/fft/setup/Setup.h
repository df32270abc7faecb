#pragma once

#include "dsp/primitives/fft/FFT.h"

#include <cstdint>

namespace prim
{
struct FftBodies;
}

namespace prim::fft
{

/// Bytes, each with room to align the memory to 32.
struct SpecSizes
{
    int32_t spec;
    int32_t setup; ///< needed only while the record is filled; may be 0
    int32_t work;  ///< what FFTGetBufferSizeRealF32() will report
};

/// Checks an order and a flag, and stores the memory that their record needs at a level.
PrimStatus FFTGetSpecSizeRealF32(const FftBodies& level, int32_t order, int32_t flag, SpecSizes* sizes) noexcept;

/// Fills a record in the caller's `block`, which the record does not own. `level` must outlive it.
PrimStatus FFTInitSpecRealF32(const FftBodies& level, FFTSpecRealF32** spec, int32_t order, int32_t flag, int32_t hint,
                              void* block, void* setupBuffer) noexcept;

/// FFTInitRealF32() at a given level.
PrimStatus CreateSpec(const FftBodies& level, FFTSpecRealF32** spec, int32_t order, int32_t flag,
                      int32_t hint) noexcept;

/// The bytes that hold `size` aligned bytes wherever they start; 0 for a size of 0.
int32_t WithAlignmentRoom(int32_t size) noexcept;

/// The first 32-byte boundary at or after an address.
void* AlignUp(void* address) noexcept;

} // namespace prim::fft
