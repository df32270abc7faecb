/*
 * Gives the graphics tests their common ground: a matcher for the exact text of a YException, the
 * embedded font at a chosen size, and a bitmap to draw on and read back.
 */
#pragma once

#include "core/object/YException.h"
#include "gui/graphics/bitmaps/YAlphaMask.h"
#include "gui/graphics/colors/ColorText.h"
#include "gui/graphics/drawers/YDrawerToYBitmap.h"
#include "gui/graphics/fonts/YFont.h"
#include "support/gui/graphics/Pictures.h"

#include <gmock/gmock.h>

inline auto ThrowsText(const std::string& text)
{
    return testing::ThrowsMessage<YException>(testing::StrEq(text));
}

inline YFont EmbeddedFont(double size)
{
    YFont font;
    font.LoadEmbedded();
    font.SetSize(size);
    return font;
}

/// A plain-memory bitmap with its drawer.
struct Canvas
{
    explicit Canvas(YSize size, YColor background = {}) : bitmap(SolidPicture(size, background)) {}

    YColor At(int x, int y) const { return bitmap.GetColorAt(x, y); }

    // Stays ahead of drawer, which is built from it: members are initialised in order of
    // declaration.
    YBitmap bitmap;
    YDrawerToYBitmap drawer{bitmap};
};
