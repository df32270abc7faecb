#pragma once

#include "gui/graphics/drawers/YDrawer.h"

class YSystemSurface;

/// The drawer that does the drawing, into a YBitmap that it does not own.
///
/// Any coordinates are safe, nothing outside the bitmap's clip rectangle changes, and no drawing operation throws.
/// Without a bitmap, as when a control is only measured, the drawer has no size and draws nothing.
///
/// Into plain memory the software kernels draw everything, to the exact byte. Into a system-backed bitmap the system
/// takes over the blits that it can do and opaque rectangle outlines; its pixels differ slightly.
class YDrawerToYBitmap : public YDrawer
{
public:
    YDrawerToYBitmap() = default;
    explicit YDrawerToYBitmap(YBitmap& bitmap) noexcept : bitmap_(&bitmap) {}

    YBitmap* GetBitmap() const noexcept { return bitmap_; }
    YBitmap* GetTargetBitmap(YPoint& origin) const override
    {
        origin = {};
        return bitmap_;
    }
    void SetBitmap(YBitmap* bitmap) noexcept { bitmap_ = bitmap; }

    /// Lets the system also draw opaque round shapes, polylines and polygons, without anti-aliasing.
    void SetSystemDrawing(bool isAllowed) noexcept { isSystemDrawing_ = isAllowed; }

    /// YBitmap::Create() with system backing. A failure leaves the bitmap empty.
    static void CreateBitmap(YBitmap& bitmap, YSize size) noexcept;

    /// Call after changing the pixels of a bitmap that has been the source of a blit.
    static void UpdateBitmap(const YBitmap& bitmap) noexcept;

    /// Readies a bitmap as the source of system blits. False when it is empty or the system refuses.
    static bool PrepareBitmap(const YBitmap& bitmap) noexcept;

    int GetWidth() const override;
    int GetHeight() const override;
    YRect GetClipRect() const override;
    void SetClipRect(const YRect& rect) override;

    void BitBlt(const YRect& rect, const YBitmap& source, YPoint sourcePoint, std::uint8_t alpha = 255,
                YColorOp op = YColorOp::Alphablend) override;
    void PatBlt(const YRect& rect, const YBitmap& source, const YRect& sourceRect, std::uint8_t alpha = 255,
                YColorOp op = YColorOp::Alphablend) override;
    void StretchBlt(const YRect& rect, const YBitmap& source, const YRect& sourceRect, std::uint8_t alpha = 255,
                    YColorOp op = YColorOp::Alphablend) override;
    void StretchBltH(const YRect& rect, const YBitmap& source, const YRect& sourceRect, std::uint8_t alpha = 255,
                     YColorOp op = YColorOp::Alphablend) override;
    void StretchBltV(const YRect& rect, const YBitmap& source, const YRect& sourceRect, std::uint8_t alpha = 255,
                     YColorOp op = YColorOp::Alphablend) override;
    void AlphaMask(const YRect& rect, const YAlphaMask& mask, YPoint sourcePoint, YColor color,
                   YColorOp op = YColorOp::Alphablend) override;
    void AlignedTextOut(const YFont& font, const YRect& rect, const YString& text, TextLayoutFlags flags, YColor color,
                        YColorOp op = YColorOp::Alphablend) override;
    void MoveTo(YPoint point) override;
    void LineTo(YPoint point, YColor color, YColorOp op = YColorOp::Alphablend) override;
    void MoveToF(YPointF point) override;
    void LineToF(YPointF point, YColor color, YColorOp op = YColorOp::Alphablend) override;
    void PolyLine(std::span<const YPoint> points, YColor color, YColorOp op = YColorOp::Alphablend) override;
    void Rectangle(const YRect& rect, YColor color, YColorOp op = YColorOp::Alphablend) override;
    void FillRectangle(const YRect& rect, YColor color, YColorOp op = YColorOp::Alphablend) override;
    void FillRectangleGradient(const YRect& rect, YColor from, YColor to, YGradientDirection direction,
                               YColorOp op = YColorOp::Alphablend) override;
    void RoundRectangle(const YRect& rect, int radius, YColor color, YColorOp op = YColorOp::Alphablend) override;
    void FillRoundRectangle(const YRect& rect, int radius, YColor color, YColorOp op = YColorOp::Alphablend) override;
    void Circle(YPoint center, int radius, YColor color, YColorOp op = YColorOp::Alphablend) override;
    void FillCircle(YPoint center, int radius, YColor color, YColorOp op = YColorOp::Alphablend) override;
    void FillPolygon(std::span<const YPoint> points, YColor color, YColorOp op = YColorOp::Alphablend) override;
    void FillColumns(YPoint origin, std::span<const YColumnSpan> spans, YColor color,
                     YColorOp op = YColorOp::Alphablend) override;
    YColor GetPixel(YPoint point) const override;
    void SetPixel(YPoint point, YColor color) override;

private:
    void FillWithBitmap(const YRect& rect, const YBitmap& source, const YRect& sourceRect, YBitmapFill fill,
                        std::uint8_t alpha, YColorOp op);

    /// These two hand a blit to the system, or return false if it is one for the software kernels.
    bool TrySystemBlend(const YRect& rect, const YBitmap& source, const YRect& sourceRect, YBitmapFill fill,
                        std::uint8_t alpha, YColorOp op);
    bool TrySystemStretch(const YRect& rect, const YBitmap& source, const YRect& sourceRect, YColorOp op);

    /// The surface on which the system may draw within these bounds, or null.
    YSystemSurface* SurfaceFor(const YRect& bounds) const;
    YSystemSurface* SurfaceForOutline(const YRect& bounds, YColor color, YColorOp op) const;
    YSystemSurface* SurfaceForShape(const YRect& bounds, YColor color, YColorOp op) const;

    void DrawRoundRectangle(const YRect& rect, int radius, bool isFilled, YColor color, YColorOp op);
    void DrawCircle(YPoint center, int radius, bool isFilled, YColor color, YColorOp op);

    /// Runs a drawing operation if there is a bitmap and `op` draws, and lets no exception out.
    void Draw(const char* name, YColorOp op, const auto& operation) noexcept;

    YBitmap* bitmap_ = nullptr;
    bool isSystemDrawing_ = false;
};
