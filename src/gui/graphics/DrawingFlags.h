#pragma once

#include "core/object/FlagSet.h"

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

template <>
inline constexpr bool kIsFlagSet<YDrawState> = true;
template <>
inline constexpr bool kIsFlagSet<YImageAlignment> = true;
template <>
inline constexpr bool kIsFlagSet<TextLayoutFlags> = true;
