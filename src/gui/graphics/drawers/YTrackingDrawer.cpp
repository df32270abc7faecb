/*
 * Keeps a record of where drawing may have changed pixels while the drawer underneath does the
 * drawing. Before a painting call goes on, it is usually turned into a rectangle, widened by what
 * the operation may spill over its edges, cut to the clip rectangle and added to painted_. An area
 * noted too large costs only extra work, but one too small leaves changed pixels unrecorded. Lines
 * need their start as well, so the current points are followed here, and an unknown start counts
 * as the whole clip rectangle.
 */
#include "gui/graphics/drawers/YTrackingDrawer.h"

#include "gui/graphics/fonts/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
/// Whole lines share each pixel's coverage with a neighbour.
constexpr int kLineMargin = 1;
/// Fractional lines spread each dot over the pixel that it lies in and the neighbours to the right and below, as
/// counted from its truncated coordinates.
constexpr int kFractionalLineMargin = 2;
/// Round shapes fade over the pixel outside their radius.
constexpr int kRimMargin = 2;
/// Text casts its shadow a pixel down and to the right.
constexpr int kShadowMargin = 1;

/// Far enough beyond any bitmap, and near enough that arithmetic on it cannot overflow.
constexpr double kFarCoordinate = 1 << 30;

// Swaps crossed edges, as {8, 2, 3, 6} to {3, 2, 8, 6}. Otherwise such a rectangle would look
// empty when it is cut to the clip rectangle, though an outline of it may be drawn.
YRect Normalized(const YRect& rect) noexcept
{
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
            std::max(rect.top, rect.bottom)};
}

// Works in 64 bits so that a margin at the limit of int cannot overflow before SaturateCoordinate
// brings the result back.
YRect Grown(const YRect& rect, std::int64_t margin) noexcept
{
    return {SaturateCoordinate(std::int64_t{rect.left} - margin), SaturateCoordinate(std::int64_t{rect.top} - margin),
            SaturateCoordinate(std::int64_t{rect.right} + margin),
            SaturateCoordinate(std::int64_t{rect.bottom} + margin)};
}

// The clamp comes before the cast because converting a double beyond the range of int is
// undefined. Floor takes -0.5 to -1 where the cast alone would give 0. A NaN passes through the
// clamp, so the caller has to rule it out.
int PixelOf(double coordinate) noexcept
{
    return static_cast<int>(std::floor(std::clamp(coordinate, -kFarCoordinate, kFarCoordinate)));
}
} // namespace

void YTrackingDrawer::Note(const YRect& bounds, std::int64_t margin) const
{
    // Cutting comes last, since a shape just outside the clip rectangle can reach into it by its
    // margin. A const method may do this because painted_ is a reference.
    painted_.Add(Grown(Normalized(bounds), margin).Intersected(GetClipRect()));
}

void YTrackingDrawer::NotePoints(std::span<const YPoint> points) const
{
    if (points.empty())
        return;
    YRect bounds = YRect::FromCorners(points.front(), points.front());
    for (const YPoint point : points)
        bounds = bounds.United(YRect::FromCorners(point, point));
    Note(bounds, kLineMargin);
}

YBitmap* YTrackingDrawer::GetTargetBitmap(YPoint& origin) const
{
    Note(GetClipRect());
    return inner_.GetTargetBitmap(origin);
}

void YTrackingDrawer::BitBlt(const YRect& rect, const YBitmap& source, YPoint sourcePoint, std::uint8_t alpha,
                             YColorOp op)
{
    Note(rect);
    inner_.BitBlt(rect, source, sourcePoint, alpha, op);
}

void YTrackingDrawer::PatBlt(const YRect& rect, const YBitmap& source, const YRect& sourceRect, std::uint8_t alpha,
                             YColorOp op)
{
    Note(rect);
    inner_.PatBlt(rect, source, sourceRect, alpha, op);
}

void YTrackingDrawer::StretchBlt(const YRect& rect, const YBitmap& source, const YRect& sourceRect, std::uint8_t alpha,
                                 YColorOp op)
{
    Note(rect);
    inner_.StretchBlt(rect, source, sourceRect, alpha, op);
}

void YTrackingDrawer::StretchBltH(const YRect& rect, const YBitmap& source, const YRect& sourceRect, std::uint8_t alpha,
                                  YColorOp op)
{
    Note(rect);
    inner_.StretchBltH(rect, source, sourceRect, alpha, op);
}

void YTrackingDrawer::StretchBltV(const YRect& rect, const YBitmap& source, const YRect& sourceRect, std::uint8_t alpha,
                                  YColorOp op)
{
    Note(rect);
    inner_.StretchBltV(rect, source, sourceRect, alpha, op);
}

void YTrackingDrawer::BitBltAligned(const YRect& rect, const YBitmap& source, const YRect& sourceRect,
                                    YImageAlignment alignment, std::uint8_t alpha, YColorOp op)
{
    Note(rect);
    inner_.BitBltAligned(rect, source, sourceRect, alignment, alpha, op);
}

void YTrackingDrawer::AlphaMask(const YRect& rect, const YAlphaMask& mask, YPoint sourcePoint, YColor color,
                                YColorOp op)
{
    Note(rect);
    inner_.AlphaMask(rect, mask, sourcePoint, color, op);
}

