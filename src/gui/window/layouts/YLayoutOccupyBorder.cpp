/*
 * Insets the area by four margins, refuses loaded controls, and measures the margins as space
 * docked in both directions.
 */
#include "gui/window/layouts/YLayoutOccupyBorder.h"

#include "core/object/YException.h"
#include "data/xml/YXMLItem.h"
#include "gui/window/layouts/Axes.h"

using namespace axes;

void YLayoutOccupyBorder::LoadAttributes(const YXMLItem& element)
{
    YLayout::LoadAttributes(element);
    element.ReadAttribute("x1", left_);
    element.ReadAttribute("y1", top_);
    element.ReadAttribute("x2", right_);
    // This runs whatever attributes are present, so it also replaces a bottom margin given to the
    // constructor.
    bottom_ = top_;
}

void YLayoutOccupyBorder::AddLoaded(YControl&)
{
    ThrowNotImplemented("add control to occupy-space layout");
}

YRect YLayoutOccupyBorder::Place(const YRect& area)
{
    const int left = area.left + left_;
    const int top = area.top + top_;
    // The far edges never pass the near ones: in an area from 0 to 99, margins of 10 and 95 give
    // left 10 and right 10, not 4.
    return {left, top, std::max(area.right - right_, left), std::max(area.bottom - bottom_, top)};
}

void YLayoutOccupyBorder::Measure(YLayoutExtent& extent, SizeComputer)
{
    // As if docked at the top and bottom first, then at the sides; the order shows in the free area.
    Dock(extent, YDirection::Down, top_ + bottom_ + GetSpacing());
    RequireFree(extent, YDirection::Across, left_ + right_);
    Dock(extent, YDirection::Across, left_ + right_ + GetSpacing());
    RequireFree(extent, YDirection::Down, top_ + bottom_);
    ClearTrails(extent);
}
