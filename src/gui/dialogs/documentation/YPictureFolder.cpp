/*
 * Saves the pictures of a page as PNG files in a folder beside it and returns their addresses for
 * the HTML. Control pictures are cut from one capture of the window, and caption buttons without a
 * control of their own are drawn afresh. Each file is noted in a list, by which the next
 * YPictureFolder for that place removes the old pictures before it adds any. Both kinds end in
 * Save(), which chooses the name.
 */
#include "gui/dialogs/documentation/YPictureFolder.h"

#include "core/diagnostics/EntryGuard.h"
#include "data/files/YFile.h"
#include "data/files/YStdFileStream.h"
#include "data/network/PercentEncoding.h"
#include "gui/dialogs/documentation/DocumentationNames.h"
#include "gui/graphics/kernels/Blits.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YControl.h"
#include "gui/window/style/YDrawerUsingStyle.h"
#include "gui/window/style/YStyle.h"

namespace
{
constexpr const char* kFolderName = "images";
constexpr const char* kTypeFolder = "controls/";
constexpr const char* kExtension = ".png";

/// A line in UTF-8 for each picture, relative to the folder.
constexpr const char* kListName = "generated.txt";

constexpr int kLongestNamePart = 56;
constexpr int kLongestPath = 250; ///< without the number and the extension

/// The list is a file that anybody may have edited.
bool CouldBeOurPicture(const YString& entry)
{
    const YString subFolder = kTypeFolder;
    const YString name = entry.StartsWith(subFolder) ? entry.Mid(subFolder.GetLength()) : entry;
    // A bare ".png" is what an empty base name leads to, and cleaning would strip its dot, so it
    // is allowed separately. "a/b.png" is refused, since cleaning turns it into "ab.png".
    return name.EndsWith(kExtension) && (name == kExtension || name == CleanFileName(name));
}

YString FindFreeName(const YString& folder, const YString& baseName)
{
    YString name = baseName + kExtension;
    // "Knob.png" is tried first, then "Knob0.png", "Knob1.png" and so on.
    for (int number = 0; YFile::Exists(folder + name); ++number)
        name = baseName + YString::FromInt(number) + kExtension;
    return name;
}

/// The name is clean, which leaves only these with a meaning in an address or an attribute.
YString ToAddress(YString name)
{
    // Must be first, as the replacements below bring in percent signs of their own.
    name.ReplaceChar(u'%', "%25");
    name.ReplaceChar(u'#', "%23");
    name.ReplaceChar(u'&', "%26");
    return PercentEncodePath(name);
}

void AppendLine(const YString& path, const YString& line)
{
    YStdFileStream file(path, YFile::Exists(path) ? YFileMode::Update : YFileMode::Create);
    file.Seek(0, YSeekOrigin::End);
    file.WriteText(line + u'\n');
    file.Close();
}
} // namespace

// The folder ends in a slash, so that names and subfolders can simply be appended.
YPictureFolder::YPictureFolder(const YString& pagePath, YBitmap windowPicture)
    : folder_(YFile::SiblingPath(pagePath, kFolderName) + u'/'), windowPicture_(std::move(windowPicture))
{
    // What cannot be removed only stays in the way of the new names.
    GuardEntry("YPictureFolder::RemoveListedPictures", [this] { RemoveListedPictures(); });
}

YString YPictureFolder::SaveControlPicture(const YControl& control, Kind kind)
{
    // Without a window picture the bitmap is empty, and Save() then writes no file.
    YBitmap picture(windowPicture_.IsEmpty() ? YSize{} : control.GetCurrentSize());
    CopyBitmapRect(picture, picture.GetRect(), windowPicture_, control.positionInWindow);
    return Save(picture, kind == Kind::ControlType ? kTypeFolder : "", control.GetQualifiedName(kLongestNamePart));
}

YString YPictureFolder::SaveContentPicture(const YControl& control, const YCaptionButton& button)
{
    const YStyle& style = control.GetStyle();
    // A style may show the button as a control, which is then in the window picture like any
    // other.
    if (const YControl* const shown = style.GetCaptionButtonControl(button))
        return SaveControlPicture(*shown);

    YDrawerUsingStyle drawer(style);
    // Measured before the drawer has a bitmap, because the bitmap takes its size from the result.
    YBitmap picture(button.content.Measure(drawer));
    drawer.SetBitmap(&picture);
    button.content.Draw(drawer, picture.GetRect());
    return Save(picture, {}, control.GetQualifiedName(kLongestNamePart) + u'_' + button.name);
}

void YPictureFolder::RemoveListedPictures() const
{
    const YString listPath = folder_ + kListName;
    if (!YFile::Exists(listPath))
        return;

    const YString bytes = YStdFileStream(listPath, YFileMode::Read).ReadAllText(true);
    for (const YString& entry : YString::FromUtf8(bytes.ToNarrow()).Split(u'\n'))
    {
        // An entry that is empty or already deleted is passed over.
        if (CouldBeOurPicture(entry) && YFile::Exists(folder_ + entry))
            YFile::Delete(folder_ + entry);
    }
    // Goes last, so that a deletion that throws leaves the list for another attempt.
    YFile::Delete(listPath);
}

YString YPictureFolder::Save(const YBitmap& picture, const YString& subFolder, const YString& baseName)
{
    const YString address = YString(kFolderName) + u'/' + subFolder;
    // The address returned for an empty picture names only the folder.
    if (picture.IsEmpty())
        return address;

    const YString folder = folder_ + subFolder;
    const YString folderPath = YFile::ExtractPath(folder);
    YFile::CreatePath(folderPath);

    // A folder path of 100 characters leaves 150 for the name. One of 250 or more leaves none, and
    // the name is then just a number, if needed, and the extension.
    const int room = std::max(kLongestPath - folderPath.GetLength(), 0);
    const YString name = FindFreeName(folder, CleanFileName(baseName).Left(room));
    // Noted before the file is created, so that even a picture left half written is removed the
    // next time.
    AppendLine(folder_ + kListName, subFolder + name);

    YStdFileStream file(folder + name, YFileMode::Create);
    picture.WritePNG(file);
    file.Close();
    // Only the address is encoded; the disk and the list keep the name as it is.
    return address + ToAddress(name);
}
