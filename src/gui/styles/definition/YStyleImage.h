#pragma once

#include "gui/graphics/bitmaps/YBitmapFill.h"
#include "gui/styles/definition/YStyleSource.h"

/// How a picture is cut, stretched and tinted. An element hands these down to its states, and a state to its pictures.
struct YStyleImageGeometry
{
    /// Takes the attributes that the element has. Throws YException for an unknown fill.
    void LoadGeometry(const YXMLItem& element);

    /// The main colours with the alpha at which each applies; those of strength 0 are left out.
    std::vector<YColor> GetTints(const YMainColors& mainColors) const;

    YSize minimalSize; ///< of the rectangles for which the picture is chosen
    YSize corner;      ///< drawn unscaled
    YBitmapFill horizontalFill = YBitmapFill::Stretch;
    YBitmapFill verticalFill = YBitmapFill::Stretch;
    YBitmapFill centerFill = YBitmapFill::Stretch;
    std::array<std::uint8_t, std::tuple_size_v<YMainColors>> tintStrengths{};
    bool colorizeWithSaturation = true; ///< otherwise a tint changes only the hue
};

/// One <image> of a style, adjusted and tinted.
struct YStyleImage : YStyleImageGeometry
{
    /// Throws YException.
    YStyleImage(const YXMLItem& element, const YStyleSource& source, const YStyleImageGeometry& inherited);

    YBitmap bitmap;
};
