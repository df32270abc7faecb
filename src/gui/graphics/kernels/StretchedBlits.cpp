/*
 * Stretches or tiles part of one bitmap into another with bilinear mixing, and samples single
 * colours between pixels. Each axis is worked out beforehand as a list of taps, one for each
 * destination pixel left after clipping, so the drawing loop does no clipping of its own.
 * StretchBltKernel has the source rows mixed across at the column taps, mixes two such rows by the
 * row tap's weight, and blends the result into the destination row.
 */
#include "gui/graphics/kernels/BilinearRows.h"
#include "gui/graphics/kernels/Blits.h"
#include "gui/graphics/kernels/Painter.h"

#include <span>

using namespace kernels;

namespace
{
/// Rounds towards zero. Whatever lies beyond the limit is off every bitmap anyway.
Coord Truncate(float value)
{
    constexpr float kLimit = 0x1p40f;
    // Casting a float outside the integer's range is undefined, so the limits come first. NaN
    // fails the comparison and becomes -kLimit.
    return static_cast<Coord>(value > -kLimit ? std::min(value, kLimit) : -kLimit);
}

/// A sample position along one axis: between pixel `index` and the next, which has `weight` (0..255).
using Tap = bilinear::Tap<int>;

Tap TapAt(float position, int length)
{
    // The index stops at length - 2 so that index + 1 is still a pixel; the last pixel is reached
    // through the weight. With length 4, position 3.0 gives index 2 and weight 255, and 1.5 gives
    // index 1 and weight 127.
    const auto index = static_cast<int>(std::clamp<Coord>(Truncate(position), 0, std::max(length - 2, 0)));
    return {index, static_cast<int>(Truncate((position - static_cast<float>(index)) * 255.0f) & 255)};
}

struct Interval
{
    int first;
    int last;
};

/// The taps of consecutive destination pixels along one axis.
struct Axis
{
    // Destination coordinate of taps[0]; taps[i] belongs to first + i.
    int first = 0;
    std::vector<Tap> taps;
};

/// The single-precision steps and their order decide which source pixels are read.
Axis StretchAxis(Interval destination, Interval clip, Interval source, int sourceLength)
{
    Coord first = destination.first;
    Coord last = destination.last;
    auto from = static_cast<float>(source.first);
    auto to = static_cast<float>(source.last);
    // End pixels map onto end pixels: destination 0..9 over source 0..3 gives a step of 3 / 9. A
    // single destination pixel leaves no distance to divide by, so its step is 0.
    const float step = first == last ? 0.0f : (to - from) / static_cast<float>(last - first);
    const float inverseStep = step == 0.0f ? 0.0f : 1.0f / step;
    const auto length = static_cast<float>(sourceLength);

    if (first < clip.first)
    {
        from += static_cast<float>(clip.first - first) * step;
        first = clip.first;
    }
    if (from < 0.0f)
    {
        // `from` is negative here, so `first` moves right: -1 with a step of 0.5 skips two pixels.
        first -= Truncate(inverseStep * from);
        from = 0.0f;
    }
    if (last > clip.last)
    {
        to -= static_cast<float>(last - clip.last) * step;
        last = clip.last;
    }
    // Ends at the last source pixel: with length 4, `from` 0 and a step of 0.5, the last tap lies
    // six pixels after `first`, at position 3.
    if (to >= length)
        last = std::min(last, first + Truncate((length - 1.0f - from) * inverseStep));
    if (last < first || (step != 0.0f && from >= length))
        return {};

    Axis axis{static_cast<int>(first), {}};
    for (Coord i = 0; i <= last - first; ++i)
        axis.taps.push_back(TapAt(static_cast<float>(i) * step + from, sourceLength));
    return axis;
}

Axis RepeatAxis(Interval destination, Interval clip, Interval source, int sourceLength)
{
    const int from = std::max(source.first, 0);
    const Coord period = Coord{std::min(source.last, sourceLength - 1)} - from + 1;
    if (period < 1)
        return {};

    Axis axis{std::max(destination.first, clip.first), {}};
    // The phase counts from the unclipped start, so clipping does not shift the pattern. With
    // source 2..4 and a destination starting at 10, pixel 14 reads position 2 + 4 % 3 = 3.
    for (Coord i = axis.first; i <= std::min(destination.last, clip.last); ++i)
        axis.taps.push_back(TapAt(static_cast<float>(from + (i - destination.first) % period), sourceLength));
    return axis;
}

YColor MixInRow(const YBitmap& source, Tap column, int y)
{
    const YColor left = source.GetColorAt(column.index, y);
    return source.GetWidth() < 2 ? left : MixRGBA(left, source.GetColorAt(column.index + 1, y), column.weight);
}

/// The source's rows mixed across to the taps of the destination's columns, for TwoRows.
class BitmapRows
{
public:
    using Sample = YColor;
    using Weight = int;

