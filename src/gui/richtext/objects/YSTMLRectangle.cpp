#include "gui/richtext/objects/YSTMLRectangle.h"

#include "gui/graphics/drawers/YDrawer.h"
#include "gui/richtext/markup/YSTMLAttributes.h"

void YSTMLRectangle::LoadAttributes(const YSTMLAttributes& attributes)
{
    YSTMLObject::LoadAttributes(attributes);
    attributes.Read("color", fillColor_);
    attributes.Read("bordercolor", borderColor_);
}

void YSTMLRectangle::PaintObject(const YSTMLContext&, YDrawer& drawer, const YRect& rect, bool) const
{
    const bool hasBorder = borderColor_.alpha != 0;
    if (hasBorder)
        drawer.Rectangle(rect, borderColor_);
    if (fillColor_.alpha != 0)
        drawer.FillRectangle(hasBorder ? rect.Inset(1, 1) : rect, fillColor_);
}
