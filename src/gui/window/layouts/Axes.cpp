/*
 * Combines a child's positive layout ratios with the directions it can stretch in; a ratio of 0
 * rules out its axis.
 */
#include "gui/window/layouts/Axes.h"

#include "gui/window/control/YControl.h"

YStretch axes::GetUsableStretch(const YControl& child)
{
    const YStretch across = child.layoutRatio.x > 0 ? YStretch::Across : YStretch::None;
    const YStretch down = child.layoutRatio.y > 0 ? YStretch::Down : YStretch::None;
    return Only(across | down, child.GetStretchDirections());
}