    BitmapRows(const YBitmap& source, std::span<const Tap> columns) : source_(source), columns_(columns) {}

    bilinear::Columns MixAcross(int row, std::span<YColor> into) const
    {
        // A picture of one row stands in for the second with its unmixed pixels.
        if (row == source_.GetHeight())
        {
            for (std::size_t i = 0; i < columns_.size(); ++i)
                into[i] = source_.GetColorAt(columns_[i].index, row - 1);
        }
        else
        {
            for (std::size_t i = 0; i < columns_.size(); ++i)
                into[i] = MixInRow(source_, columns_[i], row);
        }
        return {0, static_cast<int>(columns_.size()) - 1};
    }

    static YColor Mix(YColor from, YColor to, int weight) noexcept { return MixRGBA(from, to, weight); }

private:
    // Neither the bitmap nor the taps are owned; both must outlive this object.
    const YBitmap& source_;
    std::span<const Tap> columns_;
};
} // namespace

YColor SampleBilinear(const YBitmap& bitmap, float x, float y)
{
    const Tap column = TapAt(x, bitmap.GetWidth());
    const Tap row = TapAt(y, bitmap.GetHeight());
    const BitmapRows rows(bitmap, {&column, 1});
    YColor upper;
    YColor lower;
    rows.MixAcross(row.index, {&upper, 1});
    rows.MixAcross(row.index + 1, {&lower, 1});
    return BitmapRows::Mix(upper, lower, row.weight);
}

void StretchBltKernel(YBitmap& destination, const YRect& area, const YBitmap& source, const YRect& sourceRect,
                      YBitmapFill fill, std::uint8_t opacity, YColorOp op)
{
    const YRect clip = DrawableRect(destination);
    if (!area.Intersects(clip) || sourceRect.IsEmpty() || source.IsEmpty())
        return;

    const Axis columns = (RepeatsAcross(fill) ? RepeatAxis : StretchAxis)(
        {area.left, area.right}, {clip.left, clip.right}, {sourceRect.left, sourceRect.right}, source.GetWidth());
    const Axis rows = (RepeatsDown(fill) ? RepeatAxis : StretchAxis)(
        {area.top, area.bottom}, {clip.top, clip.bottom}, {sourceRect.top, sourceRect.bottom}, source.GetHeight());
    // Empty rows need no test, because the loop below then runs zero times.
    if (columns.taps.empty())
        return;

    BitmapRows sourceRows(source, columns.taps);
    bilinear::TwoRows<BitmapRows> sampler(static_cast<int>(columns.taps.size()));
    WithRule(op, [&]<class PixelRule>(PixelRule) {
        int y = rows.first;
        for (const Tap row : rows.taps)
        {
            sampler.Read(sourceRows, row);
            // StretchAxis and RepeatAxis keep their pixels inside the clip, so this span fits the
            // row.
            const auto pixels = destination.GetRow(y++).subspan(static_cast<std::size_t>(columns.first));
            BlendRow<PixelRule>(pixels.first(columns.taps.size()), sampler.GetMixed().data(), opacity);
        }
    });
}
