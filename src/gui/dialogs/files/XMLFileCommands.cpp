/*
 * Saves one XML element to a file the user picks, or loads one from it, and leaves the element's
 * content to a callback. Both directions run alike: AskForFile shows the modal dialog before any
 * lock is taken here, the callback works under the owner's window lock, and a YException turns
 * into an error box and false. The box opens after the try block, when the lock has been released
 * again.
 */
#include "gui/dialogs/files/XMLFileCommands.h"

#include "core/text/Translation.h"
#include "core/text/YStringFormatter.h"
#include "data/files/FileNames.h"
#include "data/files/YStdFileStream.h"
#include "data/xml/YXMLItem.h"
#include "gui/dialogs/files/YFileDialog.h"
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "gui/window/control/YControlPointer.h"

#include <optional>

namespace
{
/// The chosen file's path; nothing if the user cancelled or the owner went meanwhile.
[[nodiscard]] std::optional<YString> AskForFile(YControl& owner, const YXMLFileKind& kind, YFileDialog::Mode mode)
{
    // Declared before the dialog, which is given a pointer to it and so has to be destroyed first.
    const YFileFilterList filters{YFileFilter(kind.description, kind.extensions)};
    const char* standardTitle = mode == YFileDialog::Mode::Save ? "Save" : "Load";
    const YString title = kind.title.IsEmpty() ? TranslateText(standardTitle) : kind.title;
    // The owner can be destroyed while the modal loop runs. The path is then dropped, since the
    // callers would go on to lock the owner.
    const YControlPointer watched(&owner);
    YFileDialog dialog(kind.elementName + "io", mode, title, &filters, {});
    if (dialog.ShowModal(&owner) != YModalValue::Ok || !watched)
        return std::nullopt;
    return dialog.GetFilePath();
}

void ShowFileError(YControl& owner, const char* pattern, const YString& path)
{
    static_cast<void>(YMessageDialogWindow::ShowError(FormatText(pattern, DisplayPath(path)), &owner));
}
} // namespace

bool SaveXMLFile(YControl& owner, const YXMLFileKind& kind, const std::function<void(YXMLItem& element)>& store)
{
    const std::optional<YString> path = AskForFile(owner, kind, YFileDialog::Mode::Save);
    if (!path)
        return false;
    try
    {
        const auto lock = owner.LockForReading();
        YXMLItem element(kind.elementName);
        store(element);
        element.SaveToFile(*path, YXMLLayout::Compact, "utf-8");
        return true;
    }
    catch (const YException&)
    {
    }
    ShowFileError(owner, "Error saving file \"{0}\".", *path);
    return false;
}

bool LoadXMLFile(YControl& owner, const YXMLFileKind& kind, const std::function<void(const YXMLItem& element)>& load)
{
    const std::optional<YString> path = AskForFile(owner, kind, YFileDialog::Mode::Open);
    if (!path)
        return false;
    try
    {
        // Parsing comes before the lock, so `load` is not called for an unreadable file and the
        // lock is held only while `load` runs.
        YXMLItem element;
        YStdFileStream stream(*path, YFileMode::Read);
        element.Load(stream, YXMLCutShort::Refuse);
        const auto lock = owner.LockForWriting();
        load(element);
        return true;
    }
    catch (const YException&)
    {
    }
    ShowFileError(owner, "Error loading file \"{0}\".", *path);
    return false;
}
