#pragma once

#include "gui/graphics/geometry/YPoint.h"
#include "gui/graphics/geometry/YSize.h"

/// A rectangle of pixels, inclusive on all four edges: {2, 3, 4, 3} holds three pixels.
/// The default one is empty. Its arithmetic saturates instead of overflowing.
struct YRect
{
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    static constexpr YRect FromSize(YPoint topLeft, YSize size) noexcept
    {
        return {topLeft.x, topLeft.y, SaturateCoordinate(std::int64_t{topLeft.x} + size.width - 1),
                SaturateCoordinate(std::int64_t{topLeft.y} + size.height - 1)};
    }

    static constexpr YRect FromSize(YSize size) noexcept { return FromSize({}, size); }

    /// Zero or negative when the edges have crossed.
    constexpr int GetWidth() const noexcept { return SaturateCoordinate(std::int64_t{right} - left + 1); }
    constexpr int GetHeight() const noexcept { return SaturateCoordinate(std::int64_t{bottom} - top + 1); }
    constexpr YSize GetSize() const noexcept { return {GetWidth(), GetHeight()}; }
    constexpr YPoint GetTopLeft() const noexcept { return {left, top}; }
    constexpr YPoint GetBottomRight() const noexcept { return {right, bottom}; }
    constexpr bool IsEmpty() const noexcept { return right < left || bottom < top; }

    constexpr bool Contains(YPoint point) const noexcept
    {
        return left <= point.x && point.x <= right && top <= point.y && point.y <= bottom;
    }

    constexpr bool Contains(const YRect& other) const noexcept
    {
        return left <= other.left && top <= other.top && other.right <= right && other.bottom <= bottom;
    }

    constexpr bool Intersects(const YRect& other) const noexcept { return !Intersected(other).IsEmpty(); }

    /// The pixels in both. Its edges cross when there are none.
    [[nodiscard]] constexpr YRect Intersected(const YRect& other) const noexcept
    {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }

    /// The smallest rectangle around both. An empty one adds nothing.
    [[nodiscard]] constexpr YRect United(const YRect& other) const noexcept
    {
        if (IsEmpty())
            return other;
        if (other.IsEmpty())
            return *this;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    [[nodiscard]] constexpr YRect Translated(YPoint offset) const noexcept
    {
        return FromCorners(GetTopLeft() + offset, GetBottomRight() + offset);
    }

    /// Moves the left and right edges inwards by x and the top and bottom edges by y; outwards when negative.
    [[nodiscard]] constexpr YRect Inset(int x, int y) const noexcept
    {
        return FromCorners(GetTopLeft() + YPoint{x, y}, GetBottomRight() - YPoint{x, y});
    }

    static constexpr YRect FromCorners(YPoint topLeft, YPoint bottomRight) noexcept
    {
        return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    }

    friend constexpr bool operator==(const YRect&, const YRect&) = default;
};
