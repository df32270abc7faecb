#include "data/files/YFile.h"

#include "core/diagnostics/SystemError.h"
#include "data/files/SystemFiles.h"
#include "data/files/YSystemPathScope.h"

#include <array>

namespace
{
using system_files::KnownFolder;

constexpr const char* kMakerFolder = "Quillfern";

/// In the order of YFile::SystemPath; the temporary folder is not among them.
constexpr std::array kKnownFolders = {
    KnownFolder::CommonAppData,
    KnownFolder::AppData,
    KnownFolder::Documents,
    KnownFolder::CommonDocuments,
    KnownFolder::Documents,
    KnownFolder::ProgramFiles,
    KnownFolder::CommonProgramFiles,
    KnownFolder::CommonStartMenu,
    KnownFolder::StartMenu,
    KnownFolder::CommonPrograms,
    KnownFolder::Programs,
    KnownFolder::CommonDesktop,
    KnownFolder::Desktop,
    KnownFolder::Windows,
    KnownFolder::Fonts,
};

YString Normalize(YString path)
{
    path.ReplaceChar(u'\\', "/");
    return path.EndsWith("/") ? path.Left(path.GetLength() - 1) : path;
}

bool StartsWithParent(const YString& relative)
{
    return relative == ".." || relative.StartsWith("../");
}

bool EndsWithParent(const YString& folder)
{
    return folder == "../" || folder.EndsWith("/../");
}
} // namespace

YString YFile::ExtractPath(const YString& path)
{
    return path.Left(std::max(FindLastSeparator(path), 0));
}

YString YFile::CombinePath(const YString& base, const YString& relative)
{
    if (base.IsEmpty() || relative.IsEmpty())
        return base + relative;

    YString folder = base.EndsWith("/") ? base : base + u'/';
    YString rest = relative.Mid(relative.StartsWith("/") ? 1 : 0);
    while (folder.GetLength() >= 2 && StartsWithParent(rest) && !EndsWithParent(folder))
    {
        rest.Remove(0, 3);
        folder = folder.Left(folder.ReverseFind(u'/', folder.GetLength() - 2) + 1);
    }
    return folder + rest;
}

YString YFile::SiblingPath(const YString& path, const YString& fileName)
{
    return CombinePath(ExtractPath(path), fileName);
}

YString YFile::MakeAbsolutePath(const YString& path)
{
    if (path.IsEmpty())
        return path;
    const bool isAbsolute = path[1] == u':' || IsNetworkPath(path);
    return Normalize(isAbsolute ? path : GetCurrentDirectory() + u'/' + path);
}

YString YFile::MakeRelativePath(const YString& target, const YString& base)
{
    if (target.EqualsNoCase(base))
        return {};

    const YStringList to = target.Split(u'/');
    const YStringList from = base.Split(u'/');
    const auto [toRest, fromRest] = std::ranges::mismatch(to, from, &YString::EqualsNoCase);
    if (toRest == to.begin())
        return target;

    YString way;
    for (auto folder = fromRest; folder != from.end(); ++folder)
        way = CombinePath(way, "..");
    for (auto folder = toRest; folder != to.end(); ++folder)
        way = CombinePath(way, *folder);
    return way;
}

YString YFile::GetCurrentDirectory()
{
    return Normalize(system_files::GetWorkingFolder());
}

YString YFile::GetSystemPath(SystemPath kind)
{
    if (kind == SystemPath::Temp)
    {
        const std::optional<YString> folder = system_files::GetTemporaryFolder();
        return folder ? MakeAbsolutePath(*folder) : CombinePath(GetSystemPath(SystemPath::System), "temp");
    }

    return YSystemPathScope::Remember(kind, [kind] {
        const std::optional<YString> known = system_files::GetKnownFolder(kKnownFolders.at(static_cast<size_t>(kind)));
        if (!known && kind == SystemPath::Documents)
            return GetSystemPath(SystemPath::UserDocuments);
        if (!known)
            ThrowSystemError("Could not retrieve system path.");

        const YString folder = MakeAbsolutePath(*known);
        if (kind == SystemPath::Data || kind == SystemPath::UserData)
            return CombinePath(folder, kMakerFolder);
        return kind == SystemPath::User ? ExtractPath(folder) : folder;
    });
}

void YFile::GetDrives(YStringList& list)
{
    for (const YString& drive : system_files::ListDrives())
        list.Add(MakeAbsolutePath(drive));
}
