/*
 * Runs a window for choosing a file, in which a path field, a folder and file selector, an
 * optional name field and a filter button are kept in step. Folder changes flow from the selector
 * into the path field, and a typed path goes through SetPath back into the selector. The result is
 * not stored: GetFilePath works it out from the tree's folder and from the name field when saving,
 * or the list's selection when opening. The OK button passes through OnOk, an activated list entry
 * through OnEntryActivated, and both end in EndWithResult, which asks before replacing a file.
 */
#include "gui/dialogs/files/YFileDialog.h"

#include "core/text/Translation.h"
#include "core/text/YStringFormatter.h"
#include "core/text/YStringList.h"
#include "data/files/FileNames.h"
#include "data/files/YFile.h"
#include "data/xml/YXMLItem.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/edit/YEdit.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/dialogs/files/FolderCommands.h"
#include "gui/dialogs/files/YFileSelector.h"
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "gui/lists/directory/YDirectoryTreeControl.h"
#include "gui/lists/files/YFileListBox.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutSide.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr int kSizeDivisor = 3; ///< of the work area
constexpr int kFieldBorder = 4;
constexpr int kListRows = 16;

constexpr const char* kWindowHelp =
    "<p><name>File selection window</name> serves to select a file to save data to or load from. You can see a file "
    "selector in the middle of the window. File selector contains a directory tree you use to move across the file "
    "system. In many cases the range is limited to a subtree to maintain better organisation. Next to the tree you "
    "can see list of files present in selected directory. There is a splitter between both of them you can use to "
    "change size of both of the lists.</p>";

// SaveState and LoadState share these keys. State saved under a key that was later changed is not
// found and is skipped on loading.
constexpr const char* kSelectorKey = "Selector";
constexpr const char* kCustomKey = "Custom";
constexpr const char* kFilterIndexKey = "filterindex";
constexpr const char* kPathKey = "Path";
constexpr const char* kFileNameKey = "FileName";

// Compares without regard to case, so "Bass.QFP" has the extension "qfp". Callers rule out an
// empty extension first, as that means there is no single extension to compare with.
bool HasExtension(const YString& name, const YString& extension)
{
    return GetFileExtension(name).EqualsNoCase(extension);
}
} // namespace

YFileDialog::YFileDialog(YString dialogName, Mode mode, const YString& title, const YFileFilterList* filters,
                         const YString& rootPath, std::uint16_t options)
    : YControl(nullptr, std::move(dialogName)), saveMode_(mode == Mode::Save), filters_(filters)
{
    const YRect workArea = GetScreenWorkArea();
    // A work area of 1920 by 1040 gives a window of 640 by 346, as the division drops the
    // remainder.
    CreateWindow(nullptr, title, false, {0, 0},
                 {workArea.GetWidth() / kSizeDivisor, workArea.GetHeight() / kSizeDivisor});
    // SaveState and LoadState handle the selector and the custom panel themselves, each in a
    // sub-item of its own.
    saveSubControlState = false;
    saveStateOnOkOnly = true;
    standardCaptionButtons = static_cast<YStandardButtons>(static_cast<int>(standardCaptionButtons) &
                                                           ~static_cast<int>(YStandardButtons::Help));
    help = TranslateText(kWindowHelp);

    auto& top = AddLayout<YLayoutTop>();
    pathField_ = &AddChild<YEdit>("path", YString(), true);
    pathField_->layoutBorder.height = kFieldBorder;
    pathField_->help = TranslateText("<name>Path</name> contains current path. Write a different one and press enter "
                                     "to get into it.");
    top.AddLoaded(AddChild<YStatic>("pathlabel", TranslateText("Path")));
    top.AddLoaded(*pathField_);
    // Hidden rather than left out, because SetPath, LoadState and the folder handler use the field
    // without a null test.
    if ((options & YFileSelector::kListOnly) != 0)
        pathField_->SetVisible(false);

    selector_ = &AddChild<YFileSelector>("fileselector", rootPath, filters, options);
    selector_->GetTree().minVisibleRows = kListRows;
    selector_->GetFileList().minVisibleRows = kListRows;
    SetClientControl(selector_);

    // The buttons have to exist before ApplyFilter runs below, since it shows and labels the
    // filter button.
    AddButtons();
    if (saveMode_)
        AddNameField();

    pathField_->enterEvent.Connect(this, [this] { static_cast<void>(SetPath(pathField_->GetText())); });
    selector_->onFolderChange.Connect(this, [this] { pathField_->SetText(GetPath()); });
    // A clicked folder is passed over, otherwise its name would replace the file name the user has
    // typed.
    selector_->onFileClick.Connect(this, [this] {
        const YFileListBoxItem* item = selector_->GetFileList().GetSelectedItem();
        if (item != nullptr && !item->isFolder)
            TakeSelectedFileName();
    });
    selector_->onFileActivate.Connect(this, [this] { OnEntryActivated(); });

    selector_->GetTree().SelectPath({});
    // The selector was built with the whole filter list; ApplyFilter narrows it to the first
    // filter.
    if (filters_ != nullptr && !filters_->IsEmpty())
        ApplyFilter();
    else
        selector_->Refresh();

    if (nameField_ != nullptr)
        nameField_->SetFocus();
    else
        selector_->GetFileList().SetFocus();
}

