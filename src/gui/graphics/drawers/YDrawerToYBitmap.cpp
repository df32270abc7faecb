/*
 * Paints into a borrowed bitmap and decides for each operation whether the software kernels or the
 * bitmap's system surface does the work. Every public operation that takes a YColorOp enters
 * through Draw, which drops it when there is no bitmap, so the code inside uses bitmap_ without
 * testing it. The SurfaceFor functions then pick the side: a surface means that the system may
 * draw, null means that a kernel must. The clip rectangle and the current points are kept in the
 * bitmap, so drawers on the same bitmap share them.
 */
#include "gui/graphics/drawers/YDrawerToYBitmap.h"

#include "core/diagnostics/EntryGuard.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphics/bitmaps/YSystemSurface.h"
#include "gui/graphics/fonts/TextLayout.h"
#include "gui/graphics/fonts/YFont.h"
#include "gui/graphics/kernels/Blits.h"
#include "gui/graphics/kernels/Lines.h"
#include "gui/graphics/kernels/Shapes.h"

#include <cmath>

namespace
{
/// The system ignores a pen's alpha, so it gets only colours that are this close to opaque.
constexpr int kNearlyOpaque = 240;

/// The system is not trusted with coordinates beyond 16 bits.
constexpr YRect kSystemRange{-32768, -32768, 32766, 32766};

/// A shadow would blur smaller text.
constexpr int kLeastShadowedLineHeight = 11;

constexpr double kSamePointTolerance = 1e-50;

YRect BoundsOf(std::span<const YPoint> points)
{
    YRect bounds;
    for (const YPoint point : points)
        bounds = bounds.United(YRect::FromCorners(point, point));
    return bounds;
}

/// Unlike the software kernels, the system refuses a source rectangle that is not wholly inside its bitmap.
bool LiesInside(const YRect& sourceRect, const YBitmap& source)
{
    return !sourceRect.IsEmpty() && source.GetRect().Contains(sourceRect);
}

// The mixing weight runs from 0 at the first position to 255 at the last, rounded down: position
// 15 between 10 and 20 gives 5 * 255 / 10 = 127. The divisor is at least 1, so a gradient one
// pixel long does not divide by zero.
YColor GradientColor(YColor from, YColor to, std::int64_t position, std::int64_t first, std::int64_t last)
{
    return MixRGBA(from, to, static_cast<int>((position - first) * 255 / std::max<std::int64_t>(last - first, 1)));
}

void ContinueLine(YBitmap& bitmap, YPoint point, YColor color, YColorOp op)
{
    // The exchange moves the current point on and yields the old one as the start. A line to where
    // it already stands draws nothing, not even a pixel.
    if (point != bitmap.currentPoint)
        DrawLine(bitmap, std::exchange(bitmap.currentPoint, point), point, color, op);
}
} // namespace

// The range test goes by the order of the enumerators, so an operation declared outside these two
// is silently dropped. As a template defined here, this can be used only in this source file.
void YDrawerToYBitmap::Draw(const char* name, YColorOp op, const auto& operation) noexcept
{
    if (bitmap_ != nullptr && op >= YColorOp::Alphablend && op <= YColorOp::AddAndOverflow)
        GuardEntry(name, operation);
}

// Null has three causes: bounds wholly outside the clip rectangle, a coordinate beyond
// kSystemRange, such as a right edge of 32767, or a bitmap without a system surface. Callers treat
// them alike and fall back on a kernel.
YSystemSurface* YDrawerToYBitmap::SurfaceFor(const YRect& bounds) const
{
    return bounds.Intersects(GetClipRect()) && kSystemRange.Contains(bounds) ? bitmap_->GetSystemBitmap() : nullptr;
}

// Copy qualifies with any alpha, Alphablend from 240 up, and no other operation does: blending at
// alpha 239 goes to the kernels.
YSystemSurface* YDrawerToYBitmap::SurfaceForOutline(const YRect& bounds, YColor color, YColorOp op) const
{
    const bool isOpaque = op == YColorOp::Copy || (op == YColorOp::Alphablend && color.alpha >= kNearlyOpaque);
    return isOpaque ? SurfaceFor(bounds) : nullptr;
}

