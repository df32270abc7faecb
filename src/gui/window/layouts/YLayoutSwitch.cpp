/*
 * Lays out children that share one area, with one of them placed at a time. ShowControl() sets the
 * visibility flags and Place() reads them back to find its child, so the choice is stored nowhere
 * else. Measure() and GetStretchDirections() take in the hidden children too.
 */
#include "gui/window/layouts/YLayoutSwitch.h"

#include "gui/window/control/YControl.h"
#include "gui/window/layouts/Axes.h"

using namespace axes;

void YLayoutSwitch::ShowControl(const YControl* control, bool update)
{
    if (GetControls().IsEmpty())
        return;

    {
        // The inner block ends this guard's life before UpdateLayout() runs.
        const RestoreWindowPaintFlag noPainting(GetOwner());
        for (YControl* child : GetControls())
            child->SetVisible(child == control);
    }
    if (update)
        GetOwner().UpdateLayout();
}

YRect YLayoutSwitch::Place(const YRect& area)
{
    const int shown = GetControls().IndexOfIf([](const YControl* child) { return child->visible; });
    if (shown < 0)
        return area;

    YControl& child = *GetControls()[shown];
    YRect cell = area;
    YRect rest = area;
    for (const YDirection direction : {YDirection::Across, YDirection::Down})
    {
        if (Along(direction, child.layoutRatio) != 0)
            continue;

        // Edges are inclusive: a child 30 long in a cell that starts at 10 ends at 39, or at the
        // cell's own end if that comes first.
        const int last = Start(direction, cell) + Along(direction, child.GetCurrentSize()) - 1;
        Start(direction, rest) = std::min(End(direction, rest), last + GetSpacing());
        End(direction, cell) = std::min(End(direction, cell), last);
    }
    PlaceControlInCell(child, cell);
    return child.layoutRatio.x > 0 && child.layoutRatio.y > 0 ? YRect{} : rest;
}

void YLayoutSwitch::Measure(YLayoutExtent& extent, SizeComputer computer)
{
    int height = 0;
    for (const YControl* child : GetControls())
        height = std::max(height, computer(*child).height);

    // The height is settled first because a plastic child's width follows from it: with heights of
    // 20 and 35, it is asked for its width at 35.
    RequireFree(extent, YDirection::Down, height);
    for (const YControl* child : GetControls())
    {
        RequireFree(extent, YDirection::Across,
                    child->plastic ? child->GetPlasticLength(YDirection::Down, height) : computer(*child).width);
    }
    ClearTrails(extent);
}

YStretch YLayoutSwitch::GetStretchDirections() const
{
    YStretch directions = YStretch::None;
    for (const YControl* child : GetControls())
        directions = directions | child->GetStretchDirections();
    return directions;
}
