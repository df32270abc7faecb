#pragma once

#include "core/win32/WideText.h"
#include "data/files/FileNames.h"

#include <algorithm>

/// A path as Win32 takes it. There "C:" alone would mean the drive's current folder instead of its root.
inline std::wstring ToSystemPath(const YString& path)
{
    std::wstring converted = ToSystemText(IsBareDrive(path) ? path + u'/' : path);
    std::ranges::replace(converted, L'/', L'\\');
    return converted;
}
