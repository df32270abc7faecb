#include "gui/richtext/objects/YSTMLImage.h"

#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/richtext/YSTML.h"
#include "gui/richtext/markup/YSTMLAttributes.h"

namespace
{
/// The first four characters, the first of them in the lowest byte.
std::uint32_t PackId(const YString& text)
{
    std::uint32_t id = 0;
    for (int i = sizeof id - 1; i >= 0; --i)
        id = id << 8 | static_cast<std::uint8_t>(text[i]);
    return id;
}
} // namespace

void YSTMLImage::LoadAttributes(const YSTMLAttributes& attributes)
{
    YSTMLObject::LoadAttributes(attributes);
    if (const YString* number = attributes.Find("number"))
        source_ = static_cast<std::uint32_t>(YString::ParseInt(*number));
    else if (const YString* id = attributes.Find("id"))
        source_ = PackId(*id);
    else if (const YString* icon = attributes.Find("icon"))
        source_ = ParseEnumName<YStdIcon>(*icon);
    else if (const YString* bitmap = attributes.Find("bitmap"))
        source_ = ParseEnumName<YStdBitmap>(*bitmap);
}

const YBitmap* YSTMLImage::FindPicture(const YSTMLContext& context) const
{
    if (const auto* icon = std::get_if<YStdIcon>(&source_))
        return &context.style.GetStdIcon(*icon);
    if (const auto* bitmap = std::get_if<YStdBitmap>(&source_))
        return &context.style.GetStdBitmap(*bitmap);
    return context.document.FindImage(std::get<std::uint32_t>(source_), context.style);
}

YSize YSTMLImage::GetNaturalSize(const YSTMLContext& context) const
{
    const YBitmap* picture = FindPicture(context);
    return picture ? picture->GetSize() : YSize{};
}

void YSTMLImage::PaintObject(const YSTMLContext& context, YDrawer& drawer, const YRect& rect, bool) const
{
    if (const YBitmap* picture = FindPicture(context))
        drawer.StretchBlt(rect, *picture, picture->GetRect(), static_cast<std::uint8_t>(drawer.GetStateMetric()));
}
