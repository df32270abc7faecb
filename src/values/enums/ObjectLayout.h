#pragma once

#include "values/enums/EnumNames.h"

/// Where an object stands across its area.
enum class YHorizontalObjectLayout : std::int32_t
{
    Left,
    Center,
    Right,
};

template <>
inline constexpr auto kEnumNames<YHorizontalObjectLayout> = EnumNames("Left", "Center", "Right");

/// Where an object stands down its area.
enum class YVerticalObjectLayout : std::int32_t
{
    Top,
    Center,
    Bottom,
};

template <>
inline constexpr auto kEnumNames<YVerticalObjectLayout> = EnumNames("Top", "Center", "Bottom");
