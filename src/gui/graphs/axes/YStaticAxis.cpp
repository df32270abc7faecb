/*
 * Paints the whole axis of a renderer into the control's content rectangle. The orientation is
 * chosen from the rectangle's shape at every painting, so resizing the control can turn the scale;
 * without a renderer, nothing is painted.
 */
#include "gui/graphs/axes/YStaticAxis.h"

namespace
{
/// Unscaled pixels
constexpr YSize kMinimalClientSize{12, 12};
} // namespace

YStaticAxis::YStaticAxis(YControl* parent, YString axisName, YAxisRenderer* axisRenderer)
    : YControl(parent, std::move(axisName)), renderer(axisRenderer)
{
    controlType = YControlType::Static;
    font = YStdFont::Small;
    minimalClientSize = kMinimalClientSize;
    minimalSize = {};
    InitDefaultSize();
    Invalidate();
}

void YStaticAxis::PaintContent(YDrawer& drawer)
{
    if (renderer == nullptr)
        return;
    const YRect& rect = contentRect;
    // A square counts as vertical.
    const auto orientation =
        rect.GetWidth() > rect.GetHeight() ? YAxisOrientation::Horizontal : YAxisOrientation::Vertical;
    renderer->DrawAxis(drawer, rect, orientation, settings);
}
