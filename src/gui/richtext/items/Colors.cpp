#include "gui/richtext/items/Colors.h"

#include "gui/graphics/colors/YHSV.h"
#include "gui/graphics/drawers/YDrawer.h"

namespace
{
constexpr int kShadeStep = 16;
constexpr int kMidGrey = 128;

/// One step nearer to mid grey.
YColor Shade(YColor color)
{
    const int value = std::max({color.red, color.green, color.blue});
    const int shaded = value < kMidGrey ? value + kShadeStep : value - kShadeStep;
    const auto scale = [&](int channel) { return value == 0 ? shaded : channel * shaded / value; };
    return YColor::FromRGB(scale(color.red), scale(color.green), scale(color.blue), color.alpha);
}
} // namespace

YColor InvertColorValue(YColor color) noexcept
{
    YHSV hsv = BGRToHSV(color);
    hsv.value = static_cast<std::uint8_t>(255 - hsv.value);
    return HSVToBGR(hsv, color.alpha);
}

void stml::FillGlassy(YDrawer& drawer, const YRect& rect, YColor color)
{
    if (rect.IsEmpty())
        return;

    const auto middle = static_cast<int>((std::int64_t{rect.top} + rect.bottom) / 2);
    const YColor shade = Shade(color);
    drawer.FillRectangleGradient({rect.left, rect.top, rect.right, middle}, color, shade, YGradientDirection::Vertical);
    if (middle < rect.bottom)
    {
        drawer.FillRectangleGradient({rect.left, middle + 1, rect.right, rect.bottom}, shade, color,
                                     YGradientDirection::Vertical);
    }
}

YColor stml::GetContrastColor(const YDrawer& drawer, bool inverted)
{
    const YColor text = drawer.GetStdColor(YStdColor::Text);
    return inverted ? text.Inverted() : text;
}
