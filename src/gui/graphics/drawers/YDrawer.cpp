#include "gui/graphics/drawers/YDrawer.h"

#include "core/object/YException.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphics/geometry/SegmentClipping.h"

namespace
{
std::vector<YPoint> Translated(std::span<const YPoint> points, YPoint offset)
{
    std::vector<YPoint> moved(points.begin(), points.end());
    for (YPoint& point : moved)
        point = point + offset;
    return moved;
}

YPointF Translated(YPointF point, YPoint offset)
{
    return {point.x + offset.x, point.y + offset.y};
}

/// Distances from the first pixel to the last: one less than the width and the height.
YSize ReachOf(const YRect& rect)
{
    const YPoint reach = rect.GetBottomRight() - rect.GetTopLeft();
    return {reach.x, reach.y};
}

YSize ShrinkToFit(YSize picture, YSize room)
{
    if (picture.width <= room.width && picture.height <= room.height)
        return picture;
    if (std::int64_t{room.height} * picture.width < std::int64_t{room.width} * picture.height)
        return {static_cast<int>(ScaleDistance(room.height, picture.width, picture.height)), room.height};
    return {room.width, static_cast<int>(ScaleDistance(room.width, picture.height, picture.width))};
}

/// Narrows first..last to `reach`, as one axis of a YImageAlignment says.
void AlignAxis(int& first, int& last, int reach, bool stretches, bool isAtStart, bool isAtEnd)
{
    if (stretches)
        return;
    const std::int64_t spare = std::int64_t{last} - first - reach;
    first = static_cast<int>(first + (isAtStart ? 0 : isAtEnd ? spare : spare / 2));
    last = first + reach;
}

enum class Third
{
    Start,
    Middle,
    End
};

std::pair<int, int> CutAxis(std::int64_t first, std::int64_t last, int border, Third third)
{
    const std::int64_t cuts[] = {first, first + border, last - border + 1, last + 1};
    const auto index = static_cast<std::size_t>(third);
    return {SaturateCoordinate(cuts[index]), SaturateCoordinate(cuts[index + 1] - 1)};
}

/// One of the nine parts of a rectangle with a border. Those on a border of no width are empty.
YRect NinthOf(const YRect& rect, YSize border, Third column, Third row)
{
    const auto [left, right] = CutAxis(rect.left, rect.right, border.width, column);
    const auto [top, bottom] = CutAxis(rect.top, rect.bottom, border.height, row);
    return {left, top, right, bottom};
}
} // namespace

YDrawer::YDrawer(YDrawer& inner, YPoint origin, YSize fixedSize) noexcept
    : inner_(&inner), origin_(origin), fixedSize_(fixedSize)
{
}

YDrawer& YDrawer::Inner() const
{
    if (inner_ == nullptr)
        ThrowNotImplemented("YDrawer style");
    return *inner_;
}

int YDrawer::GetWidth() const
{
    return fixedSize_.width != 0 ? fixedSize_.width : SaturateCoordinate(std::int64_t{Inner().GetWidth()} - origin_.x);
}

int YDrawer::GetHeight() const
{
    return fixedSize_.height != 0 ? fixedSize_.height
                                  : SaturateCoordinate(std::int64_t{Inner().GetHeight()} - origin_.y);
}

YRect YDrawer::GetClipRect() const
{
    return Inner().GetClipRect().Translated(-origin_);
}

void YDrawer::SetClipRect(const YRect& rect)
{
    Inner().SetClipRect(rect.Translated(origin_));
}

YBitmap* YDrawer::GetTargetBitmap(YPoint& origin) const
{
    if (inner_ == nullptr)
        return nullptr;
    YBitmap* const bitmap = inner_->GetTargetBitmap(origin);
    origin = origin + origin_;
    return bitmap;
}

const YBitmap& YDrawer::GetStdIcon(YStdIcon icon) const
{
    return Inner().GetStdIcon(icon);
}

const YBitmap& YDrawer::GetStdBitmap(YStdBitmap bitmap) const
{
    return Inner().GetStdBitmap(bitmap);
}

const YFont& YDrawer::GetStdFont(std::optional<YStdFont> font) const
{
    return Inner().GetStdFont(font);
}

YColor YDrawer::GetStdColor(YStdColor color) const
{
    return Inner().GetStdColor(color);
}

