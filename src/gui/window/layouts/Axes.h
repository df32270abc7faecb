#pragma once

#include "gui/window/layouts/YLayout.h"

/// Lets a layout state its rule once for rows and columns.
namespace axes
{

constexpr YDirection Other(YDirection direction) noexcept
{
    return direction == YDirection::Across ? YDirection::Down : YDirection::Across;
}

constexpr int& Along(YDirection direction, YSize& size) noexcept
{
    return direction == YDirection::Across ? size.width : size.height;
}

constexpr int Along(YDirection direction, const YSize& size) noexcept
{
    return direction == YDirection::Across ? size.width : size.height;
}

constexpr int Along(YDirection direction, YPoint point) noexcept
{
    return direction == YDirection::Across ? point.x : point.y;
}

/// The left or top edge.
constexpr int& Start(YDirection direction, YRect& rect) noexcept
{
    return direction == YDirection::Across ? rect.left : rect.top;
}

/// The right or bottom edge.
constexpr int& End(YDirection direction, YRect& rect) noexcept
{
    return direction == YDirection::Across ? rect.right : rect.bottom;
}

/// length * numerator / denominator, truncated; 0 where negative ratios have cancelled out.
constexpr int Scale(int length, int numerator, int denominator) noexcept
{
    return denominator == 0 ? 0 : SaturateCoordinate(std::int64_t{length} * numerator / denominator);
}

/// Hands a length out in proportion to ratios. Both shrink with every share, so the last taker gets the remainder.
struct Shares
{
    constexpr int Take(int ratio, int atLeast = std::numeric_limits<int>::min()) noexcept
    {
        const int share = std::max(Scale(length, ratio, ratioSum), atLeast);
        length -= share;
        ratioSum -= ratio;
        return share;
    }

    int length = 0;
    int ratioSum = 0;
};

/// Moves a block's thickness from the free area to the used one. Returns by how much the block sticks out beyond it.
constexpr int Dock(YLayoutExtent& extent, YDirection direction, int thickness) noexcept
{
    int& free = Along(direction, extent.free);
    const int excess = thickness - free;
    Along(direction, extent.used) += thickness;
    free = std::max(0, -excess);
    return excess;
}

constexpr void RequireFree(YLayoutExtent& extent, YDirection direction, int length) noexcept
{
    Along(direction, extent.free) = std::max(Along(direction, extent.free), length);
}

constexpr void ClearTrails(YLayoutExtent& extent) noexcept
{
    extent.trailLeft = extent.trailTop = extent.trailRight = extent.trailBottom = 0;
}

/// The directions in which a child is given spare room and can use it.
YStretch GetUsableStretch(const YControl& child);

/// Those of `directions` that are among `allowed`.
constexpr YStretch Only(YStretch allowed, YStretch directions) noexcept
{
    return static_cast<YStretch>(static_cast<unsigned>(allowed) & static_cast<unsigned>(directions));
}

} // namespace axes
