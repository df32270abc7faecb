#pragma once

#include "core/text/YString.h"
#include "gui/richtext/objects/YSTMLImage.h"

#include <optional>

/// How a stretch of text looks.
struct YSTMLRunStyle
{
    std::optional<YStdFont> font;   ///< none: the document's default
    std::optional<YStdColor> color; ///< likewise
    std::uint8_t alpha = 255;
    bool inverse = false; ///< each character stands in a box of the text colour
};

/// A stretch of a paragraph in one style, or a picture that flows in the line like a character.
struct YSTMLRun
{
    YSTMLRunStyle style;
    YString text; ///< one space for a picture
    std::optional<YSTMLImage> object;
};
