#pragma once

#include "gui/richtext/items/YSTMLCursor.h"

/// One line of a paragraph. Measuring and painting both break lines through it.
struct YSTMLLineState
{
    enum class End
    {
        Text,
        LineFeed,
        Wrap, ///< the next character did not fit
    };

    /// Takes what fits into the width, up to its last break if that is not the rest of the text. Only a line without
    /// any break is cut inside a word.
    static YSTMLLineState Build(YSTMLCursor start, int maxWidth);

    YSTMLCursor next; ///< where the following line starts
    End end = End::Text;
    int consumed = 0; ///< characters; 0 when not even the first one fits
    int visible = 0;  ///< likewise, without the break that ends the line
    int spaces = 0;   ///< visible ones
    int width = 0;
    int height = 0;
    int ascent = 0;
};
