#include "gui/richtext/objects/YSTMLIndicator.h"

#include "core/math/Rounding.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/richtext/items/Colors.h"
#include "gui/richtext/markup/YSTMLAttributes.h"

void YSTMLIndicator::LoadAttributes(const YSTMLAttributes& attributes)
{
    YSTMLObject::LoadAttributes(attributes);
    attributes.Read("color", barColor_);
    attributes.Read("bordercolor", borderColor_);
    attributes.Read("value", value_);
    attributes.Read("min", minimum_);
    attributes.Read("max", maximum_);
    attributes.Read("middle", middle_);
}

int YSTMLIndicator::ToColumn(double point, const YRect& rect) const noexcept
{
    return stml::Add(rect.left, TruncateToInt((point - minimum_) * (rect.GetWidth() - 1) / (maximum_ - minimum_)));
}

void YSTMLIndicator::PaintObject(const YSTMLContext&, YDrawer& drawer, const YRect& rect, bool) const
{
    const bool hasScale = maximum_ != minimum_;
    const int middle = hasScale ? ToColumn(middle_, rect) : 0;
    const YRect inner = rect.Inset(1, 1);

    if (hasScale && barColor_.alpha != 0)
    {
        const int value = ToColumn(std::max(minimum_, std::min(value_, maximum_)), rect);
        stml::FillGlassy(drawer, {std::min(value, middle), inner.top, std::max(value, middle), inner.bottom},
                         barColor_);
    }

    if (borderColor_.alpha != 0 && !inner.IsEmpty())
    {
        drawer.Rectangle(inner, borderColor_);
        if (hasScale)
            drawer.FillRectangle(YRect{middle, inner.top, middle, inner.bottom}.Inset(-1, 1), borderColor_);
    }
}
