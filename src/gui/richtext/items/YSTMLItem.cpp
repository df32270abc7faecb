#include "gui/richtext/items/YSTMLItem.h"

#include "gui/graphics/drawers/YDrawer.h"
#include "gui/richtext/items/Colors.h"
#include "gui/richtext/markup/YSTMLAttributes.h"

void YSTMLFrame::LoadAttributes(const YSTMLAttributes& attributes)
{
    attributes.ReadLength("padding", padding);
    attributes.ReadLength("border", border);
    attributes.ReadHexadecimal("borderalpha", borderAlpha);
}

void YSTMLItem::LoadBackground(const YSTMLAttributes& attributes)
{
    attributes.Read("invert", invert_);
    attributes.ReadHexadecimal("fillalpha", fillAlpha_);
    attributes.Read("fill", fill_);
}

bool YSTMLItem::PaintBackground(YDrawer& drawer, YRect rect, bool inverted, const YSTMLFrame& frame) const
{
    const YColor contrast = stml::GetContrastColor(drawer, inverted);
    if (invert_)
    {
        stml::FillGlassy(drawer, rect, contrast);
        return !inverted;
    }

    for (int ring = 0; ring < frame.border && !rect.IsEmpty(); ++ring)
    {
        drawer.Rectangle(rect, contrast.WithScaledAlpha(frame.borderAlpha));
        rect = rect.Inset(1, 1);
    }

    if (fillAlpha_ != 0)
    {
        stml::FillGlassy(drawer, rect, contrast.WithScaledAlpha(fillAlpha_));
        return inverted;
    }
    if (fill_.alpha != 0)
    {
        stml::FillGlassy(drawer, rect, inverted ? InvertColorValue(fill_) : fill_);
        return false;
    }
    return inverted;
}
