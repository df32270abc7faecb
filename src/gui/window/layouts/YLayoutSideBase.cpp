/*
 * Does the arithmetic for a stack of visible children in either direction. GetThickness() comes
 * first, as TallyChildren() needs the thickness to find the lengths of plastic children. The tally
 * then goes to GetNeededLength() in measuring or to Stack() in placing, and both undo the spacing
 * that it counts after the last child.
 */
#include "gui/window/layouts/YLayoutSideBase.h"

#include "data/xml/YXMLItem.h"
#include "gui/window/control/YControl.h"
#include "gui/window/layouts/Axes.h"

#include <ranges>

using namespace axes;

namespace
{
auto VisibleChildren(const YLayout& layout)
{
    return layout.GetControls() | std::views::filter([](const YControl* child) { return child->visible; });
}
} // namespace

void YLayoutSideBase::AddWithSpace(YControl& control, int extraSpace)
{
    Add(control);
    control.layoutData = extraSpace;
}

void YLayoutSideBase::LoadChildAttributes(YControl& control, const YXMLItem& element)
{
    element.ReadAttribute("space", control.layoutData);
}

YStretch YLayoutSideBase::GetStretchDirections() const
{
    YStretch directions = YStretch::None;
    for (const YControl* child : VisibleChildren(*this))
        directions = directions | GetUsableStretch(*child);
    return directions;
}

bool YLayoutSideBase::TakesShare(const YControl& child) const noexcept
{
    // A collapsed child in a column keeps its own length, whatever its ratio.
    return Along(along_, child.layoutRatio) != 0 && !(along_ == YDirection::Down && child.collapsed);
}

// No value and 0 differ: 0 means that there are visible children, but none with any thickness.
std::optional<int> YLayoutSideBase::GetThickness(SizeComputer computer) const
{
    std::optional<int> thickness;
    for (const YControl* child : VisibleChildren(*this))
        thickness = std::max(thickness.value_or(0), Along(Other(along_), computer(*child)));
    return thickness;
}

YLayoutSideBase::Tally YLayoutSideBase::TallyChildren(int thickness, SizeComputer computer)
{
    const YDirection across = Other(along_);
    const int spacing = GetSpacing();
    Tally tally;
    for (YControl* child : VisibleChildren(*this))
    {
        const int ratio = Along(along_, child->layoutRatio);
        if (child->plastic)
        {
            // The border lies on both sides: at thickness 100 and border 4, the child is asked for
            // its length at 92.
            const int length = child->GetPlasticLength(across, thickness - 2 * Along(across, child->layoutBorder));
            Along(along_, child->size) = length;
            (ratio != 0 ? tally.plasticWithRatio : tally.fixed) += length;
            tally.ratioSum += ratio;
        }
        else if (TakesShare(*child))
            tally.ratioSum += ratio;
        else
            tally.fixed += Along(along_, computer(*child));
        tally.fixed += child->layoutData + spacing;
    }
    return tally;
}

// Each child's need is scaled up to the whole shared length, and the largest wins. Needs of 50 at
// ratio 1 and 80 at ratio 2 give 150 and 120, so 150; with fixed 40 and spacing 5 the result is
// 185.
int YLayoutSideBase::GetNeededLength(int fixed, int ratioSum, SizeComputer computer) const
{
    int shared = 0;
    for (const YControl* child : VisibleChildren(*this))
    {
        if (ratioSum > 0 && !child->plastic && TakesShare(*child))
            shared =
                std::max(shared, Scale(Along(along_, computer(*child)), ratioSum, Along(along_, child->layoutRatio)));
    }
    return std::max(0, fixed + shared - GetSpacing());
}

void YLayoutSideBase::Stack(YRect area, const Tally& tally)
{
    // The tally has counted spacing after the last child too.
    const int spacing = GetSpacing();
    // Length 200, fixed 65 and spacing 5 leave 140 to share; fixed lengths beyond the area leave
    // 0.
    Shares spare{std::max(0, Along(along_, area.GetSize()) - tally.fixed + spacing), tally.ratioSum};

    for (YControl* child : VisibleChildren(*this))
    {
        const int length =
            TakesShare(*child) ? spare.Take(Along(along_, child->layoutRatio)) : Along(along_, child->GetCurrentSize());
        // Only the bounds along the stack change, so each child gets a cell of the full thickness.
        End(along_, area) = Start(along_, area) + length - 1;
        PlaceControlInCell(*child, area);
        Start(along_, area) += length + spacing + child->layoutData;
    }
}
