#include "gui/lists/directory/DirectoryIcons.h"

#include "core/object/YException.h"
#include "data/files/YFile.h"
#include "data/files/YStdFileStream.h"
#include "data/xml/YXMLItem.h"
#include "gui/graphics/bitmaps/ShellIcon.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "values/enums/EnumNames.h"

namespace
{
constexpr int kLargestSmallIcon = 24;
const YString kIconFileName = ".directoryicon";
const YString kSettingsFileName = ".dirsettings";

bool IsDriveName(const YString& path)
{
    return path.GetLength() == 2 && path[1] == u':';
}

bool IsFolder(const YString& path)
{
    return path.IsEmpty() || IsDriveName(path) || YFile::DirectoryExists(path);
}

bool ReadNearestIcon(const YString& folder, YBitmap& bitmap)
{
    for (YString current = folder; !current.IsEmpty(); current = YFile::ExtractPath(current))
    {
        const YString candidate = YFile::CombinePath(current, kIconFileName);
        if (!YFile::Exists(candidate))
            continue;
        try
        {
            YStdFileStream stream(candidate, YFileMode::Read);
            bitmap.ReadPNG(stream);
            return true;
        }
        catch (const YException&)
        {
            // Not a picture: the one further up stands in for it.
        }
    }
    return false;
}

/// The desktop takes the system's separators, and a folder with one at its end.
YString ToShellPath(const YString& path)
{
    YString shellPath = IsFolder(path) ? path + u'/' : path;
    shellPath.Replace("/", "\\");
    return shellPath;
}
} // namespace

void LoadDirectoryIcon(const YString& path, YBitmap& bitmap, int size)
{
    if (IsFolder(path) && YFile::IsDirectory(path) && ReadNearestIcon(path, bitmap))
        return;
    LoadShellIcon(bitmap, ToShellPath(path), size <= kLargestSmallIcon);
}

std::optional<YStdFont> LoadDirectoryFont(const YString& folder)
{
    // The folder above the drives has no settings; its empty path must not name the working folder's.
    if (folder.IsEmpty() || !YFile::IsDirectory(folder))
        return std::nullopt;
    const YString path = YFile::CombinePath(folder, kSettingsFileName);
    if (!YFile::Exists(path))
        return std::nullopt;
    try
    {
        YXMLItem settings;
        settings.LoadFromFile(path);
        if (const YString* font = settings.FindAttribute("font"))
            return ParseEnumName<YStdFont>(*font);
    }
    catch (const YException&)
    {
        // Settings that cannot be read set nothing.
    }
    return std::nullopt;
}
