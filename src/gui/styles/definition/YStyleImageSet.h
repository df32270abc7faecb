#pragma once

#include "gui/graphics/colors/YColorOp.h"
#include "gui/styles/definition/YStyleImage.h"

class YDrawer;

/// What a state draws besides its picture. An element hands these down to its states, all but the gradient.
struct YStyleSetAttributes
{
    static constexpr std::uint8_t kDefaultGradient = 16;

    /// Takes the attributes that the element has. Throws YException for an unknown "op".
    void LoadAttributes(const YXMLItem& element);

    YSize size; ///< a state with pictures takes that of the first
    bool minimalSizeByCorners = false;
    int cornerSize = 0; ///< the radius of the fill and the outline
    YColorOp op = YColorOp::Alphablend;
    std::uint8_t alpha = 255; ///< of the picture
    YColor color;
    YColor rectangleColor;
    YSize rectangleBorder;                    ///< the inset of the fill and the outline
    std::uint8_t gradient = kDefaultGradient; ///< how far the middle of a square-cornered fill is lit or shaded
};

/// The look of one state: the first of its pictures that has room, then a fill, then an outline. Copies are deep.
struct YStyleImageSet : YStyleSetAttributes
{
    YStyleImageSet() = default;

    /// Throws YException.
    YStyleImageSet(const YXMLItem& element, const YStyleSource& source, const YStyleSetAttributes& attributes,
                   YStyleImageGeometry geometry);

    /// The room that the look needs.
    YSize GetElementSize() const;

    /// 0 x 0 without pictures.
    YSize GetFirstImageSize() const { return images.empty() ? YSize{} : images.front().bitmap.GetSize(); }

    /// Stretches the picture over the rectangle in nine parts.
    void Draw(YDrawer& drawer, const YRect& rect, std::uint8_t opacity) const;

    /// Centres the picture instead. The fill is flat and has no inset.
    void DrawAligned(YDrawer& drawer, const YRect& rect, std::uint8_t opacity) const;

    std::vector<YStyleImage> images;

private:
    const YStyleImage* FindImage(const YRect& rect) const;
    void DrawShape(YDrawer& drawer, const YRect& rect, std::uint8_t opacity, bool isFlat) const;
};
