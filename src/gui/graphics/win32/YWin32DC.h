#pragma once

#include "gui/graphics/win32/YGDIObject.h"

#include <span>

/// A device context and the GDI calls that the framework makes on it. Rectangles are inclusive, as everywhere in the
/// framework. A call that fails throws YException.
///
/// Destruction waits for GDI to finish, so software may then touch the pixels that were drawn or read.
class YWin32DC
{
public:
    /// Keeps an object selected for as long as it lives. It must go before the object and the device context do.
    class [[nodiscard]] Selection
    {
    public:
        Selection(const Selection&) = delete;
        Selection& operator=(const Selection&) = delete;
        ~Selection() { SelectObject(context_, previous_); }

    private:
        friend YWin32DC;
        Selection(HDC context, HGDIOBJ previous) noexcept : context_(context), previous_(previous) {}

        HDC context_;
        HGDIOBJ previous_;
    };

    /// Borrows a device context, such as that of a paint request.
    explicit YWin32DC(HDC handle) noexcept : YWin32DC(handle, Origin::Borrowed) {}

    static YWin32DC CreateCompatibleWithDesktop();
    static YWin32DC CreateCompatible(const YWin32DC& other);

    /// Null stands for the whole screen.
    static YWin32DC CreateForWindow(HWND window);

    YWin32DC(const YWin32DC&) = delete;
    YWin32DC& operator=(const YWin32DC&) = delete;
    ~YWin32DC();

    HDC GetHandle() const noexcept { return handle_; }

    Selection Select(const YGDIObject& object);

    /// The device context keeps a copy of the region.
    void SelectClipRegion(const YWin32Region& region);
    void RemoveClipRegion() noexcept;

    void Rectangle(const YRect& rect);
    void RoundRect(const YRect& rect, YSize corner);
    void Ellipse(const YRect& rect);
    void Polygon(std::span<const YPoint> points);

    /// Like the software lines, it includes the last point.
    void Polyline(std::span<const YPoint> points);

    /// Inverts a dotted outline; a second call removes it.
    void DrawFocusRect(const YRect& rect);

    void BitBlt(const YRect& rect, const YWin32DC& source, YPoint sourcePoint);
    void StretchBlt(const YRect& rect, const YWin32DC& source, const YRect& sourceRect);

    /// The source is premultiplied. An empty destination is no error.
    void AlphaBlend(const YRect& rect, const YWin32DC& source, const YRect& sourceRect, std::uint8_t alpha);

private:
    enum class Origin
    {
        Borrowed,
        Created,
        Window
    };

    YWin32DC(HDC handle, Origin origin, HWND window = nullptr) noexcept
        : handle_(handle), origin_(origin), window_(window)
    {
    }

    HDC handle_;
    Origin origin_;
    HWND window_;
};
