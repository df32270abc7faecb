/*
 * Loads and draws the look of a single state. Attributes handed down from the element are copied,
 * overlaid with the state's own, and the resulting geometry is passed on to its pictures. Drawing
 * picks one picture by the size of the rectangle and then puts the fill and the outline over it.
 */
#include "gui/styles/definition/YStyleImageSet.h"

#include "gui/graphics/colors/ColorText.h"
#include "gui/graphics/colors/YHSV.h"
#include "gui/graphics/drawers/Relief.h"
#include "gui/graphics/geometry/Sizes.h"

namespace
{
void ReadColor(const YXMLItem& element, const YString& name, YColor& color)
{
    if (const YString text = element.GetAttribute(name); !text.IsEmpty())
        color = ColorFromHexText(text);
}

std::uint8_t ScaleAlpha(std::uint8_t alpha, std::uint8_t opacity)
{
    // Goes through YColor so that a picture's alpha is scaled by the same function as the colours
    // of the fill and the outline.
    return YColor{.alpha = alpha}.WithScaledAlpha(opacity).alpha;
}
} // namespace

void YStyleSetAttributes::LoadAttributes(const YXMLItem& element)
{
    size = {ReadLength(element, "width", size.width), ReadLength(element, "height", size.height)};
    element.ReadAttribute("minimalsizebycorners", minimalSizeByCorners);
    cornerSize = ReadLength(element, "cornersize", cornerSize);
    if (const YString text = element.GetAttribute("op"); !text.IsEmpty())
        op = ColorOpFromText(text);
    element.ReadAttribute("alpha", alpha);
    ReadColor(element, "color", color);
    ReadColor(element, "rectanglecolor", rectangleColor);
    rectangleBorder = {ReadLength(element, "rectangleborderx", rectangleBorder.width),
                       ReadLength(element, "rectanglebordery", rectangleBorder.height)};
    // Falls back to the default and not to the current value, so a gradient given on the element
    // does not reach its states.
    gradient = static_cast<std::uint8_t>(element.GetAttributeInt("Gradient", kDefaultGradient));
}

YStyleImageSet::YStyleImageSet(const YXMLItem& element, const YStyleSource& source,
                               const YStyleSetAttributes& attributes, YStyleImageGeometry geometry)
    : YStyleSetAttributes(attributes)
{
    LoadAttributes(element);
    geometry.LoadGeometry(element);
    for (const YXMLItem& image : element.SubItems("image"))
        images.emplace_back(image, source, geometry);
    // Pictures override the width and height attributes, which count only for a state without any.
    if (!images.empty())
        size = GetFirstImageSize();

    using Colorizer = YColor (*)(YColor, YColor) noexcept;
    // The choice and the tints come from the state's geometry; a picture's own tint attributes
    // affect that picture alone.
    const Colorizer colorize = geometry.colorizeWithSaturation ? Colorizer{ColorizeWithSaturation} : Colorize;
    for (const YColor tint : geometry.GetTints(source.mainColors))
    {
        color = colorize(color, tint);
        rectangleColor = colorize(rectangleColor, tint);
    }
}

YSize YStyleImageSet::GetElementSize() const
{
    if (images.empty())
        return size;
    // The last picture is the one FindImage() tries last, after those before it have proved too
    // large.
    if (!minimalSizeByCorners)
        return images.back().bitmap.GetSize();

    YSize largest;
    for (const YStyleImage& image : images)
        largest = Larger(largest, image.minimalSize);
    return largest;
}

const YStyleImage* YStyleImageSet::FindImage(const YRect& rect) const
{
    // The first match in file order wins, so larger pictures have to precede smaller ones. With
    // minimal widths of 40 and 10, a rectangle 25 wide gets the second and one 5 wide gets none.
    const auto found = std::ranges::find_if(images, [&rect](const YStyleImage& image) {
        return image.minimalSize.width <= rect.GetWidth() && image.minimalSize.height <= rect.GetHeight();
    });
    return found != images.end() ? &*found : nullptr;
}

void YStyleImageSet::Draw(YDrawer& drawer, const YRect& rect, std::uint8_t opacity) const
{
    if (const YStyleImage* const image = FindImage(rect))
    {
        drawer.DrawBitmapBorders(rect, image->bitmap, image->bitmap.GetRect(), image->corner, image->centerFill,
                                 image->horizontalFill, image->verticalFill, ScaleAlpha(alpha, opacity), op);
    }
    // Runs whether or not a picture had room, so a rectangle too small for them all still gets its
    // fill and outline.
    DrawShape(drawer, rect.Inset(rectangleBorder.width, rectangleBorder.height), opacity, gradient == 0);
}

void YStyleImageSet::DrawAligned(YDrawer& drawer, const YRect& rect, std::uint8_t opacity) const
{
    if (const YStyleImage* const image = FindImage(rect))
        drawer.BitBltAligned(rect, image->bitmap, image->bitmap.GetRect(), YImageAlignment::Center,
                             ScaleAlpha(alpha, opacity), op);
    DrawShape(drawer, rect, opacity, true);
}

void YStyleImageSet::DrawShape(YDrawer& drawer, const YRect& rect, std::uint8_t opacity, bool isFlat) const
{
    if (color.alpha != 0)
    {
        const YColor fill = color.WithScaledAlpha(opacity);
        // Rounded corners take precedence over the relief: with a cornerSize above 0 the gradient
        // has no effect.
        if (cornerSize > 0)
            drawer.FillRoundRectangle(rect, cornerSize, fill, op);
        else if (isFlat)
            drawer.FillRectangle(rect, fill, op);
        else
            FillRelief(drawer, rect, fill, gradient, op);
    }
    // Drawn after the fill so that the outline stays visible along its edge. An alpha of 0 means
    // that there is none.
    if (rectangleColor.alpha != 0)
    {
        const YColor outline = rectangleColor.WithScaledAlpha(opacity);
        if (cornerSize > 0)
            drawer.RoundRectangle(rect, cornerSize, outline, op);
        else
            drawer.Rectangle(rect, outline, op);
    }
}
