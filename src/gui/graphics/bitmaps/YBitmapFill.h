#pragma once

#include "gui/graphics/geometry/YRect.h"
#include "values/enums/EnumNames.h"

/// How a picture fills an area of another size.
enum class YBitmapFill : std::uint8_t
{
    Stretch,  ///< scaled in both directions
    HPattern, ///< repeated across, scaled down the height
    VPattern, ///< repeated down, scaled across the width
    Pattern,  ///< repeated in both directions
};

template <>
inline constexpr auto kEnumNames<YBitmapFill> = EnumNames("Stretch", "HPattern", "VPattern", "Pattern");

constexpr bool RepeatsAcross(YBitmapFill fill) noexcept
{
    return fill == YBitmapFill::HPattern || fill == YBitmapFill::Pattern;
}

constexpr bool RepeatsDown(YBitmapFill fill) noexcept
{
    return fill == YBitmapFill::VPattern || fill == YBitmapFill::Pattern;
}

/// The fill of that name, in either case; Stretch for the empty text. Throws YException for other texts.
YBitmapFill BitmapFillFromText(const YString& text);

/// Cuts `area` into the copies of `source` that fill it, in rows from its top-left corner, and calls
/// draw(tile, sourcePart) for those that touch `visible`. Tiles at the right and bottom show the top-left of the
/// source.
template <class Draw>
void ForEachTile(const YRect& area, const YRect& source, YBitmapFill fill, const YRect& visible, Draw&& draw)
{
    const YRect needed = area.Intersected(visible);
    if (needed.IsEmpty() || source.IsEmpty())
        return;

    const bool repeatsAcross = RepeatsAcross(fill);
    const bool repeatsDown = RepeatsDown(fill);
    const auto length = [](std::int64_t first, std::int64_t last) { return last - first + 1; };
    const std::int64_t width = repeatsAcross ? length(source.left, source.right) : length(area.left, area.right);
    const std::int64_t height = repeatsDown ? length(source.top, source.bottom) : length(area.top, area.bottom);
    const std::int64_t firstX = needed.left - (std::int64_t{needed.left} - area.left) % width;
    const std::int64_t firstY = needed.top - (std::int64_t{needed.top} - area.top) % height;

    for (std::int64_t y = firstY; y <= needed.bottom; y += height)
    {
        for (std::int64_t x = firstX; x <= needed.right; x += width)
        {
            const YRect tile =
                area.Intersected({static_cast<int>(x), static_cast<int>(y), SaturateCoordinate(x + width - 1),
                                  SaturateCoordinate(y + height - 1)});
            YRect part = source;
            if (repeatsAcross)
                part.right = SaturateCoordinate(source.left + (tile.right - x));
            if (repeatsDown)
                part.bottom = SaturateCoordinate(source.top + (tile.bottom - y));
            draw(tile, part);
        }
    }
}
