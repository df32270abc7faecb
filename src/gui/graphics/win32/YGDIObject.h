#pragma once

#include "gui/graphics/colors/YColor.h"
#include "gui/graphics/geometry/YRect.h"

#include <utility>
#include <windows.h>

class YAlphaMask;

inline COLORREF ToColorRef(YColor color) noexcept
{
    return RGB(color.red, color.green, color.blue);
}

/// Owns a GDI pen, brush, region or bitmap. The constructors of its kinds throw YException when the system refuses.
class YGDIObject
{
public:
    /// Takes the handle over; it may be null.
    explicit YGDIObject(HGDIOBJ handle) noexcept : handle_(handle) {}

    YGDIObject(YGDIObject&& other) noexcept : handle_(other.Release()) {}
    ~YGDIObject();

    HGDIOBJ GetHandle() const noexcept { return handle_; }

    /// Gives the handle up, for a call that makes the system its owner.
    HGDIOBJ Release() noexcept { return std::exchange(handle_, nullptr); }

protected:
    YGDIObject(HGDIOBJ handle, const char* failureText);

private:
    HGDIOBJ handle_;
};

/// Solid and one pixel wide.
class YWin32Pen : public YGDIObject
{
public:
    explicit YWin32Pen(YColor color);
};

class YWin32Brush : public YGDIObject
{
public:
    /// A hollow brush.
    YWin32Brush();
    explicit YWin32Brush(YColor color);
};

class YWin32Region : public YGDIObject
{
public:
    explicit YWin32Region(const YRect& rect);

    HRGN GetRegion() const noexcept { return static_cast<HRGN>(GetHandle()); }
};

/// The pixels of the mask whose value is at least the threshold.
YWin32Region CreateRegionFromMask(const YAlphaMask& mask, std::uint8_t threshold);
