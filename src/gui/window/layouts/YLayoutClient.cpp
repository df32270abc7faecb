/*
 * Stacks the visible children over the whole area, and measures the thickness of that stack and
 * the length it needs.
 */
#include "gui/window/layouts/YLayoutClient.h"

#include "gui/window/layouts/Axes.h"

using namespace axes;

YRect YLayoutClient::Place(const YRect& area)
{
    Stack(area, TallyChildren(Along(Other(GetAlong()), area.GetSize()), CurrentSizeComputer));
    return {};
}

void YLayoutClient::Measure(YLayoutExtent& extent, SizeComputer computer)
{
    if (GetControls().IsEmpty())
        return;

    if (const std::optional<int> thickness = GetThickness(computer))
    {
        const Tally tally = TallyChildren(*thickness, computer);
        Dock(extent, Other(GetAlong()), *thickness + GetSpacing());
        // GetNeededLength() passes over plastic children, so the lengths of those with a ratio are
        // added here.
        RequireFree(extent, GetAlong(),
                    GetNeededLength(tally.fixed + tally.plasticWithRatio, tally.ratioSum, computer));
    }
    ClearTrails(extent);
}
