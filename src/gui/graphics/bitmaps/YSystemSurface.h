#pragma once

#include "gui/graphics/bitmaps/YBitmapFill.h"
#include "gui/graphics/colors/YColor.h"

#include <memory>
#include <span>

/// Pixel memory that the operating system can draw into and show: the seam between YBitmap and GDI.
///
/// System shapes are opaque and not anti-aliased. Every operation has finished when it returns, so software may touch
/// the pixels at once. Failures are thrown as YException.
class YSystemSurface
{
public:
    /// The pen or brush of one shape, and where it may draw.
    struct Ink
    {
        YColor color;
        bool isFilled = false;
        YRect clip;
    };

    /// Whether this platform has surfaces. Without them every bitmap lives in plain memory and is drawn in software.
    static bool IsAvailable() noexcept;

    /// A 32-bit surface, top row first and without padding; null when the system refuses.
    static std::unique_ptr<YSystemSurface> Create(YSize size);

    /// An 8-bit surface with a copy of the indices (rows of size.width bytes); null when the system refuses.
    static std::unique_ptr<YSystemSurface> CreatePaletted(YSize size, std::span<const YColor, 256> palette,
                                                          std::span<const std::uint8_t> indices);

    virtual ~YSystemSurface() = default;

    /// Null for an 8-bit surface.
    virtual YColor* GetPixels() noexcept = 0;

    virtual void DrawRectangle(const YRect& rect, const Ink& ink) = 0;
    virtual void DrawRoundRectangle(const YRect& rect, int cornerSize, const Ink& ink) = 0;
    virtual void DrawEllipse(const YRect& rect, const Ink& ink) = 0;

    /// A closed polygon for a filled ink, otherwise an open chain of lines.
    virtual void DrawPath(std::span<const YPoint> points, const Ink& ink) = 0;

    /// Stretches the source without blending.
    virtual void Stretch(const YRect& rect, const YSystemSurface& source, const YRect& sourceRect,
                         const YRect& clip) = 0;

    /// Fills `rect` with a premultiplied source, blending it over what is there.
    virtual void Blend(const YRect& rect, const YSystemSurface& source, const YRect& sourceRect, YBitmapFill fill,
                       std::uint8_t alpha, const YRect& clip) = 0;
};