// Adds the switch from SetSystemDrawing, which is off by default. Rectangle asks SurfaceForOutline
// instead, so its outlines do not depend on the switch.
YSystemSurface* YDrawerToYBitmap::SurfaceForShape(const YRect& bounds, YColor color, YColorOp op) const
{
    return isSystemDrawing_ ? SurfaceForOutline(bounds, color, op) : nullptr;
}

void YDrawerToYBitmap::CreateBitmap(YBitmap& bitmap, YSize size) noexcept
{
    GuardEntry("YDrawerToYBitmap::CreateBitmap", [&] { bitmap.Create(size, true); });
}

// Without this, PrepareBitmap would find the old attachment, and later system blends would show
// the pixels from before the change.
void YDrawerToYBitmap::UpdateBitmap(const YBitmap& bitmap) noexcept
{
    bitmap.FreeAttachment();
}

bool YDrawerToYBitmap::PrepareBitmap(const YBitmap& bitmap) noexcept
{
    if (bitmap.IsEmpty())
        return false;
    return bitmap.GetAttachment() != nullptr ||
           GuardEntry("YDrawerToYBitmap::PrepareBitmap", [&] { bitmap.CreateSystemBitmap(); });
}

int YDrawerToYBitmap::GetWidth() const
{
    return bitmap_ != nullptr ? bitmap_->GetWidth() : 0;
}

int YDrawerToYBitmap::GetHeight() const
{
    return bitmap_ != nullptr ? bitmap_->GetHeight() : 0;
}

// Without a bitmap this must be a rectangle that contains no point, since GetPixel and SetPixel go
// on to use bitmap_ on the strength of it alone.
YRect YDrawerToYBitmap::GetClipRect() const
{
    return bitmap_ != nullptr ? bitmap_->GetClipRect() : YRect{};
}

void YDrawerToYBitmap::SetClipRect(const YRect& rect)
{
    if (bitmap_ != nullptr)
        bitmap_->SetClipRect(rect);
}

bool YDrawerToYBitmap::TrySystemBlend(const YRect& rect, const YBitmap& source, const YRect& sourceRect,
                                      YBitmapFill fill, std::uint8_t alpha, YColorOp op)
{
    YSystemSurface* surface = SurfaceFor(rect);
    if (op != YColorOp::Alphablend || surface == nullptr || !LiesInside(sourceRect, source))
        return false;
    // A source that cannot be prepared still counts as handled: nothing is drawn and the caller
    // does not try a kernel. The attachment may be used only after PrepareBitmap has returned
    // true.
    if (PrepareBitmap(source))
        surface->Blend(rect, *source.GetAttachment(), sourceRect, fill, alpha, GetClipRect());
    return true;
}

bool YDrawerToYBitmap::TrySystemStretch(const YRect& rect, const YBitmap& source, const YRect& sourceRect, YColorOp op)
{
    YSystemSurface* surface = SurfaceFor(rect);
    // Stretching a bitmap onto itself is left to the kernels. Unlike TrySystemBlend, this builds
    // no attachment for a source without a system surface.
    const YSystemSurface* sourceSurface = &source != bitmap_ ? source.GetSystemBitmap() : nullptr;
    if (op != YColorOp::Copy || surface == nullptr || sourceSurface == nullptr || !LiesInside(sourceRect, source))
        return false;
    surface->Stretch(rect, *sourceSurface, sourceRect, GetClipRect());
    return true;
}

void YDrawerToYBitmap::FillWithBitmap(const YRect& rect, const YBitmap& source, const YRect& sourceRect,
                                      YBitmapFill fill, std::uint8_t alpha, YColorOp op)
{
    // The target goes on uncut, unlike in BitBlt: trimming it to the clip rectangle here would
    // shift the pattern or change the scale.
    if (TrySystemBlend(rect, source, sourceRect, fill, alpha, op))
        return;
    if (fill == YBitmapFill::Pattern)
        PatBltKernel(*bitmap_, rect, source, sourceRect, alpha, op);
    else
        StretchBltKernel(*bitmap_, rect, source, sourceRect, fill, alpha, op);
}

