#pragma once

#include "core/text/YString.h"

#include <functional>

// Help texts can come from presets, and their page opens in a browser: only known tags without attributes get through.
// The results are ASCII, whatever encoding the page declares.

/// Gives the HTML that stands for one <img icon=...> tag.
using IconWriter = std::function<YString()>;

/// Rewrites the help vocabulary, and escapes any other tag. Without `writeIcon` an icon becomes the word "the".
YString ConvertSTMLToHTML(const YString& markup, const IconWriter& writeIcon = {});

/// For a text that is no markup.
YString EscapeHTML(const YString& text);

/// The text of the first <name> element, or the empty text.
YString FindDisplayName(const YString& markup);
