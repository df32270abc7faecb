#include "gui/dialogs/files/FolderCommands.h"

#include "core/text/Translation.h"
#include "core/text/YStringFormatter.h"
#include "core/text/YStringList.h"
#include "data/files/FileNames.h"
#include "data/files/YFile.h"
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "gui/dialogs/text/YEditTextDialog.h"
#include "gui/lists/directory/YDirectoryTreeControl.h"
#include "gui/lists/files/YFileListBox.h"
#include "gui/window/control/YControlPointer.h"

#include <algorithm>
#include <optional>

namespace
{
using Folder = YDirectoryTreeDynamic;

bool IsSeparator(char16_t character) noexcept
{
    return character == u'/' || character == u'\\';
}

/// Whether the path names a drive, as "C:" or, as the drives menu gives it, "C:\\".
bool IsDriveRoot(const YString& path)
{
    const bool withSeparator = path.GetLength() == 3 && IsSeparator(path[2]);
    return IsBareDrive(withSeparator ? path.Left(2) : path);
}

/// The tree's current folder, if the commands may change it: a folder below the tree's root that is not a drive. The
/// root is the folder above the drives, a drive chosen in the drives menu, or the folder the dialog keeps to.
Folder* GetChangeableFolder(YDirectoryTreeControl& tree)
{
    Folder* folder = tree.GetCurrent();
    if (folder == nullptr || folder->IsFile() || folder == tree.GetRootItem())
        return nullptr;
    const YString path = folder->GetPath();
    return path.IsEmpty() || IsDriveRoot(path) ? nullptr : folder;
}

/// The answer of a text-entry dialog for the control, trimmed; nothing if the user cancelled or the control went.
std::optional<YString> AskName(YControl& owner, const YString& message, const YString& text)
{
    const YControlPointer watched(&owner);
    YString answer = text;
    if (!YEditTextDialog::AskText(message, answer, &owner) || !watched)
        return std::nullopt;
    return answer.Trimmed();
}

/// Finds the folder again after a dialog, in which the tree may have been read anew.
Folder* FindAgain(YDirectoryTreeControl& tree, const YString& relativePath)
{
    Folder* folder = tree.FindItem(relativePath, false);
    return folder != nullptr && folder == tree.GetCurrent() ? folder : nullptr;
}
} // namespace

bool HasParentStep(const YString& path)
{
    YString steps = path;
    steps.ReplaceChar(u'\\', u"/");
    const YStringList parts = steps.Split(u'/');
    return std::any_of(parts.begin(), parts.end(), [](const YString& part) { return part.Trimmed() == u".."; });
}

bool IsNameWithinFolder(const YString& name, bool mayHoldFolders)
{
    if (name.IsEmpty() || IsSeparator(name[0]) || name.Find(u':') >= 0)
        return false;
    const bool hasSeparators = name.Find(u'\\') >= 0 || name.Find(u'/') >= 0;
    if (hasSeparators && !mayHoldFolders)
        return false;
    return !HasParentStep(name);
}

void OnCreateFolder(YDirectoryTreeControl& tree)
{
    const std::optional<YString> name = AskName(tree, TranslateText("Enter new directory name"), {});
    if (!name || tree.GetCurrent() == nullptr)
        return;

    // An empty name stands for the current folder itself, which exists.
    const YString folderPath = tree.GetPath();
    const bool isValid = name->IsEmpty() || IsNameWithinFolder(*name, true);
    // An error box waits in a loop of its own, in which the tree may go.
    const YControlPointer watched(&tree);
    static_cast<void>(YMessageDialogWindow::ReportErrors(&tree, [&] {
        const auto lock = tree.LockForWriting();
        const YString path = YFile::CombinePath(tree.GetCurrentPath(), *name);
        if (!isValid)
            throw YException(FormatText("Could not create path \"{0}\".", DisplayPath(path)));
        YFile::CreatePath(path);
    }));

    // Also after a failure, since part of the path may have been made. Reloading moves the current and top items off
    // the folder's children and drops their queued events before they are deleted.
    Folder* folder = watched ? tree.FindItem(folderPath, false) : nullptr;
    if (folder == nullptr)
        return;
    tree.ReloadItem(*folder);
    tree.SelectPath(isValid ? YFile::CombinePath(folderPath, *name) : folderPath, true);
    tree.Actualise();
}

