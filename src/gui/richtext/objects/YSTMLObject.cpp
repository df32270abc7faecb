#include "gui/richtext/objects/YSTMLObject.h"

#include "gui/richtext/markup/YSTMLAttributes.h"

namespace
{
/// Where a length starts between two inclusive edges.
int Place(int first, int last, int length, bool atStart, bool centered)
{
    const std::int64_t lastStart = std::int64_t{last} - length + 1;
    if (atStart || lastStart <= first)
        return first;
    return SaturateCoordinate(centered ? (first + lastStart - 1) / 2 : lastStart);
}
} // namespace

void YSTMLObject::LoadAttributes(const YSTMLAttributes& attributes)
{
    attributes.Read("width", wantedWidth_);
    attributes.Read("height", wantedHeight_);
    attributes.Read("align", horizontalPlacement_);
    attributes.Read("valign", verticalPlacement_);
}

int YSTMLObject::ComputeLayout(const YSTMLContext& context, YSize)
{
    const int natural = GetNaturalSize(context).height;
    return wantedHeight_.IsPercent() ? natural : std::max(natural, wantedHeight_.GetHeight(context.style));
}

void YSTMLObject::Paint(const YSTMLContext& context, YDrawer& drawer, const YRect& rect, bool inverted) const
{
    const YSize room = rect.GetSize();
    const int wantedWidth = wantedWidth_.IsPercent() ? stml::PercentOf(wantedWidth_.value, room.width)
                                                     : std::min(room.width, wantedWidth_.GetWidth(drawer));
    const int wantedHeight = wantedHeight_.IsPercent() ? stml::PercentOf(wantedHeight_.value, room.height)
                                                       : std::min(room.height, wantedHeight_.GetHeight(drawer));
    const YSize natural = GetNaturalSize(context);
    const YSize size{std::max(wantedWidth, natural.width), std::max(wantedHeight, natural.height)};

    const int left = Place(rect.left, rect.right, size.width, horizontalPlacement_ == YHorizontalObjectLayout::Left,
                           horizontalPlacement_ == YHorizontalObjectLayout::Center);
    const int top = Place(rect.top, rect.bottom, size.height, verticalPlacement_ == YVerticalObjectLayout::Top,
                          verticalPlacement_ == YVerticalObjectLayout::Center);

    const YRect placed = YRect::FromSize({left, top}, size).Intersected(rect);
    if (!placed.IsEmpty())
        PaintObject(context, drawer, placed, inverted);
}