YFileDialog::~YFileDialog() = default;

void YFileDialog::AddButtons()
{
    auto& buttons = AddLayout<YLayoutBottom>();
    auto& ok = AddChild<YButton>("ok", YStdIcon::Ok);
    ok.MakeDefault();
    // OK carries no modal value here, unlike Cancel, so that OnOk can refuse the choice and leave
    // the dialog open.
    ok.onClick.Connect(this, [this] { OnOk(); });
    auto& cancel = AddChild<YButton>("cancel", YStdIcon::Cancel);
    cancel.modalValue = YModalValue::Cancel;
    buttons.AddLoaded(ok);
    buttons.AddLoaded(cancel);

    // Created before the early return below, as GetCustomPanel and the state methods dereference
    // it whether or not there are filters.
    custom_ = &AddChild<YContainer>("custom");
    AddLayout<YLayoutBottom>().AddLoaded(*custom_);

    if (filters_ == nullptr || filters_->IsEmpty())
        return;
    filterButton_ = &AddChild<YButton>("filter", YContent(TranslateText("Filter")));
    // A single filter leaves nothing to choose, so the button then serves only as a label.
    filterButton_->SetEnabled(filters_->GetCount() >= 2);
    filterButton_->help = TranslateText("<name>Filter button</name> changes current filter, which modifies files shown "
                                        "in the file list. It may also define resulting file extension.");
    filterButton_->onClick.Connect(this, [this] { ShowFilterMenu(); });
    AddLayout<YLayoutBottom>().AddLoaded(*filterButton_);
}

void YFileDialog::AddNameField()
{
    auto& row = AddLayout<YLayoutBottom>();
    auto& label = AddChild<YStatic>("filenamelabel", TranslateText("Filename"));
    label.layoutRatio.x = 0;
    nameField_ = &AddChild<YEdit>("filename", YString(), true);
    nameField_->layoutBorder = {kFieldBorder, kFieldBorder};
    nameField_->labelControl = &label;
    nameField_->help = TranslateText("<name>Filename</name> contains current filename to save data to. It is "
                                     "modified automatically when you select an existing file or you can modify it "
                                     "manually.");
    row.AddLoaded(label);
    row.AddLoaded(*nameField_);
}

YString YFileDialog::GetRootPath() const
{
    return selector_->GetRootPath();
}

YString YFileDialog::GetPath() const
{
    return selector_->GetPath();
}

// When saving, a bare name is completed from the current filter. With the one extension "qfp",
// "bass" becomes "bass.qfp" and "bass.QFP" stays as typed. A filter with two extensions completes
// nothing, because it does not say which one is meant.
YString YFileDialog::GetFileName() const
{
    if (nameField_ == nullptr)
        return selector_->GetSelectedFileName();

    // A typed name may not lead into another folder, and "" or "  " names no file.
    const YString name = nameField_->GetText().Trimmed();
    // "." passes IsNameWithinFolder, which refuses only the step "..", yet it names the folder
    // itself and so is turned away here.
    if (!IsNameWithinFolder(name, false) || name == u".")
        return {};
    const YString extension = GetSingleExtension();
    return extension.IsEmpty() || HasExtension(name, extension) ? name : name + u'.' + extension;
}

YString YFileDialog::GetFilePath() const
{
    const YString name = GetFileName();
    // The tree gives the whole path here, whereas GetPath gives only the part below the root. An
    // empty name yields an empty result rather than the folder, and callers test for that.
    const YString folder = selector_->GetTree().GetCurrentPath();
    return name.IsEmpty() ? name : YFile::CombinePath(folder, name);
}

