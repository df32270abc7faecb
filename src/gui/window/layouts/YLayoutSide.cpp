/*
 * Cuts a strip off one side of the area, stacks the children in it and returns the rest. The strip
 * is as thick as its thickest visible child; without any thickness the area is passed on whole and
 * nothing is docked. Placing and minimal measuring first fit a sole plastic child, since its
 * thickness depends on the length of the side.
 */
#include "gui/window/layouts/YLayoutSide.h"

#include "core/object/YException.h"
#include "gui/window/control/YControl.h"
#include "gui/window/layouts/Axes.h"

using namespace axes;

namespace
{
YDirection GetDirectionOf(YSide side)
{
    if (side == YSide::Left || side == YSide::Right)
        return YDirection::Down;
    if (side == YSide::Top || side == YSide::Bottom)
        return YDirection::Across;
    ThrowError("Invalid side-layout direction.");
}
} // namespace

YLayoutSide::YLayoutSide(YControl& owner, YSide side) : YLayoutSideBase(owner, GetDirectionOf(side)), side_(side)
{
}

void YLayoutSide::FitSolePlasticChild(int length)
{
    // Hidden children count here as well, so a hidden second child prevents the fit.
    if (GetControls().GetCount() != 1)
        return;

    YControl& child = *GetControls().First();
    if (child.visible && child.plastic)
        Along(Other(GetAlong()), child.minimalSize) = child.GetPlasticLength(GetAlong(), length);
}

YRect YLayoutSide::Place(const YRect& area)
{
    FitSolePlasticChild(Along(GetAlong(), area.GetSize()));

    const int thickness = GetThickness(CurrentSizeComputer).value_or(0);
    const Tally tally = TallyChildren(thickness, CurrentSizeComputer);
    if (thickness < 1)
        return area;

    const YDirection across = Other(GetAlong());
    YRect strip = area;
    YRect rest = area;
    if (IsAtStart())
    {
        // Edges are inclusive. With an area from 0 to 99, thickness 20 and spacing 5, the strip is
        // 0 to 19 and the rest starts at 25; at the far side the strip is 80 to 99 and the rest
        // ends at 74.
        End(across, strip) = Start(across, strip) + thickness - 1;
        Start(across, rest) += thickness + GetSpacing();
    }
    else
    {
        Start(across, strip) = End(across, strip) - thickness + 1;
        End(across, rest) -= thickness + GetSpacing();
    }
    Stack(strip, tally);
    return rest;
}

void YLayoutSide::Measure(YLayoutExtent& extent, SizeComputer computer)
{
    const int thickness = GetThickness(computer).value_or(0);
    const Tally tally = TallyChildren(thickness, computer);
    if (thickness < 1)
        return;

    const int spacing = GetSpacing();
    const int trail = std::max(0, std::min(Dock(extent, Other(GetAlong()), thickness + spacing), spacing));
    RequireFree(extent, GetAlong(), GetNeededLength(tally.fixed, tally.ratioSum, computer));

    if (GetAlong() == YDirection::Down)
    {
        (IsAtStart() ? extent.trailLeft : extent.trailRight) = trail;
        extent.trailTop = extent.trailBottom = 0;
    }
    else
    {
        (IsAtStart() ? extent.trailTop : extent.trailBottom) = trail;
        extent.trailLeft = extent.trailRight = 0;
    }
}

void YLayoutSide::MeasureMinimal(YLayoutExtent& extent)
{
    const YControl& owner = GetOwner();
    // No area is known in measuring, so the owner's scaled minimal client size serves as the
    // side's length.
    FitSolePlasticChild(GetAlong() == YDirection::Down ? owner.ScaleHeight(owner.minimalClientSize.height)
                                                       : owner.ScaleWidth(owner.minimalClientSize.width));
    Measure(extent, MinimalSizeComputer);
}

YStretch YLayoutSide::GetStretchDirections() const
{
    // Across the side, the thickness follows from the children, so only stretch along it counts.
    return Only(GetAlong() == YDirection::Down ? YStretch::Down : YStretch::Across,
                YLayoutSideBase::GetStretchDirections());
}
