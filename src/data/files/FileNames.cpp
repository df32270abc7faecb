/*
 * Splits and rebuilds paths purely as text, with the last separator and the last dot behind it as
 * the two cutting points.
 */
#include "data/files/FileNames.h"

namespace
{
bool IsSeparator(char16_t character)
{
    return character == u'/' || character == u'\\';
}

/// The index of the last dot of the file name, or the length of the path.
int FindExtensionDot(const YString& path)
{
    const int dot = path.ReverseFind(u'.');
    // A dot in a folder name does not count: in "dir.x\file" the dot at 3 lies before the
    // separator at 5, so the length 10 is returned.
    return dot > FindLastSeparator(path) ? dot : path.GetLength();
}
} // namespace

int FindLastSeparator(const YString& path) noexcept
{
    const int backslash = path.ReverseFind(u'\\');
    return backslash >= 0 ? backslash : path.ReverseFind(u'/');
}

YString DisplayPath(YString path)
{
    path.ReplaceChar(u'/', "\\");
    return path;
}

bool IsBareDrive(const YString& path) noexcept
{
    return path.GetLength() == 2 && path[1] == u':';
}

bool IsNetworkPath(const YString& path) noexcept
{
    return IsSeparator(path[0]) && IsSeparator(path[1]);
}

YString GetFileName(const YString& path)
{
    // Without a separator the index is -1, so the whole path is taken.
    return path.Mid(FindLastSeparator(path) + 1);
}

YString GetFileNameWithoutExtension(const YString& path)
{
    return GetFileName(path.Left(FindExtensionDot(path)));
}

YString GetFileExtension(const YString& path)
{
    return path.Mid(FindExtensionDot(path) + 1);
}

YString RemoveFileExtension(const YString& path)
{
    // A name that ends in a dot has an empty extension and keeps its dot.
    return GetFileExtension(path).IsEmpty() ? path : path.Left(FindExtensionDot(path));
}

YString ReplaceFileExtension(const YString& path, const YString& extension)
{
    // Both "a.txt" and "a" become "a.bak" with the extension "bak".
    return path.Left(FindExtensionDot(path)) + u'.' + extension;
}
