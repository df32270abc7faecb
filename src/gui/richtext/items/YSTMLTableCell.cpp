/*
 * Wraps a stack of items in a frame. Measuring and layout receive outer sizes, take the insets off
 * before they ask the container, and add them back to the answer. Painting fills the whole rect
 * but places the content by the cell's own height, which can be less than that of the rect.
 */
#include "gui/richtext/items/YSTMLTableCell.h"

#include "gui/richtext/markup/YSTMLAttributes.h"

using stml::Add;
using stml::Subtract;

void YSTMLTableCell::LoadAttributes(const YSTMLAttributes& attributes)
{
    LoadBackground(attributes);
    frame_.LoadAttributes(attributes);
    attributes.Read("width", width);
    attributes.Read("valign", verticalPlacement);
    attributes.Read("autosize", autosize);
}

std::unique_ptr<YSTMLItem> YSTMLTableCell::Clone() const
{
    return std::make_unique<YSTMLTableCell>(*this);
}

int YSTMLTableCell::GetFixedWidth(const YSTMLContext& context) const
{
    // A measured width has the insets already. The rows of menus and buttons are designed for getting them twice.
    return Add(autosize ? Measure(context, stml::kUnlimited).width : width.GetWidth(context.style), GetInsets());
}

int YSTMLTableCell::ComputeLayout(const YSTMLContext& context, YSize room)
{
    const YSize inner{Subtract(room.width, GetInsets()), Subtract(room.height, GetInsets())};
    return Add(YSTMLContainer::ComputeLayout(context, inner), GetInsets());
}

YSize YSTMLTableCell::Measure(const YSTMLContext& context, int outerWidth) const
{
    const YSize inner = YSTMLContainer::Measure(context, Subtract(outerWidth, GetInsets()));
    return {Add(inner.width, GetInsets()), Add(inner.height, GetInsets())};
}

int YSTMLTableCell::GetMinimalWidth(const YSTMLContext& context) const
{
    // A percentage depends on what the row has left, so it asks for nothing here. Other widths are
    // a lower limit, even for narrower content.
    const int ownWidth = width.IsPercent() ? 0 : width.GetWidth(context.style);
    return Add(std::max(YSTMLContainer::GetMinimalWidth(context), ownWidth), GetInsets());
}

int YSTMLTableCell::GetMinimalHeight(const YSTMLContext& context) const
{
    return Add(YSTMLContainer::GetMinimalHeight(context), GetInsets());
}

void YSTMLTableCell::Paint(const YSTMLContext& context, YDrawer& drawer, const YRect& rect, bool inverted) const
{
    const bool contentInverted = PaintBackground(drawer, rect, inverted, frame_);

    YRect inner = rect.Inset(frame_.GetInset(), frame_.GetInset());
    const std::int64_t contentHeight = Subtract(GetHeight(), GetInsets());
    // Edges are inclusive. With an inner rect from 10 to 29 and content 10 high, Center starts at
    // 19 - 4 = 15 and Bottom at 29 - 9 = 20. The maximum keeps content that is too tall from
    // starting above the frame.
    if (verticalPlacement == YVerticalObjectLayout::Center)
        inner.top =
            std::max(inner.top, Subtract((std::int64_t{inner.top} + inner.bottom) / 2, (contentHeight - 1) / 2));
    else if (verticalPlacement == YVerticalObjectLayout::Bottom)
        inner.top = std::max(inner.top, Subtract(inner.bottom, contentHeight - 1));
    PaintChildren(context, drawer, inner, contentInverted);
}