void YDrawerToYBitmap::BitBlt(const YRect& rect, const YBitmap& source, YPoint sourcePoint, std::uint8_t alpha,
                              YColorOp op)
{
    Draw("YDrawerToYBitmap::BitBlt", op, [&] {
        YRect area = rect;
        // Source and target have to be trimmed together: a target that starts 3 pixels left of the
        // clip rectangle must also read from 3 pixels further into the source.
        if (!ClipBlit(area, GetClipRect(), sourcePoint, source.GetSize()))
            return;

        const YRect sourceRect = YRect::FromSize(sourcePoint, area.GetSize());
        if (op == YColorOp::Copy)
            CopyBitmapRect(*bitmap_, area, source, sourcePoint);
        else if (!TrySystemBlend(area, source, sourceRect, YBitmapFill::Stretch, alpha, op))
            BitBltKernel(*bitmap_, area, source, sourcePoint, alpha, op);
    });
}

void YDrawerToYBitmap::PatBlt(const YRect& rect, const YBitmap& source, const YRect& sourceRect, std::uint8_t alpha,
                              YColorOp op)
{
    Draw("YDrawerToYBitmap::PatBlt", op,
         [&] { FillWithBitmap(rect, source, sourceRect, YBitmapFill::Pattern, alpha, op); });
}

void YDrawerToYBitmap::StretchBlt(const YRect& rect, const YBitmap& source, const YRect& sourceRect, std::uint8_t alpha,
                                  YColorOp op)
{
    Draw("YDrawerToYBitmap::StretchBlt", op, [&] {
        // The two system routes never compete: TrySystemStretch takes only Copy and TrySystemBlend
        // only Alphablend, so the remaining operations end in a kernel.
        if (!TrySystemStretch(rect, source, sourceRect, op))
            FillWithBitmap(rect, source, sourceRect, YBitmapFill::Stretch, alpha, op);
    });
}

void YDrawerToYBitmap::StretchBltH(const YRect& rect, const YBitmap& source, const YRect& sourceRect,
                                   std::uint8_t alpha, YColorOp op)
{
    Draw("YDrawerToYBitmap::StretchBltH", op,
         [&] { FillWithBitmap(rect, source, sourceRect, YBitmapFill::VPattern, alpha, op); });
}

void YDrawerToYBitmap::StretchBltV(const YRect& rect, const YBitmap& source, const YRect& sourceRect,
                                   std::uint8_t alpha, YColorOp op)
{
    Draw("YDrawerToYBitmap::StretchBltV", op,
         [&] { FillWithBitmap(rect, source, sourceRect, YBitmapFill::HPattern, alpha, op); });
}

void YDrawerToYBitmap::AlphaMask(const YRect& rect, const YAlphaMask& mask, YPoint sourcePoint, YColor color,
                                 YColorOp op)
{
    Draw("YDrawerToYBitmap::AlphaMask", op, [&] { BlitAlphaMask(*bitmap_, rect, mask, sourcePoint, color, op); });
}

void YDrawerToYBitmap::AlignedTextOut(const YFont& font, const YRect& rect, const YString& text, TextLayoutFlags flags,
                                      YColor color, YColorOp op)
{
    Draw("YDrawerToYBitmap::AlignedTextOut", op, [&] {
        // The shadow goes first so that the text covers it. A line height of 10 gets none, 11
        // does. Its offset of one pixel has to agree with kShadowMargin in the tracking drawer, or
        // parts of it go unnoted there.
        const YColor shadow = color.Inverted().WithScaledAlpha(textHaloAlpha);
        if (shadow.alpha != 0 && font.GetLineHeight() >= kLeastShadowedLineHeight)
            TextLayout(font, rect.Translated({1, 1}), text, flags).Draw(*bitmap_, shadow, op);
        if (color.alpha != 0)
            TextLayout(font, rect, text, flags).Draw(*bitmap_, color, op);
    });
}