void OnRenameFolder(YDirectoryTreeControl& tree)
{
    Folder* folder = GetChangeableFolder(tree);
    if (folder == nullptr)
        return;
    const YString oldName = folder->GetName();
    const YString relativePath = folder->GetRelativePath();
    const std::optional<YString> answer = AskName(tree, FormatText("Rename directory \"{0}\" to", oldName), oldName);
    // An empty name would name the parent folder.
    if (!answer || answer->IsEmpty() || *answer == oldName || (folder = FindAgain(tree, relativePath)) == nullptr)
        return;

    static_cast<void>(YMessageDialogWindow::ReportErrors(&tree, [&] {
        const auto lock = tree.LockForWriting();
        const YString oldPath = folder->GetPath();
        const YString newPath = YFile::CombinePath(YFile::ExtractPath(oldPath), *answer);
        if (!IsNameWithinFolder(*answer, false))
            throw YException(
                FormatText("Could not rename file \"{0}\" to \"{1}\".", DisplayPath(oldPath), DisplayPath(newPath)));
        YFile::Rename(oldPath, newPath);
        folder->SetName(*answer);
        tree.InvalidateItem(folder);
        // Whoever shows the folder's contents must read them from the new path.
        tree.onSelect.Post({&tree});
    }));
}

void OnDeleteFolder(YDirectoryTreeControl& tree)
{
    Folder* folder = GetChangeableFolder(tree);
    if (folder == nullptr)
        return;
    const YString relativePath = folder->GetRelativePath();
    const YControlPointer watched(&tree);
    const YString question =
        FormatText("Are you sure you want to delete directory \"{0}\" and all subdirectories?", folder->GetName());
    if (!YMessageDialogWindow::AskQuestion(question, &tree, false) || !watched ||
        (folder = FindAgain(tree, relativePath)) == nullptr)
        return;

    static_cast<void>(YMessageDialogWindow::ReportErrors(&tree, [&] {
        const auto lock = tree.LockForWriting();
        YFile::ForEachInTree(folder->GetPath(), YFile::DeleteTreeEntry, false);
        tree.RemoveItem(*folder);
        tree.Actualise();
        tree.onSelect.Post({&tree});
    }));
}

void OnRenameEntry(YFileListBox& list)
{
    const YString oldPath = list.GetSelectedFilePath();
    if (oldPath.IsEmpty())
        return;
    const YString shown = list.GetSelectedItemText();
    const std::optional<YString> answer = AskName(list, FormatText("Rename file \"{0}\" to", shown), shown);
    if (!answer || answer->IsEmpty() || list.GetSelectedFilePath() != oldPath)
        return;

    // A list of one extension shows its files without it.
    const YString extension = GetFileExtension(list.GetSelectedFileName());
    const bool withoutExtension = shown != list.GetSelectedFileName() && !extension.IsEmpty();
    const bool typedExtension = GetFileExtension(*answer).EqualsNoCase(extension);
    const YString newName = withoutExtension && !typedExtension ? *answer + u'.' + extension : *answer;
    const YString newPath = YFile::CombinePath(list.GetPath(), newName);
    // An error box waits in a loop of its own, in which the list may go.
    const YControlPointer watched(&list);
    const bool renamed = YMessageDialogWindow::ReportErrors(&list, [&] {
        const auto lock = list.LockForWriting();
        if (!IsNameWithinFolder(*answer, false))
            throw YException(
                FormatText("Could not rename file \"{0}\" to \"{1}\".", DisplayPath(oldPath), DisplayPath(newPath)));
        if (newPath != oldPath)
            YFile::Rename(oldPath, newPath);
    });
    if (!renamed || !watched)
        return;
    static_cast<void>(YMessageDialogWindow::ReportErrors(&list, [&] {
        const auto lock = list.LockForWriting();
        list.Reload();
        list.SetSelected(list.FindItemByText(newName));
    }));
}

void OnDeleteEntry(YFileListBox& list)
{
    const YString path = list.GetSelectedFilePath();
    if (path.IsEmpty())
        return;
    const YControlPointer watched(&list);
    const YString question = FormatText("Are you sure you want to delete file \"{0}\"?", list.GetSelectedItemText());
    if (!YMessageDialogWindow::AskQuestion(question, &list, false) || !watched || list.GetSelectedFilePath() != path)
        return;

    static_cast<void>(YMessageDialogWindow::ReportErrors(&list, [&] {
        const auto lock = list.LockForWriting();
        YFile::Delete(path);
        list.RemoveItem(list.GetSelectedItem());
    }));
    if (watched)
        list.Actualise();
}
