#pragma once

#include "dsp/primitives/fft/setup/PassSchedule.h"
#include "dsp/primitives/fft/stages/Complex.h"

#include <cstddef>

// The builders of the twiddle tables. They write into the caller's memory and check nothing.
// w(n) stands for exp(-2 pi i / n); a twiddle is stored as (cos, -sin).

namespace prim::fft
{

class SineTable;

/// The factors of `RecombinePair` for 2^realOrder samples, half as many floats as samples.
/// Scalar tables are interleaved and start at bin 0; packed ones are in blocks of four and start at bin 1.
void BuildRecombineTable(Direction direction, bool packed, int realOrder, const SineTable& sines, float* table);

/// Level 0, n = 2^order: w(n)^k, w(n)^2k and w(n)^3k for k = 0 to n / 4.
void BuildRadix4Table(int order, const SineTable& sines, float* table);

inline constexpr size_t kRadix4EntryFloats = 6;

constexpr size_t Radix4TableFloats(int order)
{
    return ((size_t{1} << order) / 4 + 1) * kRadix4EntryFloats;
}

/// Level 0, n = 2^order: w(n)^k for k below n / 4, for the radix-2 passes. n / 2 floats.
void BuildRadix2Table(int order, const SineTable& sines, float* table);

/// Level 0 transforms this many columns of a split at a time.
inline constexpr size_t kFourStepColumns = 4;

/// Level 0, n = 2^order: for each group of columns, for each row, w(n)^(reversed row * column). 2n floats.
void BuildFourStepTable(int order, int rowOrder, const SineTable& sines, float* table);

/// The twiddles of one pass of `radix` that builds transforms of n = 2^order points, for `count` consecutive
/// butterflies from `first` on. A record serves `lanes` butterflies k and holds, for e = 1 to radix - 1, the real
/// parts of their w(n)^ek and then the imaginary parts. Returns the end of what it wrote.
float* BuildPassRecords(int radix, int order, size_t first, size_t count, size_t lanes, const SineTable& sines,
                        float* records);

/// The records of every pass of `schedule` in turn: 2n - 8 floats for a transform of n points. The pass that follows
/// the first has only four butterflies to a group, and so four lanes whatever `lanes` is.
void BuildPassTable(const PassSchedule& schedule, size_t lanes, const SineTable& sines, float* table);

/// Levels 1 to 4: the four-lane records of the column passes of a split, tile by tile and pass by pass. They hold the
/// twiddles between the rows and those of the transform across the rows in one. Fewer than 2^(order + 1) floats.
void BuildColumnPassTable(int order, int rowOrder, int tileOrder, const SineTable& sines, float* table);

} // namespace prim::fft
