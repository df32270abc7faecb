#pragma once

#include "core/text/YString.h"

#include <string>
#include <string_view>

/// Text as Win32 takes it: `CreateFileW(ToSystemText(path).c_str(), ...)`.
inline std::wstring ToSystemText(const YString& text)
{
    const std::u16string units = text.ToWide();
    return {units.begin(), units.end()};
}

inline YString FromSystemText(std::wstring_view text)
{
    return YString(std::u16string(text.begin(), text.end()));
}
