/*
 * Keeps one list of the installed fonts for the whole process and looks faces up in it by name and
 * style. The first search scans the font folder, and later ones reuse the result until it is
 * rescanned or released. Every access holds the list's lock, also during a scan, so a second
 * thread waits instead of scanning as well.
 */
#include "core/diagnostics/EntryGuard.h"
#include "core/object/YException.h"
#include "core/text/YStringList.h"
#include "core/threads/YLock.h"
#include "core/threads/YLockGuard.h"
#include "data/files/YFile.h"
#include "gui/graphics/fonts/FontFace.h"
#include "gui/graphics/fonts/YFont.h"

namespace
{
using FontList = std::vector<YFontDescriptor>;

struct InstalledFonts
{
    YLock lock;
    std::optional<FontList> list; ///< sorted; nothing until the folder has been scanned
};

InstalledFonts& GetInstalledFonts()
{
    static InstalledFonts fonts;
    return fonts;
}

/// Files that are no fonts are skipped, and an unreadable folder has none.
FontList ScanFontFolder() noexcept
{
    constexpr const char* kOperation = "YFont::ReScanSystemFonts";
    FontList fonts;
    GuardEntry(kOperation, [&] {
        YStringList paths;
        YFile::GetFileList(YFile::GetSystemPath(YFile::SystemPath::Fonts), {.recurse = true}, paths);
        for (const YString& path : paths)
        {
            GuardEntry(kOperation, [&] {
                YFontDescriptor descriptor{.path = path};
                // The face is a temporary, so each file is closed again before the next one is
                // opened.
                FontFace(path).Describe(descriptor);
                fonts.push_back(std::move(descriptor));
            });
        }
    });
    // The sort puts the faces of a family side by side, which the binary search in
    // FindSystemFont() relies on.
    std::ranges::stable_sort(fonts, [](const auto& a, const auto& b) { return YFontDescriptor::Compare(a, b) < 0; });
    return fonts;
}
} // namespace

YFontDescriptor YFont::FindSystemFont(const YString& name, bool bold, bool italic, bool anyStyle)
{
    InstalledFonts& installed = GetInstalledFonts();
    const YLockGuard guard(installed.lock);
    if (!installed.list)
        installed.list = ScanFontFolder();

    // Compares the name alone, which is the first key of the sort order, so the range holds every
    // style of the family.
    const auto isBefore = [](const auto& a, const auto& b) { return a.name.CompareNoCase(b.name) < 0; };
    const auto [first, end] =
        std::equal_range(installed.list->begin(), installed.list->end(), YFontDescriptor{.name = name}, isBefore);
    const std::span family(first, end);
    if (family.empty())
        ThrowError("Font {0} was not found in the system.", name);

    for (const YFontDescriptor& face : family)
    {
        if (face.isBold == bold && face.isItalic == italic)
            return face;
    }
    if (!anyStyle)
        ThrowError("Font {0} was not found in the system with correct styles.", name);
    // The front is the plainest face: where a family has only plain and italic, a request for bold
    // gets the plain one.
    return family.front();
}

void YFont::ReScanSystemFonts() noexcept
{
    InstalledFonts& installed = GetInstalledFonts();
    const YLockGuard guard(installed.lock);
    // A scan that finds nothing still stores an empty list, which counts as scanned.
    installed.list = ScanFontFolder();
}

void YFont::ReleaseSystemFonts() noexcept
{
    InstalledFonts& installed = GetInstalledFonts();
    const YLockGuard guard(installed.lock);
    installed.list.reset();
}
