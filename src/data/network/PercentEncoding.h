#pragma once

#include "core/text/YString.h"

/// A form or query value: every byte of its UTF-8 form but letters and digits becomes "%XX".
inline YString PercentEncodeValue(const YString& value)
{
    return YString::FromNarrow(value.ToUtf8()).URLEncode();
}

/// A path: only spaces, control characters and the UTF-8 bytes of other than ASCII characters are escaped.
inline YString PercentEncodePath(const YString& path)
{
    return YString::FromNarrow(path.ToUtf8()).EscapeURLPath();
}
