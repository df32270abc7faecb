#include "gui/richtext/objects/YSTMLLine.h"

#include "gui/graphics/drawers/YDrawer.h"
#include "gui/richtext/markup/YSTMLAttributes.h"

void YSTMLLine::LoadAttributes(const YSTMLAttributes& attributes)
{
    YSTMLObject::LoadAttributes(attributes);
    attributes.Read("size", thickness_);
    attributes.Read("color", color_);
    attributes.Read("alpha", alpha_);
    attributes.Read("hspace", marginX_);
    attributes.Read("vspace", marginY_);
}

YSize YSTMLLine::GetNaturalSize(const YSTMLContext&) const
{
    return {stml::Add(1, std::int64_t{2} * marginX_), stml::Add(thickness_, std::int64_t{2} * marginY_)};
}

void YSTMLLine::PaintObject(const YSTMLContext&, YDrawer& drawer, const YRect& rect, bool inverted) const
{
    const YColor color = drawer.GetStdColor(color_).WithScaledAlpha(alpha_);
    if (color.alpha == 0)
        return;

    YRect line = rect.Inset(marginX_, 0);
    // The bottom is inside the rectangle: as many rows above the line as below it.
    line.top = SaturateCoordinate((std::int64_t{rect.top} + rect.bottom + 1 - thickness_) / 2);
    line.bottom = stml::Add(line.top, std::int64_t{thickness_} - 1);
    drawer.FillRectangle(line, inverted ? color.Inverted() : color);
}
