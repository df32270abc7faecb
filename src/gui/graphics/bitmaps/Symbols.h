#pragma once

#include "gui/graphics/bitmaps/YAlphaMask.h"
#include "values/enums/EnumNames.h"

/// Small pictures that belong to controls rather than to a style, and are painted in one of the style's colours.
enum class YSymbol
{
    Keyboard,      ///< 19 x 11
    Return,        ///< 24 x 12
    Backspace,     ///< 20 x 5
    ShapeMode,     ///< 11 x 50, a wave running down
    HarmonicsMode, ///< 11 x 50, a column of bars
};

template <>
inline constexpr auto kEnumNames<YSymbol> = EnumNames("keyboard", "return", "backspace", "shapemode", "harmonicsmode");

/// Reads the built-in mask; it is drawn in resources/symbols.
YAlphaMask LoadSymbol(YSymbol symbol);
