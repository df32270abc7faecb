/*
 * Transforms a long array by recursive splitting, so that most work stays within short rows or
 * small tiles. Transform() finishes each contiguous row, down to pieces that the direct passes
 * handle, and CombineRows() then joins the rows tile by tile in the work buffer. Both stages
 * overwrite that buffer, which works because a row is complete before its combination starts.
 */
#include "dsp/primitives/fft/stages/LargeSplit.h"

#include "dsp/primitives/fft/setup/FFTSpecRealF32.h"
#include "dsp/primitives/fft/stages/BitReversal.h"

namespace prim::fft
{
namespace
{

class LargeSplit
{
public:
    LargeSplit(Direction direction, const FFTSpecRealF32& spec, float* work)
        : direction_(direction), spec_(spec), kernels_(spec.Kernels(direction)), work_(work)
    {
    }

    void Transform(float* data, int order, int depth) const
    {
        // The passes across the rows work on blocks, so only the outermost step interleaves.
        const Layout result = depth == 0 ? Layout::Interleaved : Layout::Blocked;
        if (depth == spec_.splitDepths)
        {
            kernels_.passes(data, spec_.DirectTables(), result, work_);
            // The pieces at this depth cover the array without overlap, so each point is scaled
            // once; the later passes are linear and carry the factor through.
            spec_.Scale(direction_, data, size_t{1} << order);
            return;
        }

        const int rowOrder = spec_.splits[depth].rowOrder;
        const size_t rowLength = size_t{1} << (order - rowOrder);
        // Rows are independent because the input is bit-reversed: with 8 points in 2 rows, row 0
        // holds points 0, 4, 2, 6 and row 1 holds 1, 5, 3, 7.
        for (size_t row = 0; row < size_t{1} << rowOrder; ++row)
            Transform(data + kFloatsPerPoint * row * rowLength, order - rowOrder, depth + 1);
        CombineRows(data, rowLength, depth, result);
    }

private:
    void CombineRows(float* data, size_t rowLength, int depth, Layout result) const
    {
        const SplitRule& split = spec_.splits[depth];
        const PassSchedule schedule = ScheduleColumnPasses(split.rowOrder);
        const size_t rows = size_t{1} << split.rowOrder;
        const size_t width = size_t{1} << (split.tileOrder - split.rowOrder);
        // The pointer runs on through all tiles of this call, so columns must be visited in
        // ascending order.
        const float* records = spec_.splitCrossTwiddles[depth];
        for (size_t column = 0; column < rowLength; column += width)
        {
            float* const corner = data + kFloatsPerPoint * column;
            CopyRows(corner, rowLength, work_, width, rows, width);

            // In the compact tile the next row is `width` points away. With width 64 and radices 4
            // and 8, the passes get spans 64 and 256.
            size_t span = width;
            for (int pass = 0; pass < schedule.count; ++pass)
            {
                records = kernels_.columnPass(work_, rows * width, schedule.radices[pass], span, records);
                span *= static_cast<size_t>(schedule.radices[pass]);
            }

            if (result == Layout::Blocked)
                CopyRows(work_, width, corner, rowLength, rows, width);
            else
                InterleaveRows(corner, rowLength, rows, width);
        }
    }

    // Converts the layout during the copy back, which saves another pass over the array.
    void InterleaveRows(float* corner, size_t rowLength, size_t rows, size_t width) const
    {
        for (size_t row = 0; row < rows; ++row)
        {
            spec_.bodies->interleave(work_ + kFloatsPerPoint * row * width, corner + kFloatsPerPoint * row * rowLength,
                                     width);
        }
    }

    Direction direction_;
    const FFTSpecRealF32& spec_;
    const DirectionKernels& kernels_;
    // Not owned. It must hold a whole tile, 2^tileOrder points, and whatever the direct passes
    // use.
    float* work_;
};

} // namespace

void TransformReversed(Direction direction, const FFTSpecRealF32& spec, float* data, float* work)
{
    LargeSplit(direction, spec, work).Transform(data, spec.ComplexOrder(), 0);
}

} // namespace prim::fft
