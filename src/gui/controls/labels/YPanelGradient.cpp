#include "gui/controls/labels/YPanelGradient.h"

#include "core/math/Limit.h"
#include "gui/graphics/drawers/YDrawer.h"

namespace
{
YColor ColorOf(const YDrawer& drawer, YPanelGradient::Shade shade)
{
    const YColor color = drawer.GetStdColor(shade.colorIndex);
    const auto scaled = [shade](std::uint8_t channel) {
        return static_cast<int>(LimitTo(channel * shade.factor, 0.0f, 255.0f));
    };
    return YColor::FromRGB(scaled(color.red), scaled(color.green), scaled(color.blue), color.alpha);
}

YColor GradientEnd(const YDrawer& drawer, YColor own, YPanelGradient::Shade shade)
{
    return (own.alpha != 0 ? own : ColorOf(drawer, shade)).WithAlpha(255);
}
} // namespace

YPanelGradient::YPanelGradient(YControl* parent, YString panelName, const YContent& content)
    : YStatic(parent, std::move(panelName), content, true)
{
    controlType = YControlType::NoBackground;
}

void YPanelGradient::PaintContent(YDrawer& drawer)
{
    drawer.FillRectangleGradient(PaintBorders(drawer, overlayRect), GradientEnd(drawer, color1, shade1),
                                 GradientEnd(drawer, color2, shade2), YGradientDirection::Vertical);
    YStatic::PaintContent(drawer);
}

YRect YPanelGradient::PaintBorders(YDrawer& drawer, YRect rect) const
{
    const auto paintLine = [&drawer](const std::optional<Shade>& border, YPoint from, YPoint to) {
        if (!border)
            return 0;
        drawer.MoveTo(from);
        drawer.LineTo(to, ColorOf(drawer, *border));
        return 1;
    };

    rect.left += paintLine(borderLeft, {rect.left, rect.top}, {rect.left, rect.bottom});
    rect.top += paintLine(borderTop, {rect.left, rect.top}, {rect.right, rect.top});
    rect.right -= paintLine(borderRight, {rect.right, rect.top}, {rect.right, rect.bottom});
    rect.bottom -= paintLine(borderBottom, {rect.left, rect.bottom}, {rect.right, rect.bottom});
    return rect;
}

bool YPanelGradient::HandleEvent(const YSystemEvent& event)
{
    if (event.kind != YEventKind::LeftButtonDown)
        return YStatic::HandleEvent(event);
    OnClick();
    return false;
}

YStdCursor YPanelGradient::GetCursor(YPoint localPoint, const YCursor*& ownCursor) const
{
    return passive ? YStatic::GetCursor(localPoint, ownCursor) : YStdCursor::Link;
}

YPanelGradientBlack::YPanelGradientBlack(YControl* parent, YString panelName, const YContent& content)
    : YPanelGradient(parent, std::move(panelName), content)
{
    color1 = YColor::FromRGB(64, 64, 64);
    color2 = kOpaqueBlack;
    EditContent().textColor = kOpaqueWhite;
}