void YDrawerToYBitmap::MoveTo(YPoint point)
{
    if (bitmap_ != nullptr)
        bitmap_->currentPoint = point;
}

void YDrawerToYBitmap::LineTo(YPoint point, YColor color, YColorOp op)
{
    Draw("YDrawerToYBitmap::LineTo", op, [&] { ContinueLine(*bitmap_, point, color, op); });
}

void YDrawerToYBitmap::MoveToF(YPointF point)
{
    if (bitmap_ != nullptr)
        bitmap_->currentPointF = point;
}

void YDrawerToYBitmap::LineToF(YPointF point, YColor color, YColorOp op)
{
    Draw("YDrawerToYBitmap::LineToF", op, [&] {
        YPointF& current = bitmap_->currentPointF;
        // Returning here leaves the current point as it is. A NaN coordinate fails its comparison
        // and so still reaches DrawLineF.
        if (std::abs(current.x - point.x) < kSamePointTolerance && std::abs(current.y - point.y) < kSamePointTolerance)
            return;
        DrawLineF(*bitmap_, std::exchange(current, point), point, color, op);
    });
}

void YDrawerToYBitmap::PolyLine(std::span<const YPoint> points, YColor color, YColorOp op)
{
    Draw("YDrawerToYBitmap::PolyLine", op, [&] {
        // The system route does not set the bitmap's current point. The other one ends with it on
        // the last point, and its first pass draws nothing, so three distinct points give two
        // lines.
        if (YSystemSurface* surface = SurfaceForShape(BoundsOf(points), color, op))
        {
            surface->DrawPath(points, {color, false, GetClipRect()});
        }
        else if (!points.empty())
        {
            bitmap_->currentPoint = points.front();
            for (const YPoint point : points)
                ContinueLine(*bitmap_, point, color, op);
        }
    });
}

void YDrawerToYBitmap::Rectangle(const YRect& rect, YColor color, YColorOp op)
{
    Draw("YDrawerToYBitmap::Rectangle", op, [&] {
        YSystemSurface* const surface = SurfaceForOutline(rect, color, op);
        if (surface == nullptr)
        {
            RectangleKernel(*bitmap_, rect, color, op);
            return;
        }
        // The bytes that the system's pen leaves around more than one pixel, the colour opaque with an alpha byte of
        // 0, without the device context that it would take for every outline.
        const bool isOrdered = rect.left <= rect.right && rect.top <= rect.bottom;
        // With a surface at hand, {5, 5, 8, 5} goes to the kernel, the single pixel {5, 5, 5, 5}
        // is not drawn, and {8, 5, 5, 5} with its crossed edges goes to the system.
        if (isOrdered && (rect.left != rect.right || rect.top != rect.bottom))
            RectangleKernel(*bitmap_, rect, color.WithAlpha(0), YColorOp::Copy);
        else if (!isOrdered)
            surface->DrawRectangle(rect, {color, false, GetClipRect()});
    });
}

void YDrawerToYBitmap::FillRectangle(const YRect& rect, YColor color, YColorOp op)
{
    Draw("YDrawerToYBitmap::FillRectangle", op, [&] { FillRectangleKernel(*bitmap_, rect, color, op); });
}

void YDrawerToYBitmap::FillRectangleGradient(const YRect& rect, YColor from, YColor to, YGradientDirection direction,
                                             YColorOp op)
{
    Draw("YDrawerToYBitmap::FillRectangleGradient", op, [&] {
        // Only visible strips are drawn, but their colours come from the whole rectangle, so
        // clipping does not move the gradient: with edges 0 and 100 and a clip rectangle from 50,
        // the first column has weight 50 * 255 / 100 = 127.
        const YRect visible = rect.Intersected(GetClipRect());
        if (direction == YGradientDirection::Horizontal)
        {
            for (int x = visible.left; x <= visible.right; ++x)
                FillRectangle({x, rect.top, x, rect.bottom}, GradientColor(from, to, x, rect.left, rect.right), op);
        }
        else
        {
            for (int y = visible.top; y <= visible.bottom; ++y)
                FillRectangle({rect.left, y, rect.right, y}, GradientColor(from, to, y, rect.top, rect.bottom), op);
        }
    });
}

