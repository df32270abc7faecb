#include "dsp/primitives/fft/setup/Tables.h"

#include "dsp/primitives/fft/setup/SineTable.h"
#include "dsp/primitives/fft/stages/BitReversal.h"

#include <algorithm>
#include <bit>

namespace prim::fft
{
namespace
{

constexpr size_t kBlockPoints = 4;

int OrderOf(int radix)
{
    return std::countr_zero(static_cast<unsigned>(radix));
}

/// Writes the real parts of `lanes` values and then their imaginary parts. Returns the end of the block.
template <class ValueOfLane>
float* AppendBlock(float* block, size_t lanes, ValueOfLane valueOfLane)
{
    for (size_t lane = 0; lane < lanes; ++lane)
    {
        const Point value = valueOfLane(lane);
        block[lane] = value.re;
        block[lanes + lane] = value.im;
    }
    return block + 2 * lanes;
}

Point RecombineFactor(Direction direction, Point twiddle)
{
    if (direction == Direction::Inverse)
        return twiddle;
    return {twiddle.re * 0.5f, static_cast<float>(0.5 + 0.5 * static_cast<double>(twiddle.im))};
}

} // namespace

void BuildRecombineTable(Direction direction, bool packed, int realOrder, const SineTable& sines, float* table)
{
    const size_t lanes = packed ? kBlockPoints : 1;
    const size_t first = packed ? 1 : 0;
    const size_t count = (size_t{1} << realOrder) / 4;
    for (size_t bin = first; bin < first + count; bin += lanes)
    {
        table = AppendBlock(table, lanes, [&](size_t lane) {
            return RecombineFactor(direction, sines.Twiddle(bin + lane, realOrder));
        });
    }
}

void BuildRadix4Table(int order, const SineTable& sines, float* table)
{
    BuildPassRecords(4, order, 0, Radix4TableFloats(order) / kRadix4EntryFloats, 1, sines, table);
}

void BuildRadix2Table(int order, const SineTable& sines, float* table)
{
    BuildPassRecords(2, order, 0, (size_t{1} << order) / 4, 1, sines, table);
}

void BuildFourStepTable(int order, int rowOrder, const SineTable& sines, float* table)
{
    const size_t rows = size_t{1} << rowOrder;
    const size_t columns = size_t{1} << (order - rowOrder);
    size_t next = 0;
    for (size_t first = 0; first < columns; first += kFourStepColumns)
    {
        size_t reversedRow = 0;
        for (size_t row = 0; row < rows; ++row)
        {
            for (size_t column = first; column < first + kFourStepColumns; ++column)
                StorePoint(table, next++, sines.Twiddle(reversedRow * column, order));
            reversedRow = NextReversed(reversedRow, rows);
        }
    }
}

float* BuildPassRecords(int radix, int order, size_t first, size_t count, size_t lanes, const SineTable& sines,
                        float* records)
{
    for (size_t k = first; k < first + count; k += lanes)
    {
        for (size_t e = 1; e < static_cast<size_t>(radix); ++e)
            records = AppendBlock(records, lanes, [&](size_t lane) { return sines.Twiddle(e * (k + lane), order); });
    }
    return records;
}

void BuildPassTable(const PassSchedule& schedule, size_t lanes, const SineTable& sines, float* table)
{
    int order = kFirstPassOrder;
    for (int pass = 0; pass < schedule.count; ++pass)
    {
        const size_t span = size_t{1} << order;
        order += OrderOf(schedule.radices[pass]);
        table = BuildPassRecords(schedule.radices[pass], order, 0, span, std::min(lanes, span), sines, table);
    }
}

void BuildColumnPassTable(int order, int rowOrder, int tileOrder, const SineTable& sines, float* table)
{
    const PassSchedule schedule = ScheduleColumnPasses(rowOrder);
    const size_t rowLength = size_t{1} << (order - rowOrder);
    const size_t tileWidth = size_t{1} << (tileOrder - rowOrder);
    for (size_t column = 0; column < rowLength; column += tileWidth)
    {
        int builtOrder = order - rowOrder;
        for (int pass = 0; pass < schedule.count; ++pass)
        {
            const int radix = schedule.radices[pass];
            const size_t span = size_t{1} << builtOrder;
            builtOrder += OrderOf(radix);
            for (size_t first = column; first < span; first += rowLength)
                table = BuildPassRecords(radix, builtOrder, first, tileWidth, kBlockPoints, sines, table);
        }
    }
}

} // namespace prim::fft
