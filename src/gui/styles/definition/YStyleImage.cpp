/*
 * Builds one picture of a style, ready for drawing. The geometry handed down is copied and
 * overlaid with the element's own attributes, then the bitmap is loaded, adjusted and tinted, in
 * that order. Tints are written into the pixels here, so other main colours need the picture to be
 * constructed again.
 */
#include "gui/styles/definition/YStyleImage.h"

#include "core/math/Rounding.h"
#include "core/text/YStringFormatter.h"

namespace
{
// A missing or empty attribute keeps the fill that was handed down.
void ReadFill(const YXMLItem& element, const YString& name, YBitmapFill& fill)
{
    if (const YString text = element.GetAttribute(name); !text.IsEmpty())
        fill = BitmapFillFromText(text);
}

void Adjust(YBitmap& bitmap, const YXMLItem& element)
{
    const auto read = [&](const char* name, double fallback) {
        return static_cast<float>(element.GetAttributeDouble(name, fallback));
    };
    const auto whole = TruncateToInt<std::int16_t>;

    const float contrast = read("changecontrast", 1.0);
    const float brightness = read("changebrightness", 0.0);
    // Both factors are passed on in units of 1/255: a contrast of 1.5 becomes 382 and a brightness
    // of 0.1 becomes 25.
    if (contrast != 1.0f || brightness != 0.0f)
        bitmap.ChangeContrastBrightness(whole(contrast * 255.0f), whole(brightness * 255.0f));

    const float saturation = read("changesaturation", 0.0);
    const float factor = read("multiplysaturation", 1.0);
    if (saturation != 0.0f || factor != 1.0f)
        bitmap.ChangeSaturation(whole(saturation), factor);
}
} // namespace

void YStyleImageGeometry::LoadGeometry(const YXMLItem& element)
{
    // The current values serve as fallbacks, which is what makes an inherited geometry survive
    // attributes that are absent.
    minimalSize = {ReadLength(element, "minw", minimalSize.width), ReadLength(element, "minh", minimalSize.height)};
    corner = {ReadLength(element, "hcorner", corner.width), ReadLength(element, "vcorner", corner.height)};
    ReadFill(element, "vfill", verticalFill);
    ReadFill(element, "hfill", horizontalFill);
    ReadFill(element, "fill", centerFill);
    for (std::size_t index = 0; index < tintStrengths.size(); ++index)
        element.ReadAttribute(FormatText("changecolortomain{0}", static_cast<int>(index)), tintStrengths[index]);
    element.ReadAttribute("colorizewithsaturation", colorizeWithSaturation);
}

std::vector<YColor> YStyleImageGeometry::GetTints(const YMainColors& mainColors) const
{
    std::vector<YColor> tints;
    for (std::size_t index = 0; index < tintStrengths.size(); ++index)
    {
        // Strengths and main colours are paired by index, so changecolortomain0 sets the alpha for
        // the first main colour.
        if (tintStrengths[index] != 0)
            tints.push_back(mainColors[index].WithScaledAlpha(tintStrengths[index]));
    }
    return tints;
}

YStyleImage::YStyleImage(const YXMLItem& element, const YStyleSource& source, const YStyleImageGeometry& inherited)
    : YStyleImageGeometry(inherited)
{
    LoadGeometry(element);
    const YString id = element.GetRequiredAttribute("id");
    const bool resampled = source.picturesAtScale && source.ResamplesPictures();
    if (resampled)
    {
        minimalSize = {source.ScaleX(minimalSize.width), source.ScaleY(minimalSize.height)};
        corner = {source.ScaleX(corner.width), source.ScaleY(corner.height)};
    }
    // Leaves at least one pixel between opposite corners. It comes after the scaling so that it
    // holds for the final corner: 4 scaled by 1.5 is 6, and the width is then at least 13.
    minimalSize.width = std::max(minimalSize.width, 2 * corner.width + 1);
    minimalSize.height = std::max(minimalSize.height, 2 * corner.height + 1);

    bitmap = resampled ? source.LoadScaledImage(id) : source.LoadImage(id);
    Adjust(bitmap, element);
    // Each tint works on the result of the one before, so the order of the main colours matters.
    for (const YColor tint : GetTints(source.mainColors))
    {
        if (colorizeWithSaturation)
            bitmap.ColorizeWithSaturation(tint);
        else
            bitmap.Colorize(tint);
    }
}
