/*
 * Turns failed GDI calls into exceptions and the framework's inclusive rectangles into the bounds
 * GDI expects. The factories refuse a null handle and record where the context came from, and the
 * destructor uses that origin to give it back in the matching way. Drawing uses whatever is
 * selected and clipped at that moment, so Select() and SelectClipRegion() come first, and the
 * guard from Select() has to end before the context does.
 */
#include "gui/graphics/win32/YWin32DC.h"

#include "core/object/YException.h"

namespace
{
void Check(bool hasSucceeded)
{
    if (!hasSucceeded)
        ThrowError(YErrorCode::Graphics, "GDI operation error.");
}

// Runs before the YWin32DC is constructed, so a failed creation leaves no object whose destructor
// would release a null handle.
HDC Required(HDC handle, const char* failureText)
{
    if (handle == nullptr)
        ThrowError(failureText);
    return handle;
}

std::vector<POINT> ToSystemPoints(std::span<const YPoint> points)
{
    std::vector<POINT> converted;
    for (const YPoint point : points)
        converted.push_back({point.x, point.y});
    return converted;
}
} // namespace

YWin32DC YWin32DC::CreateCompatibleWithDesktop()
{
    return {Required(CreateCompatibleDC(nullptr), "Could not create device context compatible with desktop."),
            Origin::Created};
}

YWin32DC YWin32DC::CreateCompatible(const YWin32DC& other)
{
    return {Required(CreateCompatibleDC(other.handle_), "Could not create compatible device context."),
            Origin::Created};
}

YWin32DC YWin32DC::CreateForWindow(HWND window)
{
    return {Required(GetDC(window), "Could not create device context for a window."), Origin::Window, window};
}

YWin32DC::~YWin32DC()
{
    // GDI batches calls per thread, so this flushes those of the destroying thread, for borrowed
    // contexts too.
    GdiFlush();
    // A borrowed handle stays with its owner. ReleaseDC has to run on the thread that called
    // GetDC.
    if (origin_ == Origin::Created)
        DeleteDC(handle_);
    else if (origin_ == Origin::Window)
        ReleaseDC(window_, handle_);
}

YWin32DC::Selection YWin32DC::Select(const YGDIObject& object)
{
    if (object.GetHandle() == nullptr)
        ThrowError("Not initialized GDI object specified to select.");

    const HGDIOBJ previous = SelectObject(handle_, object.GetHandle());
    // A failure throws before a guard exists, so no guard ever restores a null object.
    Check(previous != nullptr && previous != HGDI_ERROR);
    return {handle_, previous};
}

void YWin32DC::SelectClipRegion(const YWin32Region& region)
{
    // SelectClipRgn takes null as a request to remove clipping, so a missing region would
    // otherwise widen the drawing.
    if (region.GetHandle() == nullptr)
        ThrowError("Not initialized clipping region specified to select.");
    Check(SelectClipRgn(handle_, region.GetRegion()) != ERROR);
}

void YWin32DC::RemoveClipRegion() noexcept
{
    SelectClipRgn(handle_, nullptr);
}

void YWin32DC::Rectangle(const YRect& rect)
{
    // GDI excludes the right and bottom edges: left 0 and right 9 are passed as 0 and 10 and cover
    // pixels 0 to 9.
    Check(::Rectangle(handle_, rect.left, rect.top, rect.right + 1, rect.bottom + 1));
}

void YWin32DC::RoundRect(const YRect& rect, YSize corner)
{
    Check(::RoundRect(handle_, rect.left, rect.top, rect.right + 1, rect.bottom + 1, corner.width, corner.height));
}

void YWin32DC::Ellipse(const YRect& rect)
{
    Check(::Ellipse(handle_, rect.left, rect.top, rect.right + 1, rect.bottom + 1));
}

void YWin32DC::Polygon(std::span<const YPoint> points)
{
    // The converted array is a temporary that lives until the call has returned.
    Check(::Polygon(handle_, ToSystemPoints(points).data(), static_cast<int>(points.size())));
}

void YWin32DC::Polyline(std::span<const YPoint> points)
{
    // This also guarantees that points.back() below has a point to read.
    Check(points.size() >= 2);

    // GDI leaves out the last pixel of a chain, so the chain takes one more step.
    std::vector<POINT> chain = ToSystemPoints(points);
    // From (2,5) to (6,5) the chain gains (7,5): pixel 6 is drawn and pixel 7 is the one left out.
    chain.push_back({points.back().x + 1, points.back().y});
    Check(::Polyline(handle_, chain.data(), static_cast<int>(chain.size())));
}

void YWin32DC::DrawFocusRect(const YRect& rect)
{
    const RECT exclusive{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
    Check(::DrawFocusRect(handle_, &exclusive));
}

void YWin32DC::BitBlt(const YRect& rect, const YWin32DC& source, YPoint sourcePoint)
{
    Check(::BitBlt(handle_, rect.left, rect.top, rect.GetWidth(), rect.GetHeight(), source.handle_, sourcePoint.x,
                   sourcePoint.y, SRCCOPY));
}

void YWin32DC::StretchBlt(const YRect& rect, const YWin32DC& source, const YRect& sourceRect)
{
    Check(::StretchBlt(handle_, rect.left, rect.top, rect.GetWidth(), rect.GetHeight(), source.handle_, sourceRect.left,
                       sourceRect.top, sourceRect.GetWidth(), sourceRect.GetHeight(), SRCCOPY));
}

void YWin32DC::AlphaBlend(const YRect& rect, const YWin32DC& source, const YRect& sourceRect, std::uint8_t alpha)
{
    if (rect.IsEmpty())
        return;
    // AC_SRC_ALPHA applies each source pixel's own alpha, further scaled by `alpha`: 255 leaves it
    // as it is, 0 draws nothing.
    Check(::AlphaBlend(handle_, rect.left, rect.top, rect.GetWidth(), rect.GetHeight(), source.handle_, sourceRect.left,
                       sourceRect.top, sourceRect.GetWidth(), sourceRect.GetHeight(),
                       {AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA}));
}