YModalValue YFileDialog::SetPath(const YString& relativePath, bool keep)
{
    // Below all drives a path starts with its drive; below a folder it may not lead out.
    const YString path = relativePath.Trimmed();
    // IsNameWithinFolder refuses empty text and colons, so it cannot judge the root itself or a
    // path such as "C:/Music" below all drives; there only ".." is ruled out. Below a root
    // "D:/Data", "Sub/Two" passes, while "/Sub", "C:/Sub" and "../Sub" are refused.
    const bool isWithinRoot =
        path.IsEmpty() || GetRootPath().IsEmpty() ? !HasParentStep(path) : IsNameWithinFolder(path, true);
    if (!isWithinRoot || !YFile::IsDirectory(YFile::CombinePath(GetRootPath(), path)))
    {
        return YMessageDialogWindow::Failed(
            YMessageDialogWindow::ShowError(TranslateText("Sorry, this directory is not accessible."), this));
    }
    selector_->SetPath(path);
    pathField_->SetText(GetPath());
    // LoadState reads this flag to decide whether a saved folder may take over, so a folder to be
    // kept has to be set before the state is loaded. A later call without `keep`, such as Enter in
    // the path field, lifts the protection.
    pathField_->enableSaveState = !keep;
    return YModalValue::Ok;
}

void YFileDialog::SetFileName(const YString& fileName, bool keep)
{
    selector_->SelectFile(fileName);
    // The selector's flag guards the name as the path field's flag guards the folder: while it is
    // off, LoadState skips both the selector's saved state and the saved name.
    selector_->enableSaveState = !keep;
    if (nameField_ == nullptr)
        return;
    const YString extension = GetSingleExtension();
    // The extension is cut only where GetFileName will add it again. With the one extension "qfp",
    // "bass.qfp" is shown as "bass", but "bass.txt" stays whole.
    nameField_->SetText(!extension.IsEmpty() && HasExtension(fileName, extension) ? RemoveFileExtension(fileName)
                                                                                  : fileName);
    nameField_->SelectAll();
}

YString YFileDialog::GetFilterText(int index) const
{
    if (filters_ == nullptr || !filters_->IsValidIndex(index))
        return {};
    const YFileFilter& filter = (*filters_)[index];
    const YString patterns = filter.extensions.Join(u";");
    return patterns.IsEmpty() ? filter.description : FormatText("{0} ({1})", filter.description, patterns);
}

// Null without filters or when the index does not fit, which includes index 0 of an empty list.
const YFileFilter* YFileDialog::GetCurrentFilter() const
{
    return filters_ != nullptr && filters_->IsValidIndex(filterIndex_) ? &(*filters_)[filterIndex_] : nullptr;
}

// An empty result covers three cases: no current filter, a filter without extensions, and one with
// several. In each of them names are neither completed nor shortened.
YString YFileDialog::GetSingleExtension() const
{
    const YFileFilter* filter = GetCurrentFilter();
    return filter != nullptr && filter->extensions.GetCount() == 1 ? filter->extensions[0] : YString();
}

void YFileDialog::ApplyFilter()
{
    const YFileFilter* filter = GetCurrentFilter();
    if (filter == nullptr)
    {
        selector_->SetFilters(nullptr);
        if (filterButton_ != nullptr)
            filterButton_->SetVisible(false);
        return;
    }
    // The selector gets a list holding just the chosen filter: with filters A and B and index 1,
    // it sees only B.
    currentFilter_.Clear();
    currentFilter_.Add(*filter);
    selector_->SetFilters(&currentFilter_);
    // No null test is needed as long as the caller's list had entries during construction, since
    // AddButtons then made the button.
    filterButton_->SetVisible(true);
    filterButton_->SetContent(GetFilterText(filterIndex_));
}

void YFileDialog::ShowFilterMenu()
{
    if (filters_ == nullptr || filters_->GetCount() < 2)
        return;
    // The menu is modeless and stays open after this method returns, so a member has to own it. It
    // is replaced when the menu is next opened, not inside its own close handler.
    filterMenu_ = std::make_unique<YMenu>("FilterMenu");
    // Each item's value is its filter's index, which lets the close handler use the menu's result
    // directly. A result outside the list leaves the filter as it is.
    for (int index = 0; index < filters_->GetCount(); ++index)
        filterMenu_->AddItem(YContent(GetFilterText(index)), index);
    filterMenu_->onClose.Connect(this, [this] {
        const std::int64_t chosen = filterMenu_->GetResult();
        if (chosen < 0 || chosen >= filters_->GetCount())
            return;
        filterIndex_ = static_cast<int>(chosen);
        ApplyFilter();
    });
    filterMenu_->ShowModeless(this);
}

