#pragma once

#include "core/text/YString.h"

#include <string>
#include <string_view>

/// The six entities of the dialect: amp, lt, gt, apos, quot and #10.
namespace markup
{

/// Appends the text with those six characters written as entities.
void AppendEscaped(std::u16string& output, const YString& text);

/// Replaces entities in one pass. Their names ignore case and accents, and whatever follows the name is taken for
/// the semicolon. Any other ampersand stays.
YString DecodeEntities(std::u16string_view text);

} // namespace markup
