#pragma once

#include "core/text/YString.h"

/// The translation of a user-visible text; the text itself when no installed table has one.
[[nodiscard]] YString TranslateText(const YString& text, const YString& context = {});