void YFileDialog::TakeSelectedFileName()
{
    // Without a name field there is nothing to copy, because GetFileName then reads the list's
    // selection itself.
    if (nameField_ == nullptr)
        return;
    const YString name = selector_->GetSelectedFileName();
    const YString extension = GetSingleExtension();
    nameField_->SetText(!extension.IsEmpty() && HasExtension(name, extension) ? RemoveFileExtension(name) : name);
    nameField_->SetSelection(0, std::numeric_limits<int>::max());
}

void YFileDialog::OnEntryActivated()
{
    if (!selector_->GetFileList().IsValidIndex(selector_->GetFileList().GetCurrent()))
        return;
    // The name field has to be filled before the dialog ends, as EndWithResult builds the path
    // from it when saving and would otherwise ask about a name typed earlier.
    TakeSelectedFileName();
    EndWithResult(YModalValue::Ok);
}

void YFileDialog::OnOk()
{
    const YString path = GetFilePath();
    // A file to open must exist, while one to save may be new. With the filter "qfp", typing "new"
    // in "D:/Presets" is accepted as "D:/Presets/new.qfp" unless a folder has that name. No
    // selection gives an empty path and thus the message.
    const bool isUsable =
        !path.IsEmpty() && !IsBareDrive(path) && !YFile::DirectoryExists(path) && (saveMode_ || YFile::Exists(path));
    if (!isUsable)
    {
        static_cast<void>(YMessageDialogWindow::ShowInformation(TranslateText("You have to select a file."), this));
        return;
    }
    EndWithResult(YModalValue::Ok);
}

void YFileDialog::EndWithResult(YModalValue result)
{
    if (result == YModalValue::Ok && saveMode_)
    {
        const YString path = GetFilePath();
        // The dialog can be destroyed while the question waits, so after a yes this pointer is
        // tested before EndModal touches the object. A no returns at once, leaving the dialog open
        // for another name.
        const YControlPointer self(this);
        if (!path.IsEmpty() && YFile::Exists(path) &&
            !YMessageDialogWindow::AskQuestion(
                FormatText("Are you sure you want to rewrite file \"{0}\"?", DisplayPath(path)), this, false))
            return;
        if (!self)
            return;
    }
    EndModal(result);
}

bool YFileDialog::SaveState(YXMLItem& item) const
{
    const auto lock = LockForReading();
    YControl::SaveState(item);
    selector_->SaveState(item.GetOrAddSubItem(kSelectorKey));
    custom_->SaveState(item.GetOrAddSubItem(kCustomKey));
    // With fewer than two filters there is no choice to remember, and LoadState applies the same
    // condition.
    if (filters_ != nullptr && filters_->GetCount() >= 2)
        item.SetAttributeInt(kFilterIndexKey, filterIndex_);
    item.SetAttribute(kPathKey, GetPath());
    item.SetAttribute(kFileNameKey, GetFileName());
    return true;
}

// The order matters. The filter comes before the name because its extension decides how much of
// the name the field shows, and the folder comes before the name because SetFileName selects the
// file in the list.
void YFileDialog::LoadState(const YXMLItem& item)
{
    const auto lock = LockForWriting();
    YControl::LoadState(item);
    if (const YXMLItem* selector = item.FindSubItem(kSelectorKey); selector != nullptr && selector_->enableSaveState)
    {
        // A folder that the caller keeps is not replaced by the tree's saved one either.
        YDirectoryTreeControl& tree = selector_->GetTree();
        // The path field's flag is lent to the tree just for this call and then switched on again.
        tree.enableSaveState = pathField_->enableSaveState;
        selector_->LoadState(*selector);
        tree.enableSaveState = true;
    }
    if (const YXMLItem* custom = item.FindSubItem(kCustomKey); custom != nullptr)
        custom_->LoadState(*custom);

    // A saved index that the present filters do not have is ignored.
    const int savedIndex = item.GetAttributeInt(kFilterIndexKey, -1);
    if (filters_ != nullptr && filters_->GetCount() >= 2 && filters_->IsValidIndex(savedIndex))
    {
        filterIndex_ = savedIndex;
        ApplyFilter();
    }
    if (nameField_ != nullptr)
        selector_->SelectFile(GetFileName());
    if (const YString* path = item.FindAttribute(kPathKey); path != nullptr && pathField_->enableSaveState)
    {
        // SetPath may wait in an error box, during which the dialog can go; after Gone no member
        // may be used. If the saved folder is merely inaccessible, loading carries on with the
        // name.
        if (SetPath(*path) == YModalValue::Gone)
            return;
    }
    if (const YString* name = item.FindAttribute(kFileNameKey); name != nullptr && selector_->enableSaveState)
        SetFileName(*name, true);
}
