#pragma once

#include "gui/graphics/DrawingFlags.h"
#include "gui/graphics/bitmaps/YBitmapFill.h"
#include "gui/graphics/colors/YColor.h"
#include "gui/graphics/colors/YColorOp.h"
#include "gui/graphics/drawers/YStdMetric.h"
#include "gui/graphics/geometry/YColumnSpan.h"
#include "values/enums/StandardResources.h"

#include <optional>
#include <span>

class YAlphaMask;
class YBitmap;
class YFont;
class YString;

/// The one drawing interface: controls, styles, graphs and rich text all paint through it.
///
/// The class itself is a sub-drawer. It shows a region of another drawer in coordinates of its own, by translating
/// every call and passing it on. Make one on the stack to paint a list item or a graph area:
///
///     YDrawer item(drawer, itemRect);
///     item.FillRectangle(item.GetRect(), item.GetStdColor(YStdColor::Highlight));
///
/// A sub-drawer does not clip to its region; YDrawerClipSaver does that. Rectangles are inclusive, and positions
/// inside a source bitmap are never translated. `alpha` scales the alpha of every source pixel.
class YDrawer
{
public:
    /// A side of 0 reaches to the edge of the inner drawer, which must outlive this one.
    YDrawer(YDrawer& inner, YPoint origin, YSize fixedSize = {}) noexcept;
    YDrawer(YDrawer& inner, const YRect& region) noexcept : YDrawer(inner, region.GetTopLeft(), region.GetSize()) {}

    YDrawer(const YDrawer&) = delete;
    YDrawer& operator=(const YDrawer&) = delete;
    virtual ~YDrawer() = default;

    // Size and clipping

    virtual int GetWidth() const;
    virtual int GetHeight() const;
    YSize GetSize() const { return {GetWidth(), GetHeight()}; }
    YRect GetRect() const { return YRect::FromSize(GetSize()); }

    virtual YRect GetClipRect() const;
    virtual void SetClipRect(const YRect& rect);

    /// The bitmap that the drawing lands in, where the drawer at the end of the chain draws into one, and where this
    /// drawer's (0, 0) lies in it; null otherwise. For a control that blends with the kernels itself.
    virtual YBitmap* GetTargetBitmap(YPoint& origin) const;

    // The style, as it applies to the control being drawn. Only a styled drawer, or a sub-drawer over one, can answer;
    // any other throws YException.

    virtual const YBitmap& GetStdIcon(YStdIcon icon) const;
    virtual const YBitmap& GetStdBitmap(YStdBitmap bitmap) const;

    /// Without an argument, the control's own font.
    virtual const YFont& GetStdFont(std::optional<YStdFont> font = {}) const;
    virtual YColor GetStdColor(YStdColor color) const;
    virtual int GetMetric(YStdMetric metric) const;

    /// The alpha to draw content with: one metric for an enabled control, another for a disabled one.
    virtual int GetStateMetric() const;

    /// Converts a length to the style's scale.
    virtual int ScaleX(int length) const;
    virtual int ScaleY(int length) const;

    virtual YDrawState GetState() const;
    virtual void SetState(YDrawState state);

    // Pictures

    /// Unscaled; `sourcePoint` lands on the top-left corner. Copy ignores `alpha`.
    virtual void BitBlt(const YRect& rect, const YBitmap& source, YPoint sourcePoint, std::uint8_t alpha = 255,
                        YColorOp op = YColorOp::Alphablend);

    /// Repeats the source rectangle in both directions, from the top-left corner.
    virtual void PatBlt(const YRect& rect, const YBitmap& source, const YRect& sourceRect, std::uint8_t alpha = 255,
                        YColorOp op = YColorOp::Alphablend);

    virtual void StretchBlt(const YRect& rect, const YBitmap& source, const YRect& sourceRect, std::uint8_t alpha = 255,
                            YColorOp op = YColorOp::Alphablend);

    /// Stretches across and repeats down.
    virtual void StretchBltH(const YRect& rect, const YBitmap& source, const YRect& sourceRect,
                             std::uint8_t alpha = 255, YColorOp op = YColorOp::Alphablend);

    /// Stretches down and repeats across.
    virtual void StretchBltV(const YRect& rect, const YBitmap& source, const YRect& sourceRect,
                             std::uint8_t alpha = 255, YColorOp op = YColorOp::Alphablend);