int YDrawer::GetMetric(YStdMetric metric) const
{
    return Inner().GetMetric(metric);
}

int YDrawer::GetStateMetric() const
{
    return Inner().GetStateMetric();
}

int YDrawer::ScaleX(int length) const
{
    return Inner().ScaleX(length);
}

int YDrawer::ScaleY(int length) const
{
    return Inner().ScaleY(length);
}

YDrawState YDrawer::GetState() const
{
    return Inner().GetState();
}

void YDrawer::SetState(YDrawState state)
{
    Inner().SetState(state);
}

void YDrawer::BitBlt(const YRect& rect, const YBitmap& source, YPoint sourcePoint, std::uint8_t alpha, YColorOp op)
{
    Inner().BitBlt(rect.Translated(origin_), source, sourcePoint, alpha, op);
}

void YDrawer::StretchBlt(const YRect& rect, const YBitmap& source, const YRect& sourceRect, std::uint8_t alpha,
                         YColorOp op)
{
    Inner().StretchBlt(rect.Translated(origin_), source, sourceRect, alpha, op);
}

void YDrawer::AlphaMask(const YRect& rect, const YAlphaMask& mask, YPoint sourcePoint, YColor color, YColorOp op)
{
    Inner().AlphaMask(rect.Translated(origin_), mask, sourcePoint, color, op);
}

void YDrawer::AlignedTextOut(const YFont& font, const YRect& rect, const YString& text, TextLayoutFlags flags,
                             YColor color, YColorOp)
{
    Inner().AlignedTextOut(font, rect.Translated(origin_), text, flags, color, YColorOp::Alphablend);
}

void YDrawer::MoveTo(YPoint point)
{
    Inner().MoveTo(point + origin_);
}

void YDrawer::LineTo(YPoint point, YColor color, YColorOp op)
{
    Inner().LineTo(point + origin_, color, op);
}

void YDrawer::MoveToF(YPointF point)
{
    Inner().MoveToF(Translated(point, origin_));
}

void YDrawer::LineToF(YPointF point, YColor color, YColorOp op)
{
    Inner().LineToF(Translated(point, origin_), color, op);
}

void YDrawer::PolyLine(std::span<const YPoint> points, YColor color, YColorOp op)
{
    Inner().PolyLine(Translated(points, origin_), color, op);
}

void YDrawer::Rectangle(const YRect& rect, YColor color, YColorOp op)
{
    Inner().Rectangle(rect.Translated(origin_), color, op);
}

void YDrawer::FillRectangle(const YRect& rect, YColor color, YColorOp op)
{
    Inner().FillRectangle(rect.Translated(origin_), color, op);
}

void YDrawer::FillRectangleGradient(const YRect& rect, YColor from, YColor to, YGradientDirection direction,
                                    YColorOp op)
{
    Inner().FillRectangleGradient(rect.Translated(origin_), from, to, direction, op);
}

void YDrawer::RoundRectangle(const YRect& rect, int radius, YColor color, YColorOp op)
{
    Inner().RoundRectangle(rect.Translated(origin_), radius, color, op);
}

void YDrawer::FillRoundRectangle(const YRect& rect, int radius, YColor color, YColorOp op)
{
    Inner().FillRoundRectangle(rect.Translated(origin_), radius, color, op);
}

void YDrawer::Circle(YPoint center, int radius, YColor color, YColorOp op)
{
    Inner().Circle(center + origin_, radius, color, op);
}

void YDrawer::FillCircle(YPoint center, int radius, YColor color, YColorOp op)
{
    Inner().FillCircle(center + origin_, radius, color, op);
}

void YDrawer::FillPolygon(std::span<const YPoint> points, YColor color, YColorOp op)
{
    Inner().FillPolygon(Translated(points, origin_), color, op);
}

void YDrawer::FillColumns(YPoint origin, std::span<const YColumnSpan> spans, YColor color, YColorOp op)
{
    Inner().FillColumns(origin + origin_, spans, color, op);
}

YColor YDrawer::GetPixel(YPoint point) const
{
    return Inner().GetPixel(point + origin_);
}

void YDrawer::SetPixel(YPoint point, YColor color)
{
    Inner().SetPixel(point + origin_, color);
}

// The composite blits are built from the simple ones, so that every drawer has them.

