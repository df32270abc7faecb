#include "gui/richtext/items/YSTMLContainer.h"

YSTMLContainer::YSTMLContainer(const YSTMLContainer& other) : YSTMLItem(other)
{
    for (const auto& child : other.children_)
        children_.push_back(child->Clone());
}

std::unique_ptr<YSTMLItem> YSTMLContainer::Clone() const
{
    return std::make_unique<YSTMLContainer>(*this);
}

int YSTMLContainer::ComputeLayout(const YSTMLContext& context, YSize room)
{
    int height = 0;
    for (const auto& child : children_)
        height = stml::Add(height, child->Layout(context, {room.width, stml::Subtract(room.height, height)}));
    return std::min(room.height, height);
}

YSize YSTMLContainer::Measure(const YSTMLContext& context, int width) const
{
    YSize total;
    for (const auto& child : children_)
    {
        const YSize size = child->Measure(context, width);
        total = {std::max(total.width, size.width), stml::Add(total.height, size.height)};
    }
    return total;
}

int YSTMLContainer::GetMinimalWidth(const YSTMLContext& context) const
{
    int width = 0;
    for (const auto& child : children_)
        width = std::max(width, child->GetMinimalWidth(context));
    return width;
}

int YSTMLContainer::GetMinimalHeight(const YSTMLContext& context) const
{
    int height = 0;
    for (const auto& child : children_)
        height = stml::Add(height, child->GetMinimalHeight(context));
    return height;
}

void YSTMLContainer::Paint(const YSTMLContext& context, YDrawer& drawer, const YRect& rect, bool inverted) const
{
    PaintChildren(context, drawer, rect, PaintBackground(drawer, rect, inverted));
}

void YSTMLContainer::PaintChildren(const YSTMLContext& context, YDrawer& drawer, const YRect& rect, bool inverted) const
{
    int top = rect.top;
    for (const auto& child : children_)
    {
        const int next = stml::Add(top, child->GetHeight());
        child->Paint(context, drawer, {rect.left, top, rect.right, stml::Subtract(next, 1)}, inverted);
        top = next;
    }
}

bool YSTMLContainer::IsMultiLine() const
{
    return std::ranges::any_of(children_, &YSTMLItem::IsMultiLine);
}
