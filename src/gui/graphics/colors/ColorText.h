#pragma once

#include "gui/graphics/colors/YColor.h"

class YString;

/// Eight upper-case hexadecimal digits, RRGGBBAA.
YString ColorToHexText(YColor color);

/// Reads RRGGBBAA from a text of exactly eight characters and an opaque RRGGBB from any other.
/// Reading stops at the first character that is no hexadecimal digit, so it never fails.
YColor ColorFromHexText(const YString& text);
