#pragma once

#include "gui/graphics/colors/YColor.h"

#include <span>

/// A colour as hue, saturation and value. A full turn of the hue is 256: red is 0, green 85 and blue 170.
struct YHSV
{
    std::uint8_t hue = 0;
    std::uint8_t saturation = 0;
    std::uint8_t value = 0;

    friend constexpr bool operator==(YHSV, YHSV) = default;
};

/// Greys have hue 0 and saturation 0.
YHSV BGRToHSV(YColor color) noexcept;

YColor HSVToBGR(YHSV hsv, std::uint8_t alpha = 255) noexcept;

/// Sets red, green and blue from components in 0..1. A hue of 1 or more leaves the colour as it is.
void HSVFloatToBGR(YColor& color, float hue, float saturation, float value) noexcept;

/// Moves a colour towards the hue of the tint, as strongly as the tint's alpha says.
/// It keeps its saturation, value and alpha, so greys stay grey.
YColor Colorize(YColor color, YColor tint) noexcept;

/// Moves a colour towards the hue and the saturation of the tint. It keeps its value and alpha.
YColor ColorizeWithSaturation(YColor color, YColor tint) noexcept;

/// The same for every colour of a picture.
void ColorizeWithSaturation(std::span<YColor> colors, YColor tint) noexcept;
