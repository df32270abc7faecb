// The geometry of frames.
#include "gui/graphics/geometry/Sizes.h"
#include "gui/styles/YBaseStyle.h"
#include "gui/window/control/YControl.h"

namespace
{
bool HasCaption(const YControl& control)
{
    return control.captionType != YCaptionType::None;
}

int BothSides(YSize borders, YDirection direction)
{
    return 2 * (direction == YDirection::Across ? borders.width : borders.height);
}
} // namespace

YSize YBaseStyle::GetFrameBorders(const YControl& control, bool inner) const
{
    if (control.metricBorders)
        return {GetMetric(YStdMetric::WindowBorderSizeX), GetMetric(YStdMetric::WindowBorderSizeY)};
    return GetBorders(control.controlType, inner);
}

void YBaseStyle::AdjustRectForCaption(const YControl& control, YRect& rect) const
{
    if (HasCaption(control))
        rect.top = GetCaptionHeight(control.controlType, control.captionType, control.metricBorders);
}

int YBaseStyle::AddBorders(const YControl& control, YDirection direction, int length) const
{
    return SaturateCoordinate(std::int64_t{length} + BothSides(GetFrameBorders(control, false), direction));
}

int YBaseStyle::RemoveBorders(const YControl& control, YDirection direction, int length) const
{
    return SaturateCoordinate(std::int64_t{length} - BothSides(GetFrameBorders(control, false), direction));
}

YContentRects YBaseStyle::GetContentRects(const YControl& control) const
{
    const auto inside = [&](bool inner) {
        const YSize borders = GetFrameBorders(control, inner);
        YRect rect = control.GetLocalRect().Inset(borders.width, borders.height);
        AdjustRectForCaption(control, rect);
        return rect;
    };
    return {inside(false), inside(true)};
}

bool YBaseStyle::HitTest(const YControl& control, YPoint point) const
{
    return control.visibleClipRect.Contains(point);
}

bool YBaseStyle::IsInCaptionArea(const YControl& control, YPoint point) const
{
    if (HasCaption(control))
        return point.y < GetCaptionHeight(control.controlType, control.captionType, false);
    return point.y < GetBorders(control.controlType, true).height;
}

YSize YBaseStyle::GetMinimalClientSize(const YControl& control) const
{
    const YSize size = tables_.minimalSizes[control.controlType];
    return {RemoveBorders(control, YDirection::Across, size.width),
            RemoveBorders(control, YDirection::Down, size.height)};
}

YSize YBaseStyle::GetDefaultSize(const YControl& control) const
{
    return Larger(tables_.defaultSizes[control.controlType], tables_.minimalSizes[control.controlType]);
}

YSize YBaseStyle::GetCaptionExtent(const YControl& control) const
{
    if (HasCaption(control))
        return {0, GetCaptionHeight(control.controlType, control.captionType, control.metricBorders)};
    return {0, 2 * GetBorders(control.controlType, true).height};
}

YSize YBaseStyle::GetSizeForClient(const YControl& control, YSize client, bool inner) const
{
    const YSize borders = GetFrameBorders(control, inner);
    const int top = HasCaption(control)
                        ? GetCaptionHeight(control.controlType, control.captionType, control.metricBorders)
                        : borders.height;
    return {client.width + 2 * borders.width, top + client.height + borders.height};
}