void YDrawer::PatBlt(const YRect& rect, const YBitmap& source, const YRect& sourceRect, std::uint8_t alpha, YColorOp op)
{
    ForEachTile(rect, sourceRect, YBitmapFill::Pattern, GetClipRect(),
                [&](const YRect& tile, const YRect& part) { BitBlt(tile, source, part.GetTopLeft(), alpha, op); });
}

void YDrawer::StretchBltH(const YRect& rect, const YBitmap& source, const YRect& sourceRect, std::uint8_t alpha,
                          YColorOp op)
{
    ForEachTile(rect, sourceRect, YBitmapFill::VPattern, GetClipRect(),
                [&](const YRect& band, const YRect& part) { StretchBlt(band, source, part, alpha, op); });
}

void YDrawer::StretchBltV(const YRect& rect, const YBitmap& source, const YRect& sourceRect, std::uint8_t alpha,
                          YColorOp op)
{
    ForEachTile(rect, sourceRect, YBitmapFill::HPattern, GetClipRect(),
                [&](const YRect& band, const YRect& part) { StretchBlt(band, source, part, alpha, op); });
}

void YDrawer::BitBltAligned(const YRect& rect, const YBitmap& source, const YRect& sourceRect,
                            YImageAlignment alignment, std::uint8_t alpha, YColorOp op)
{
    const YSize picture = ReachOf(sourceRect);
    if (picture.IsEmpty() || ReachOf(rect).IsEmpty())
        return;

    using enum YImageAlignment;
    const auto has = [alignment](YImageAlignment flag) { return HasFlags(alignment, flag); };
    const YSize fitted = ShrinkToFit(picture, ReachOf(rect));
    YRect target = rect;
    AlignAxis(target.left, target.right, fitted.width, has(StretchAcross), has(Left), has(Right));
    AlignAxis(target.top, target.bottom, fitted.height, has(StretchDown), has(Top), has(Bottom));

    if (ReachOf(target) == picture)
        BitBlt(target, source, sourceRect.GetTopLeft(), alpha, op);
    else
        StretchBlt(target, source, sourceRect, alpha, op);
}

void YDrawer::DrawBitmapLayout(const YRect& rect, const YBitmap& source, const YRect& sourceRect, YBitmapFill fill,
                               std::uint8_t alpha, YColorOp op)
{
    if (source.IsEmpty())
        return;

    switch (fill)
    {
    case YBitmapFill::Stretch:
        return StretchBlt(rect, source, sourceRect, alpha, op);
    case YBitmapFill::HPattern:
        return StretchBltV(rect, source, sourceRect, alpha, op);
    case YBitmapFill::VPattern:
        return StretchBltH(rect, source, sourceRect, alpha, op);
    case YBitmapFill::Pattern:
        return PatBlt(rect, source, sourceRect, alpha, op);
    }
    ThrowError("Invalid bitmap layout flags specified for processing.");
}

void YDrawer::DrawBitmapBorders(const YRect& rect, const YBitmap& source, const YRect& sourceRect, YSize border,
                                YBitmapFill centerFill, YBitmapFill horizontalFill, YBitmapFill verticalFill,
                                std::uint8_t alpha, YColorOp op)
{
    if (rect.GetSize() == sourceRect.GetSize())
    {
        BitBlt(rect, source, sourceRect.GetTopLeft(), alpha, op);
        return;
    }

    using enum Third;
    const auto fillPart = [&](Third column, Third row, YBitmapFill fill) {
        DrawBitmapLayout(NinthOf(rect, border, column, row), source, NinthOf(sourceRect, border, column, row), fill,
                         alpha, op);
    };
    const auto drawCorner = [&](Third column, Third row) {
        BitBlt(NinthOf(rect, border, column, row), source, NinthOf(sourceRect, border, column, row).GetTopLeft(), alpha,
               op);
    };

    // The order shows where the parts of a small rectangle overlap.
    fillPart(Middle, Start, horizontalFill);
    fillPart(Middle, End, horizontalFill);
    drawCorner(Start, Start);
    drawCorner(Start, End);
    drawCorner(End, Start);
    drawCorner(End, End);
    fillPart(Start, Middle, verticalFill);
    fillPart(End, Middle, verticalFill);
    fillPart(Middle, Middle, centerFill);
}