void YTrackingDrawer::AlignedTextOut(const YFont& font, const YRect& rect, const YString& text, TextLayoutFlags flags,
                                     YColor color, YColorOp op)
{
    // Text is not clipped to its rectangle: what it covers is where its glyphs land.
    YRect inked;
    // The bitmap drawer lays text out with the same class, so the glyphs land in the same places.
    // A glyph of 5 by 9 pixels at pen (10, 20) with offset (1, -8) covers {11, 12, 15, 20}.
    TextLayout(font, rect, text, flags).ForEachCharacter([&](char16_t character, YPoint pen) {
        const YGlyph& glyph = font.GetGlyph(character);
        inked = inked.United(YRect::FromSize(pen + glyph.offset, glyph.coverage.GetSize()));
    });
    // Text without ink must not reach Note, where Normalized could turn an empty rectangle into a
    // real area.
    if (!inked.IsEmpty())
        Note(inked, kShadowMargin);
    inner_.AlignedTextOut(font, rect, text, flags, color, op);
}

void YTrackingDrawer::MoveTo(YPoint point)
{
    current_ = point;
    inner_.MoveTo(point);
}

void YTrackingDrawer::LineTo(YPoint point, YColor color, YColorOp op)
{
    // Has to run before current_ moves on, or the noted line would shrink to its end point.
    if (current_)
        Note(YRect::FromCorners(*current_, point), kLineMargin);
    else
        Note(GetClipRect());
    current_ = point;
    inner_.LineTo(point, color, op);
}

void YTrackingDrawer::MoveToF(YPointF point)
{
    currentF_ = point;
    inner_.MoveToF(point);
}

void YTrackingDrawer::LineToF(YPointF point, YColor color, YColorOp op)
{
    const std::optional<YPointF> from = std::exchange(currentF_, point);
    // PixelOf could not convert a NaN, so a line with an end that is not finite is passed on
    // without a note. That end still becomes the start of the next line.
    const auto isFinite = [](YPointF p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    if (!from)
        Note(GetClipRect());
    else if (isFinite(*from) && isFinite(point))
        Note(YRect::FromCorners({PixelOf(from->x), PixelOf(from->y)}, {PixelOf(point.x), PixelOf(point.y)}),
             kFractionalLineMargin);
    inner_.LineToF(point, color, op);
}

void YTrackingDrawer::PolyLine(std::span<const YPoint> points, YColor color, YColorOp op)
{
    NotePoints(points);
    // Where it leaves the current point depends on who draws it.
    current_.reset();
    inner_.PolyLine(points, color, op);
}

// Noted even with crossed edges, unlike a fill, because YDrawerToYBitmap may hand such an outline
// to the system.
void YTrackingDrawer::Rectangle(const YRect& rect, YColor color, YColorOp op)
{
    Note(rect);
    inner_.Rectangle(rect, color, op);
}

void YTrackingDrawer::FillRectangle(const YRect& rect, YColor color, YColorOp op)
{
    // Edges that have crossed draw nothing.
    if (!rect.IsEmpty())
        Note(rect);
    inner_.FillRectangle(rect, color, op);
}

void YTrackingDrawer::FillRectangleGradient(const YRect& rect, YColor from, YColor to, YGradientDirection direction,
                                            YColorOp op)
{
    Note(rect);
    inner_.FillRectangleGradient(rect, from, to, direction, op);
}

void YTrackingDrawer::RoundRectangle(const YRect& rect, int radius, YColor color, YColorOp op)
{
    Note(rect, kRimMargin);
    inner_.RoundRectangle(rect, radius, color, op);
}

void YTrackingDrawer::FillRoundRectangle(const YRect& rect, int radius, YColor color, YColorOp op)
{
    Note(rect, kRimMargin);
    inner_.FillRoundRectangle(rect, radius, color, op);
}

void YTrackingDrawer::Circle(YPoint center, int radius, YColor color, YColorOp op)
{
    // A negative radius counts as 0, and the sum is taken in 64 bits so that a huge radius cannot
    // overflow. Radius 3 around (10, 10) has a margin of 5 and notes 5 to 15 each way.
    Note(YRect::FromCorners(center, center), std::int64_t{std::max(radius, 0)} + kRimMargin);
    inner_.Circle(center, radius, color, op);
}

void YTrackingDrawer::FillCircle(YPoint center, int radius, YColor color, YColorOp op)
{
    Note(YRect::FromCorners(center, center), std::int64_t{std::max(radius, 0)} + kRimMargin);
    inner_.FillCircle(center, radius, color, op);
}

void YTrackingDrawer::FillPolygon(std::span<const YPoint> points, YColor color, YColorOp op)
{
    NotePoints(points);
    inner_.FillPolygon(points, color, op);
}

void YTrackingDrawer::FillColumns(YPoint origin, std::span<const YColumnSpan> spans, YColor color, YColorOp op)
{
    // Hands over the spans themselves instead of a rectangle round them all. This bypasses Note,
    // so the clip rectangle has to go along.
    painted_.AddColumns(origin, spans, GetClipRect());
    inner_.FillColumns(origin, spans, color, op);
}

void YTrackingDrawer::FillColoredColumns(const YRect& rect, std::span<const YColor> colors, YColorOp op)
{
    if (!rect.IsEmpty())
        Note(rect);
    inner_.FillColoredColumns(rect, colors, op);
}

void YTrackingDrawer::SetPixel(YPoint point, YColor color)
{
    Note(YRect::FromCorners(point, point));
    inner_.SetPixel(point, color);
}
