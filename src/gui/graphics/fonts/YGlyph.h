#pragma once

#include "gui/graphics/bitmaps/YAlphaMask.h"

/// One rendered character. All of it is zero for a character that could not be rendered.
struct YGlyph
{
    YPoint advance;      ///< how far the pen moves, without the font's character spacing
    YPoint offset;       ///< from the pen, which is at the top of the line, to the top-left corner of the coverage
    YAlphaMask coverage; ///< empty for a blank
};
