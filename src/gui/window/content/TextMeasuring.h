#pragma once

#include "gui/graphics/fonts/TextLayout.h"

/// The size of a text that is laid out in a width and may be of any height.
YSize MeasureTextInWidth(const YFont& font, const YString& text, int width, TextLayoutFlags flags);

/// The width of the widest word; of the whole line for a single-line text.
int MinimalTextWidth(const YFont& font, const YString& text, TextLayoutFlags flags);

/// The least width at which a text is no higher than `maxHeight`; its unwrapped width if there is none.
int TextWidthForHeight(const YFont& font, const YString& text, int maxHeight, TextLayoutFlags flags);
