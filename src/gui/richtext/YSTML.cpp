#include "gui/richtext/YSTML.h"

#include "core/object/YException.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/richtext/markup/YSTMLReader.h"

#include <numeric>

void YSTML::SetText(const YString& markup)
{
    try
    {
        YSTMLReader(*this, singleLine_).Parse(markup);
    }
    catch (const YException&)
    {
        // Texts hold names that users typed. What stands before the broken tag is still worth showing.
    }
}

void YSTML::RegisterImage(std::uint32_t id, Picture picture)
{
    if (images_.size() == kMaxImages)
        ThrowError("Too many images in a rich text.");
    images_.emplace_back(id, picture);
}

const YBitmap* YSTML::FindImage(std::uint32_t id, const YDrawer& drawer) const
{
    const auto found = std::ranges::find(images_, id, &std::pair<std::uint32_t, Picture>::first);
    if (found == images_.end())
        return nullptr;
    if (const auto* icon = std::get_if<YStdIcon>(&found->second))
        return &drawer.GetStdIcon(*icon);
    if (const auto* bitmap = std::get_if<YStdBitmap>(&found->second))
        return &drawer.GetStdBitmap(*bitmap);
    return std::get<const YBitmap*>(found->second);
}

YSize YSTML::Measure(const YDrawer& drawer, int width, YStdFont font) const
{
    return Measure({*this, drawer, font}, width);
}

int YSTML::GetWidthForHeight(const YDrawer& drawer, int maxHeight, YStdFont font) const
{
    const YSTMLContext context{*this, drawer, font};
    int tooNarrow = GetMinimalWidth(context);
    int wideEnough = Measure(context, stml::kUnlimited).width;
    while (std::int64_t{wideEnough} - tooNarrow > 1)
    {
        const int middle = std::midpoint(tooNarrow, wideEnough);
        (Measure(context, middle).height <= maxHeight ? wideEnough : tooNarrow) = middle;
    }
    return wideEnough;
}

int YSTML::GetMinimalWidth(const YDrawer& drawer, YStdFont font) const
{
    return GetMinimalWidth({*this, drawer, font});
}

int YSTML::GetMinimalHeight(const YDrawer& drawer, YStdFont font) const
{
    return GetMinimalHeight({*this, drawer, font});
}

void YSTML::Paint(YDrawer& drawer, const YRect& rect, bool inverted, YStdFont font, YColor color)
{
    const YSTMLContext context{*this, drawer, font, color.alpha != 0 ? color : drawer.GetStdColor(YStdColor::Text)};
    Layout(context, rect.GetSize());
    Paint(context, drawer, rect, inverted);
}
