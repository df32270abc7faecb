#pragma once

#include <cstdint>
#include <type_traits>

/// The state of the control being drawn, which the style's colours and pictures follow.
enum class YDrawState : std::uint8_t
{
    Disabled = 0,
    Enabled = 1, ///< the control and all its ancestors
    Focused = 2,
    Highlighted = 4, ///< under the mouse
    Clicked = 8,
};

/// Where YDrawer::BitBltAligned() puts a picture. It is centred along an axis without a flag.
/// Stretching comes before left and top, and those before right and bottom.
enum class YImageAlignment : std::uint8_t
{
    Center = 0,
    Left = 1,
    Right = 2,
    StretchAcross = 4,
    Top = 8,
    Bottom = 16,
    StretchDown = 32,
};

/// Where the lines of a text go in its rectangle. A block that is too tall always starts at the top.
enum class TextLayoutFlags : std::uint8_t
{
    TopLeft = 0,
    HCenter = 1,
    Right = 2,
    Justify = 3, ///< spreads wrapped lines to the full width; the others start at the left
    Bottom = 4,
    VCenter = 8,     ///< comes before Bottom
    SingleLine = 16, ///< no wrapping; ends at the first line feed
};

enum class YGradientDirection
{
    Vertical,   ///< from the top down
    Horizontal, ///< from left to right
};

template <class T>
concept DrawingFlags =
    std::is_same_v<T, YDrawState> || std::is_same_v<T, YImageAlignment> || std::is_same_v<T, TextLayoutFlags>;

template <DrawingFlags T>
constexpr T operator|(T a, T b) noexcept
{
    return static_cast<T>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

/// Whether every bit of `wanted` is set.
template <DrawingFlags T>
constexpr bool HasFlags(T flags, T wanted) noexcept
{
    return (flags | wanted) == flags;
}

/// `flags` with the bits of `changed` set or cleared.
template <DrawingFlags T>
constexpr T WithFlags(T flags, T changed, bool isSet) noexcept
{
    const auto others = static_cast<T>(static_cast<std::uint8_t>(flags) & ~static_cast<std::uint8_t>(changed));
    return isSet ? others | changed : others;
}
