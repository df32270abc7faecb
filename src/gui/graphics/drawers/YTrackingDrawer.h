#pragma once

#include "gui/graphics/drawers/YDrawer.h"
#include "gui/graphics/geometry/YPaintedTiles.h"

#include <optional>

/// A sub-drawer in the same coordinates as the drawer under it, which passes every call on as it is and notes in
/// bands where each may change pixels, within the clip rectangle. A control that draws over a picture of its own
/// background then puts back only those before it draws again.
///
///     YTrackingDrawer tracking(drawer, painted);
///     PaintGraphs(tracking);
///
/// Whoever asks it for the target bitmap may draw anywhere: that marks the whole clip rectangle.
class YTrackingDrawer final : public YDrawer
{
public:
    YTrackingDrawer(YDrawer& inner, YPaintedTiles& painted) noexcept
        : YDrawer(inner, YPoint{}), inner_(inner), painted_(painted)
    {
    }

    YBitmap* GetTargetBitmap(YPoint& origin) const override;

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
    void BitBltAligned(const YRect& rect, const YBitmap& source, const YRect& sourceRect, YImageAlignment alignment,
                       std::uint8_t alpha = 255, YColorOp op = YColorOp::Alphablend) override;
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
    void FillColoredColumns(const YRect& rect, std::span<const YColor> colors,
                            YColorOp op = YColorOp::Alphablend) override;
    void SetPixel(YPoint point, YColor color) override;

private:
    /// Notes the rectangle within the clip, grown by `margin` on each side.
    void Note(const YRect& bounds, std::int64_t margin = 0) const;
    void NotePoints(std::span<const YPoint> points) const;

    // Drawing goes to the inner drawer itself, not through the sub-drawer's composite blits, so that it lands as it
    // would without tracking.
    YDrawer& inner_;
    YPaintedTiles& painted_;
    // The current points of whole and of fractional lines, unknown until this drawer moves them.
    std::optional<YPoint> current_;
    std::optional<YPointF> currentF_;
};
