#pragma once

#include "gui/graphics/bitmaps/YSystemSurface.h"
#include "gui/graphics/win32/YGDIObject.h"

/// A GDI bitmap. Every YSystemSurface of the Windows build is one, over a DIB section.
class YSysBitmap final : public YGDIObject, public YSystemSurface
{
public:
    /// `pixels` are those of a 32-bit top-down DIB section.
    explicit YSysBitmap(YGDIObject bitmap, YColor* pixels = nullptr) noexcept;

    static const YSysBitmap& From(const YSystemSurface& surface) noexcept
    {
        return static_cast<const YSysBitmap&>(surface);
    }

    /// The header of a top-down bitmap without compression.
    static BITMAPINFOHEADER MakeHeader(YSize size, WORD bitsPerPixel) noexcept;

    YSize GetSize() const noexcept { return size_; }

    YColor* GetPixels() noexcept override { return pixels_; }
    void DrawRectangle(const YRect& rect, const Ink& ink) override;
    void DrawRoundRectangle(const YRect& rect, int cornerSize, const Ink& ink) override;
    void DrawEllipse(const YRect& rect, const Ink& ink) override;
    void DrawPath(std::span<const YPoint> points, const Ink& ink) override;
    void Stretch(const YRect& rect, const YSystemSurface& source, const YRect& sourceRect, const YRect& clip) override;
    void Blend(const YRect& rect, const YSystemSurface& source, const YRect& sourceRect, YBitmapFill fill,
               std::uint8_t alpha, const YRect& clip) override;

private:
    YColor* pixels_;
    YSize size_;
};
