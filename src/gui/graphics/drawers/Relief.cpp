#include "gui/graphics/drawers/Relief.h"

void FillRelief(YDrawer& drawer, const YRect& rect, YColor color, std::uint8_t amount, YColorOp op)
{
    const int brightness = std::max({color.red, color.green, color.blue});
    const int wanted = static_cast<std::uint8_t>(brightness < 128 ? brightness + amount : brightness - amount);
    const auto scaled = [&](int channel) { return brightness != 0 ? channel * wanted / brightness : wanted; };
    const YColor lit = YColor::FromRGB(scaled(color.red), scaled(color.green), scaled(color.blue), color.alpha);

    const int middle = (rect.top + rect.bottom) / 2;
    drawer.FillRectangleGradient({rect.left, rect.top, rect.right, middle}, color, lit, YGradientDirection::Vertical,
                                 op);
    drawer.FillRectangleGradient({rect.left, middle + 1, rect.right, rect.bottom}, lit, color,
                                 YGradientDirection::Vertical, op);
}
