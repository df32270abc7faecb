#pragma once

#include "values/enums/EnumNames.h"

/// How a drawing operation combines its colour, or the pixels of its source, with the destination.
/// Only Copy and Overlay change the destination's alpha. Values outside the list draw nothing.
enum class YColorOp : std::int32_t
{
    None,              ///< draws nothing
    Alphablend,        ///< mixes the colour over the pixel
    Modulate,          ///< multiplies the pixel by the colour
    Copy,              ///< replaces the pixel, alpha included
    Overlay,           ///< like Alphablend, but builds up alpha; a transparent pixel takes the colour outright
    Color,             ///< gives the pixel the colour's hue
    Invert,            ///< inverts the pixel; only the colour's alpha counts
    Add,               ///< adds, stopping at 255
    Subtract,          ///< subtracts, stopping at 0
    Lighten,           ///< raises the pixel's value by the colour's, keeping hue and saturation
    Darken,            ///< lowers the pixel's value the more, the darker the colour is
    Difference,        ///< the colour minus the pixel, stopping at 0
    IncContrast,       ///< spreads the pixel away from mid grey: 17-fold for black, not at all for white
    DecContrast,       ///< pulls the pixel to mid grey: fully for black, not at all for white
    LightenByContrast, ///< colour dodge
    DarkenByContrast,  ///< colour burn
    AddAndOverflow,    ///< adds modulo 256, whatever the alpha and the coverage
};

template <>
inline constexpr auto kEnumNames<YColorOp> = EnumNames("None", "Alphablend", "Modulate", "Copy", "Overlay", "Color",
                                                       "Invert", "Add", "Subtract", "Lighten", "Darken", "Difference",
                                                       "IncContrast", "DecContrast", "LightenByContrast",
                                                       "DarkenByContrast", "AddAndOverflow");

/// The operation of that name, in either case; Alphablend for the empty text. Throws YException for other texts.
YColorOp ColorOpFromText(const YString& text);
