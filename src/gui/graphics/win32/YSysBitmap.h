#pragma once

#include "gui/graphics/bitmaps/YSystemSurface.h"
#include "gui/graphics/win32/YGDIObject.h"
#include "gui/graphics/win32/YWin32DC.h"

#include <memory>

/// A GDI bitmap. Every YSystemSurface of the Windows build is one, over a DIB section.
class YSysBitmap final : public YGDIObject, public YSystemSurface
{
public:
    /// A memory device context with a bitmap selected for as long as it lives.
    struct SelectedContext
    {
        explicit SelectedContext(const YSysBitmap& bitmap);

        YWin32DC context;
        YWin32DC::Selection selection;
    };

    /// `pixels` are those of a 32-bit top-down DIB section.
    explicit YSysBitmap(YGDIObject bitmap, YColor* pixels = nullptr) noexcept;

    static const YSysBitmap& From(const YSystemSurface& surface) noexcept
    {
        return static_cast<const YSysBitmap&>(surface);
    }

    /// The header of a top-down bitmap without compression.
    static BITMAPINFOHEADER MakeHeader(YSize size, WORD bitsPerPixel) noexcept;

    YSize GetSize() const noexcept { return size_; }

    /// A memory device context with this bitmap selected, made on the first call and kept for as long as the bitmap
    /// lives: a bitmap that is copied to the screen many times a second, as a window's back buffer is, then needs no
    /// new one for each copy. The system selects a bitmap into one device context at a time, so from then on the
    /// drawing below goes through this one too. For the thread that draws the bitmap. Throws YException if the system
    /// refuses.
    YWin32DC& GetKeptContext() const;

    /// Null until GetKeptContext() has made it.
    YWin32DC* FindKeptContext() const noexcept { return kept_ != nullptr ? &kept_->context : nullptr; }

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
    mutable std::unique_ptr<SelectedContext> kept_; ///< goes before the bases, so it lets the bitmap go before deletion
};