    /// Places a picture in the rectangle, shrunk in proportion if it is too large.
    /// Draws nothing unless both rectangles are at least two pixels wide and high.
    virtual void BitBltAligned(const YRect& rect, const YBitmap& source, const YRect& sourceRect,
                               YImageAlignment alignment, std::uint8_t alpha = 255, YColorOp op = YColorOp::Alphablend);

    /// The blit that `fill` names. Throws YException for a value that names none.
    void DrawBitmapLayout(const YRect& rect, const YBitmap& source, const YRect& sourceRect, YBitmapFill fill,
                          std::uint8_t alpha = 255, YColorOp op = YColorOp::Alphablend);

    /// Draws a frame or a button in nine parts. The corners, of size `border`, are not scaled; the top and bottom
    /// edges are filled by `horizontalFill`, the left and right ones by `verticalFill`.
    void DrawBitmapBorders(const YRect& rect, const YBitmap& source, const YRect& sourceRect, YSize border,
                           YBitmapFill centerFill, YBitmapFill horizontalFill, YBitmapFill verticalFill,
                           std::uint8_t alpha = 255, YColorOp op = YColorOp::Alphablend);

    /// Paints the colour through a mask.
    virtual void AlphaMask(const YRect& rect, const YAlphaMask& mask, YPoint sourcePoint, YColor color,
                           YColorOp op = YColorOp::Alphablend);

    // Text

    /// Lays the text out in the rectangle (see TextLayout), but does not clip to it. A sub-drawer always blends.
    virtual void AlignedTextOut(const YFont& font, const YRect& rect, const YString& text, TextLayoutFlags flags,
                                YColor color, YColorOp op = YColorOp::Alphablend);

    /// The strength of the inverted shadow below and to the right of text; 0 for none.
    std::uint8_t textHaloAlpha = 0;

    // Lines. Whole and fractional lines each continue from a current point of their own.
    // A line includes both ends, but one to the current point itself draws nothing.

    virtual void MoveTo(YPoint point);
    virtual void LineTo(YPoint point, YColor color, YColorOp op = YColorOp::Alphablend);
    virtual void MoveToF(YPointF point);
    virtual void LineToF(YPointF point, YColor color, YColorOp op = YColorOp::Alphablend);

    /// An open chain of lines.
    virtual void PolyLine(std::span<const YPoint> points, YColor color, YColorOp op = YColorOp::Alphablend);

    // Shapes (see kernels/Shapes.h). Outlines are one pixel wide.

    virtual void Rectangle(const YRect& rect, YColor color, YColorOp op = YColorOp::Alphablend);
    virtual void FillRectangle(const YRect& rect, YColor color, YColorOp op = YColorOp::Alphablend);
    virtual void FillRectangleGradient(const YRect& rect, YColor from, YColor to, YGradientDirection direction,
                                       YColorOp op = YColorOp::Alphablend);
    virtual void RoundRectangle(const YRect& rect, int radius, YColor color, YColorOp op = YColorOp::Alphablend);
    virtual void FillRoundRectangle(const YRect& rect, int radius, YColor color, YColorOp op = YColorOp::Alphablend);
    virtual void Circle(YPoint center, int radius, YColor color, YColorOp op = YColorOp::Alphablend);
    virtual void FillCircle(YPoint center, int radius, YColor color, YColorOp op = YColorOp::Alphablend);
    virtual void FillPolygon(std::span<const YPoint> points, YColor color, YColorOp op = YColorOp::Alphablend);

    /// Column `origin.x + i` over the rows of spans[i], moved down by `origin.y`: a one-column FillRectangle() for
    /// each span, at the cost of the area's rows. Graphs fill the area under their curves with it.
    virtual void FillColumns(YPoint origin, std::span<const YColumnSpan> spans, YColor color,
                             YColorOp op = YColorOp::Alphablend);

    // Single pixels

    /// Opaque black outside the clip rectangle.
    virtual YColor GetPixel(YPoint point) const;

    /// Stores the colour without blending.
    virtual void SetPixel(YPoint point, YColor color);

protected:
    /// For drawers that do the drawing themselves.
    YDrawer() = default;

private:
    YDrawer& Inner() const;

    YDrawer* inner_ = nullptr;
    YPoint origin_;
    YSize fixedSize_;
};
