#pragma once

#include "core/object/FlagSet.h"

class YString;

/// Where something stands in its area. It is centred along an axis without a flag; left and top come first.
enum class YAlignment : std::uint8_t
{
    Center = 0,
    Left = 1,
    Right = 2,
    Top = 4,
    Bottom = 8,
};

template <>
inline constexpr bool kIsFlagSet<YAlignment> = true;

/// Reads "left,top", "center,bottom" and the like. Throws YException for any other text.
YAlignment AlignmentFromText(const YString& text);
