/*
 * Keeps the links between a layout and its controls, and supplies the sizing and placing that
 * layouts have in common. Adding and removing change the list and the control's pointer to its
 * layout together, and the destructor clears the pointers still set, so that no control refers to
 * a destroyed layout. The size computers include the layout border, which placing in a cell keeps
 * clear around a control that fills it.
 */
#include "gui/window/layouts/YLayout.h"

#include "data/xml/YXMLItem.h"
#include "gui/window/control/YControl.h"
#include "gui/window/style/YStyle.h"

namespace
{
struct Run
{
    int start;
    int length;
};

Run PlaceAlongAxis(int first, int last, int length, int border, bool fills, bool atStart, bool atEnd)
{
    // Filling overrides the alignment flags. `last` still belongs to the cell: 0 to 99 with a
    // border of 5 gives a start of 5 and a length of 90.
    if (fills)
        return {first + border, last - 2 * border - first + 1};
    if (atStart)
        return {first + border, length};
    if (atEnd)
        return {last - border - length, length};
    // A length of 20 in 0 to 99 starts at 40; the border plays no part in centring.
    return {first + (last - first - length + 1) / 2, length};
}

YSize WithBorder(YSize size, YSize border)
{
    return {size.width + 2 * border.width, size.height + 2 * border.height};
}

void Unlink(YControl& control)
{
    control.laidOut = false;
    control.ownerLayout = nullptr;
}
} // namespace

YSize YLayout::CurrentSizeComputer(const YControl& child)
{
    return WithBorder(child.plastic ? child.minimalSize : child.GetCurrentSize(), child.layoutBorder);
}

YSize YLayout::MinimalSizeComputer(const YControl& child)
{
    YSize needed = child.minimalSize;
    // Without a ratio the control is not resized to its cell along this axis, so its present size
    // is needed as well.
    if (child.layoutRatio.x == 0 && !child.plastic)
        needed.width = std::max(needed.width, child.GetCurrentSize().width);
    if (child.layoutRatio.y == 0 && !child.plastic)
        needed.height = std::max(needed.height, child.size.height);

    needed = WithBorder(needed, child.layoutBorder);
    // Comes after the border is added, so that a collapsed control takes no height at all, while
    // its width still counts.
    if (child.collapsed)
        needed.height = 0;
    return needed;
}

YLayout::~YLayout()
{
    for (YControl* control : controls_)
        Unlink(*control);
}

void YLayout::LoadAttributes(const YXMLItem& element)
{
    element.ReadAttribute("layoutspace", space);
    element.ReadAttribute("deflayoutborderx", defaultBorder.width);
    element.ReadAttribute("deflayoutbordery", defaultBorder.height);
}

void YLayout::Add(YControl& control)
{
    // This also covers a control that is already in this layout and would otherwise be listed
    // twice.
    if (control.ownerLayout != nullptr)
        control.ownerLayout->Remove(control);

    controls_.Add(&control);
    control.laidOut = true;
    control.ownerLayout = this;
    if (defaultBorder.width >= 0)
        control.layoutBorder.width = defaultBorder.width;
    if (defaultBorder.height >= 0)
        control.layoutBorder.height = defaultBorder.height;
}

void YLayout::AddLoaded(YControl& control)
{
    Add(control);
    control.layoutData = 0;
}

void YLayout::Remove(YControl& control)
{
    // For a control of another layout this throws before Unlink() can cut its link to that one.
    controls_.RemoveAt(controls_.IndexOf(&control));
    Unlink(control);
}

void YLayout::PlaceControlInCell(YControl& control, const YRect& cell)
{
    const YSize size = control.GetCurrentSize();
    const auto is = [&control](YAlignment side) { return HasFlags(control.placement, side); };
    const bool fillsAcross = control.layoutRatio.x != 0 || control.plastic;
    const Run across = PlaceAlongAxis(cell.left, cell.right, size.width, control.layoutBorder.width, fillsAcross,
                                      is(YAlignment::Left), is(YAlignment::Right));
    const Run down =
        PlaceAlongAxis(cell.top, cell.bottom, size.height, control.layoutBorder.height,
                       control.layoutRatio.y != 0 || control.plastic, is(YAlignment::Top), is(YAlignment::Bottom));

    control.position = {across.start, down.start};
    // An aligned control keeps its width: while collapsed, the length placed is the collapsed one.
    if (fillsAcross)
        control.size.width = across.length;
    if (!control.collapsed)
        control.size.height = down.length;
    control.UpdatePositionInWindow();
}

int YLayout::GetSpacing() const
{
    // The first control's style stands for all of them.
    return controls_.IsEmpty() ? 0 : controls_.First()->GetStyle().GetMetric(YStdMetric::DefLayoutSpace) + space;
}