// Must be called from inside Draw, since the kernel route uses bitmap_ unchecked. The two kernels
// need the same parameters to be chosen this way.
void YDrawerToYBitmap::DrawRoundRectangle(const YRect& rect, int radius, bool isFilled, YColor color, YColorOp op)
{
    if (YSystemSurface* surface = SurfaceForShape(rect, color, op))
        surface->DrawRoundRectangle(rect, radius, {color, isFilled, GetClipRect()});
    else
        (isFilled ? FillRoundRectangleKernel : RoundRectangleKernel)(*bitmap_, rect, radius, color, op);
}

void YDrawerToYBitmap::RoundRectangle(const YRect& rect, int radius, YColor color, YColorOp op)
{
    Draw("YDrawerToYBitmap::RoundRectangle", op, [&] { DrawRoundRectangle(rect, radius, false, color, op); });
}

void YDrawerToYBitmap::FillRoundRectangle(const YRect& rect, int radius, YColor color, YColorOp op)
{
    Draw("YDrawerToYBitmap::FillRoundRectangle", op, [&] { DrawRoundRectangle(rect, radius, true, color, op); });
}

void YDrawerToYBitmap::DrawCircle(YPoint center, int radius, bool isFilled, YColor color, YColorOp op)
{
    // Both corners are inclusive, so radius 3 around (10, 10) spans 7 to 13, which is 7 pixels
    // across.
    const YRect bounds = YRect::FromCorners(center - YPoint{radius, radius}, center + YPoint{radius, radius});
    if (YSystemSurface* surface = SurfaceForShape(bounds, color, op))
        surface->DrawEllipse(bounds, {color, isFilled, GetClipRect()});
    else
        (isFilled ? FillCircleAA : CircleAA)(*bitmap_, center, radius, color, op);
}

void YDrawerToYBitmap::Circle(YPoint center, int radius, YColor color, YColorOp op)
{
    Draw("YDrawerToYBitmap::Circle", op, [&] { DrawCircle(center, radius, false, color, op); });
}

void YDrawerToYBitmap::FillCircle(YPoint center, int radius, YColor color, YColorOp op)
{
    Draw("YDrawerToYBitmap::FillCircle", op, [&] { DrawCircle(center, radius, true, color, op); });
}

void YDrawerToYBitmap::FillPolygon(std::span<const YPoint> points, YColor color, YColorOp op)
{
    Draw("YDrawerToYBitmap::FillPolygon", op, [&] {
        if (YSystemSurface* surface = SurfaceForShape(BoundsOf(points), color, op))
            surface->DrawPath(points, {color, true, GetClipRect()});
        else
            FillPolygonKernel(*bitmap_, points, color, op);
    });
}

void YDrawerToYBitmap::FillColumns(YPoint origin, std::span<const YColumnSpan> spans, YColor color, YColorOp op)
{
    Draw("YDrawerToYBitmap::FillColumns", op, [&] { FillColumnsKernel(*bitmap_, origin, spans, color, op); });
}

YColor YDrawerToYBitmap::GetPixel(YPoint point) const
{
    return GetClipRect().Contains(point) ? bitmap_->GetColorAt(point.x, point.y) : kOpaqueBlack;
}

void YDrawerToYBitmap::SetPixel(YPoint point, YColor color)
{
    // Stores the colour as given, alpha included, without blending. Points outside the clip
    // rectangle and paletted bitmaps are left alone.
    if (GetClipRect().Contains(point) && !bitmap_->IsPaletted())
        bitmap_->GetRow(point.y)[static_cast<std::size_t>(point.x)] = color;
}
