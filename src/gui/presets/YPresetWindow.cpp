/*
 * Shows the presets of a store as a folder tree beside a list of the selected folder's presets,
 * with buttons that change both. A button click, a double-click or Enter goes through
 * RunCommand(), which runs the command on the session, turns a YException into an error box and
 * brings the controls up to date. SyncTree() swaps in the session's new tree when its version has
 * changed, FillList() rebuilds the rows and UpdateButtons() follows from both. Tree nodes and rows
 * only borrow elements of the session, so pointers kept across a dialog or a change of tree have
 * to be checked with Holds() or fetched again.
 */
#include "gui/presets/YPresetWindow.h"

#include "core/object/YException.h"
#include "core/text/Translation.h"
#include "data/files/YFileFilter.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/panels/YSplitter.h"
#include "gui/controls/windows/YDialogButtons.h"
#include "gui/dialogs/files/YFileDialog.h"
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "gui/dialogs/text/YEditTextDialog.h"
#include "gui/presets/YPresetUI.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/style/YDrawerUsingStyle.h"
#include "presets/store/PresetItems.h"

namespace
{
constexpr YSize kListMinimalSize{150, 300};
constexpr int kColumnMargin = 10; ///< beside the widest caption
constexpr int kFolderRows = 5;

/// The dialog state that export and import share.
constexpr const char* kFileDialogName = "ExportPresets";

YFileFilterList MakeFolderFilters()
{
    return {YFileFilter(TranslateText("Preset directories"), "ypresets")};
}

/// Asks for a name, modal for the window; nothing if the user cancels, or if the window goes meanwhile.
[[nodiscard]] std::optional<YString> AskName(YControl& window, const char* prompt, YString proposal)
{
    // `proposal` goes in as the suggested text and comes back as the user's, which is why it is
    // taken by value.
    if (!YEditTextDialog::AskText(YContent(TranslateText(prompt)), proposal, &window,
                                  {.maxLength = xml_limits::kMaxPresetNameLength}))
        return std::nullopt;
    return proposal;
}

[[nodiscard]] bool Ask(YControl& window, const char* question)
{
    return YMessageDialogWindow::AskQuestion(YContent(TranslateText(question)), &window, true);
}

/// The nearest folder that holds the element: a "Directory" or the root.
const YXMLItem& FolderOf(const YXMLItem& element)
{
    // Climbs until it meets a folder element or the item without a parent, which is the root. An
    // element that itself has no parent is returned as it is.
    const YXMLItem* folder = element.GetParent();
    while (folder != nullptr && folder->GetParent() != nullptr && !folder->IsNamed(kFolderElement))
        folder = folder->GetParent();
    return folder != nullptr ? *folder : element;
}

/// The sub-folder of that name with `ordinal` others of the name before it, or null.
YXMLItem* FindSubFolder(YXMLItem& parent, const YString& name, int ordinal)
{
    for (YXMLItem& folder : parent.SubItems(kFolderElement))
    {
        // The count goes down only on a matching name, because && stops before it otherwise. With
        // ordinal 1 and the folders A, B, A, the first A lowers it to 0, B leaves it alone and the
        // second A is returned.
        if (folder.GetAttribute(kFolderNameAttribute) == name && ordinal-- == 0)
            return &folder;
    }
    return nullptr;
}
} // namespace

/// Keeps the window alive while a command runs, and lets its owner release it afterwards. A busy window goes only with
/// its YPresetUI, as when the host closes the editor in a dialog of the command, which then touches nothing of it.
class YPresetWindow::BusyScope
{
public:
    // Scopes may nest, so `busy_` is a count and not a flag; only the outermost scope brings it
    // back to 0.
    explicit BusyScope(YPresetWindow& window) : window_(window), alive_(window.GetLifetime()) { ++window_.busy_; }
    ~BusyScope()
    {
        // The watch is tested first: once the window is gone, neither its counter nor its event
        // may be touched. onIdle is raised only for a window that has been retired, as one still
        // in use has nobody waiting to release it.
        if (alive_ && --window_.busy_ == 0 && window_.retired)
            window_.onIdle.Post({&window_});
    }

private:
    YPresetWindow& window_;
    const YLifetime::Watch alive_;
};

// The session is opened on the manager before the controls are built, since BuildControls()
// already shows its tree.
YPresetWindow::YPresetWindow(YPresetUI& ui, YControl* owner)
    : YWindow(ui.GetManager().GetStore().GetName() + "presets", owner, TranslateText("Presets"), {1, 1}),
      ui_(ui),
      session_(ui.GetManager())
{
    help = TranslateText("<name>Preset management window</name> provides management for your presets.");
    BuildControls();

    const std::vector<const YXMLItem*> presets = CollectPresetItems(std::as_const(session_.GetRoot()));
    // The index counts in the order of CollectPresetItems(). A negative one, or one past the end,
    // leaves nothing preselected; std::ssize keeps the comparison signed, so -1 is not taken for a
    // huge number.
    const std::int32_t current = ui.GetManager().GetCurrentPresetIndex();
    if (current >= 0 && current < std::ssize(presets))
    {
        // Shown now and also remembered, because LoadState() may afterwards restore another
        // selection over it.
        pendingPreset_ = presets[static_cast<std::size_t>(current)];
        ShowPreset(*pendingPreset_);
    }
}

YPresetWindow::~YPresetWindow()
{
    // The tree borrows the session's nodes, which go first.
    tree_->SetBorrowedRoot(nullptr);
}

void YPresetWindow::BuildControls()
{
    auto& splitter = AddChild<YSplitter>("splitter");
    splitter.SetGridSize({2, 1});
    SetClientControl(&splitter);

    tree_ = &splitter.AddChild<YTreeControlT<YPresetTree>>("tree");
    tree_->SetCaption(TranslateText("Folders"), YCaptionType::Small);
    tree_->minVisibleRows = kFolderRows;
    // Selecting another folder refills the list through Actualise(), which also sets the buttons
    // anew.
    tree_->onSelect.Connect(this, [this] { Actualise(); });
    tree_->SetHelp(TranslateText("<name>Folders tree</name> lets you organize your presets into any number of folders. "
                                 "Use the buttons in the bottom to create, rename or delete subfolders."));
    auto& folderBar = tree_->AddLayout<YLayoutBottom>();
    AddButton(*tree_, folderBar, "add", "Add", YStdIcon::Add, &YPresetWindow::OnNewFolder);
    renameFolder_ =
        &AddButton(*tree_, folderBar, "rename", "Rename", YStdIcon::Process, &YPresetWindow::OnRenameFolder);
    deleteFolder_ = &AddButton(*tree_, folderBar, "delete", "Delete", YStdIcon::Delete, &YPresetWindow::OnDeleteFolder);
    AddButton(*tree_, folderBar, "export", "Export", YStdIcon::Save, &YPresetWindow::OnExportFolder);
    AddButton(*tree_, folderBar, "import", "Import", YStdIcon::Load, &YPresetWindow::OnImportFolder);

    list_ = &splitter.AddChild<YListBoxT<YPresetListItem>>("listbox");
    list_->SetCaption(TranslateText("Presets"), YCaptionType::Small);
    list_->SetItemHeight(0);
    list_->minimalClientSize = kListMinimalSize;
    list_->onDoubleClick.Connect(this, [this] { RunCommand(&YPresetWindow::OnLoadPreset); });
    list_->onEnter.Connect(this, [this] { RunCommand(&YPresetWindow::OnLoadPreset); });
    list_->SetHelp(TranslateText(
        "<name>Presets list</name> contains all presets available in selected folder. <control>Double-click</control> "
        "a preset or use <control>Load</control> button to load a preset. Use buttons in the bottom of the list to "
        "perform additional changes."));
    auto& presetBar = list_->AddLayout<YLayoutBottom>();
    loadPreset_ = &AddButton(*list_, presetBar, "load", "Load", YStdIcon::Load, &YPresetWindow::OnLoadPreset);
    AddButton(*list_, presetBar, "add", "Add", YStdIcon::Add, &YPresetWindow::OnAddPreset);
    replacePreset_ =
        &AddButton(*list_, presetBar, "replace", "Replace", YStdIcon::Process, &YPresetWindow::OnReplacePreset);
    deletePreset_ = &AddButton(*list_, presetBar, "delete", "Delete", YStdIcon::Delete, &YPresetWindow::OnDeletePreset);

    splitter.SetCell({0, 0}, tree_);
    splitter.SetCell({1, 0}, list_);
    CreateCloseButtonBar(*this);

    // Comes after the buttons have been made: a selection in the tree can lead through onSelect to
    // UpdateButtons(), which uses their pointers unchecked.
    SyncTree(nullptr);
    list_->SetFocus();
}

// Makes the button a child of `bar` and places it in `row`. Its click runs the command through
// RunCommand(), so a command may simply throw a YException to report a failure.
YButton& YPresetWindow::AddButton(YControl& bar, YLayout& row, const char* buttonName, const char* text, YStdIcon icon,
                                  void (YPresetWindow::*command)())
{
    auto& button = bar.AddChild<YButton>(buttonName, YContent(TranslateText(text), icon));
    button.tabStop = false;
    button.onClick.Connect(this, [this, command] { RunCommand(command); });
    row.AddLoaded(button);
    return button;
}

void YPresetWindow::RunCommand(void (YPresetWindow::*command)())
{
    // Declared first and so destroyed last: the window stays busy until the error box below has
    // been closed too.
    const BusyScope busy(*this);
    const YLifetime::Watch alive(GetLifetime());
    // Taken before the command, while the selected folder is still in the store. Afterwards the
    // session may hold a different tree, in which that folder can be found only by its place.
    const std::optional<FolderPlace> formerPlace = PlaceOfSelectedFolder();
    YString failure;
    try
    {
        (this->*command)();
    }
    catch (const YException& error)
    {
        failure = error.message;
    }
    // A window that went in a dialog of the command, with its editor, has no one to show anything to.
    if (!alive)
        return;

    // No node or row may outlive the element it shows, not even while the error box is open.
    SyncTree(GetSelectedFolder(), formerPlace);
    // SyncTree() returns at once when the tree version is unchanged, so the rows and buttons are
    // renewed here in either case.
    Actualise();
    if (!failure.IsEmpty())
        static_cast<void>(YMessageDialogWindow::ShowError(YContent(failure), this));
}

void YPresetWindow::RequireWritable() const
{
    // Before any prompt: the user would type in vain.
    if (!session_.IsWritable())
        throw YException(session_.GetOpenError());
}

void YPresetWindow::RefreshSession()
{
    // The place has to be noted before Refresh(), after which the selected element may no longer
    // belong to the session.
    const std::optional<FolderPlace> formerPlace = PlaceOfSelectedFolder();
    session_.Refresh();
    SyncTree(GetSelectedFolder(), formerPlace);
}

// Describes a folder by the steps from the root down, each a name and the number of earlier
// sibling folders with that name. The second "Bass" in the only "Synth" gives {Synth, 0}, {Bass,
// 1}; the root gives an empty place. Unlike a pointer, this survives a change of tree.
YPresetWindow::FolderPlace YPresetWindow::PlaceOf(const YXMLItem& folder)
{
    FolderPlace place;
    for (const YXMLItem* item = &folder; item->GetParent() != nullptr; item = item->GetParent())
    {
        const YString name = item->GetAttribute(kFolderNameAttribute);
        int ordinal = 0;
        for (const YXMLItem* before = item->GetPreviousSibling(); before != nullptr;
             before = before->GetPreviousSibling())
        {
            if (before->IsNamed(kFolderElement) && before->GetAttribute(kFolderNameAttribute) == name)
                ++ordinal;
        }
        // The walk goes upwards, so each step is put in front of those found before.
        place.insert(place.begin(), {name, ordinal});
    }
    return place;
}

// The reverse of PlaceOf(): an empty place gives the root, and a step that finds no folder ends
// the search with null.
YXMLItem* YPresetWindow::FindFolder(YXMLItem& root, const FolderPlace& place)
{
    YXMLItem* folder = &root;
    for (auto step = place.begin(); folder != nullptr && step != place.end(); ++step)
        folder = FindSubFolder(*folder, step->first, step->second);
    return folder;
}

// Nothing means that no folder of the store is selected, which differs from an empty place, the
// root.
std::optional<YPresetWindow::FolderPlace> YPresetWindow::PlaceOfSelectedFolder() const
{
    const YXMLItem* const folder = GetSelectedFolder();
    if (folder == nullptr || !session_.Holds(*folder))
        return std::nullopt;
    return PlaceOf(*folder);
}

void YPresetWindow::SyncTree(const YXMLItem* selectFolder, const std::optional<FolderPlace>& formerPlace)
{
    // The version stands for the nodes the control now shows; while it matches, the selection is
    // left alone and both arguments are ignored.
    if (shownTreeVersion_ == session_.GetTreeVersion())
        return;
    const auto lock = LockForWriting();
    // The list's rows may name elements that have left the store.
    list_->Clear();
    // The control must take the new root before DropOldTrees(), or it would still point at nodes
    // of a dropped tree.
    tree_->SetBorrowedRoot(&session_.GetTree());
    session_.DropOldTrees();
    shownTreeVersion_ = session_.GetTreeVersion();
    // A folder that has left the store, as after a change that could not be written, is found again by its place.
    const YXMLItem* folder = selectFolder != nullptr && session_.Holds(*selectFolder) ? selectFolder : nullptr;
    // The folder asked for comes first, then the one at the former place; if neither is found, the
    // root is selected.
    if (folder == nullptr && formerPlace)
        folder = FindFolder(session_.GetRoot(), *formerPlace);
    SelectFolder(folder != nullptr ? *folder : session_.GetRoot());
}

void YPresetWindow::SelectFolder(const YXMLItem& folder)
{
    YPresetTree* node = session_.GetTree().FindFolder(folder);
    // A folder without a node in the tree selects the root instead.
    tree_->SelectItem(node != nullptr ? node : &session_.GetTree());
}

YXMLItem* YPresetWindow::GetSelectedFolder() const
{
    // The check covers calls that come before BuildControls() has made the tree.
    const YPresetTree* node = tree_ != nullptr ? tree_->GetCurrent() : nullptr;
    return node != nullptr ? &node->GetFolderElement() : nullptr;
}

YXMLItem* YPresetWindow::GetSelectedPreset()
{
    const auto lock = LockForReading();
    YPresetListItem* row = list_->GetSelectedItem();
    // A row can outlast its element, so one whose preset has left the session counts as no
    // selection.
    return row != nullptr && session_.Holds(*row->preset) ? row->preset : nullptr;
}

void YPresetWindow::ShowPreset(const YXMLItem& preset)
{
    const YXMLItem& folder = FolderOf(preset);
    SelectFolder(folder);
    FillList();
    // Rows are matched by the element's address, so two presets with equal captions are not
    // confused. A preset that has no row leaves the selection as FillList() set it.
    for (int row = 0; row < list_->GetCount(); ++row)
    {
        if (list_->GetItem(row).preset == &preset)
        {
            list_->SetSelected(row);
            list_->EnsureVisible(row);
            break;
        }
    }
    UpdateButtons();
}

void YPresetWindow::Actualise()
{
    if (tree_ == nullptr)
        return YWindow::Actualise();
    SyncTree(GetSelectedFolder());
    FillList();
    UpdateButtons();
    YWindow::Actualise();
}

void YPresetWindow::UpdatePlacement()
{
    // The base class places the controls first; the rows are then measured and filled again.
    YWindow::UpdatePlacement();
    if (list_ != nullptr)
    {
        FillList();
        UpdateButtons();
    }
}

void YPresetWindow::FillList()
{
    const auto lock = LockForWriting();
    // The selection is kept by row number, not by preset. When another folder is shown, the same
    // row is selected there if it exists, and otherwise none is restored.
    const int selected = list_->GetCurrent();
    list_->Clear();
    if (tree_->GetCurrent() == nullptr)
        tree_->SetSelectedItem(&session_.GetTree());

    YXMLItem* const folder = GetSelectedFolder();
    int widest = 0;
    if (folder != nullptr)
    {
        const YControlDrawer drawer(*list_);
        for (YXMLItem& preset : folder->SubItems(kPresetElement))
        {
            // A preset without row content is skipped, so a row number need not be the preset's
            // position in the folder.
            const std::optional<YContent> shown = ui_.GetRowContent(preset);
            if (!shown)
                continue;
            widest = std::max(widest, shown->Measure(drawer).width);
            list_->AddItem(*shown, preset);
        }
    }
    // A widest caption of 120 gives a column of 130; an empty list gets the margin alone.
    list_->SetColumnWidth(widest + kColumnMargin);
    if (list_->IsValidIndex(selected))
    {
        list_->SetSelected(selected);
        list_->EnsureVisible(selected);
    }
}

void YPresetWindow::UpdateButtons()
{
    const YPresetTree* node = tree_->GetCurrent();
    // The root node has no parent, and the root can be neither renamed nor deleted. Both commands
    // check this again themselves.
    const bool isSubFolder = node != nullptr && node->GetParent() != nullptr;
    // Rows are enough to enable the buttons, even with none selected; the commands then find no
    // selected preset and do nothing.
    const bool hasRows = list_->GetCount() > 0;
    renameFolder_->SetEnabled(isSubFolder);
    deleteFolder_->SetEnabled(isSubFolder);
    loadPreset_->SetEnabled(hasRows);
    replacePreset_->SetEnabled(hasRows);
    deletePreset_->SetEnabled(hasRows);
}

void YPresetWindow::LoadState(const YXMLItem& item)
{
    const auto lock = LockForWriting();
    // The state is loaded twice because the list depends on the tree. The first pass leaves the
    // list out and restores the folder, Actualise() fills in that folder's rows, and the second
    // pass restores the list's state on them with the tree left out.
    list_->enableSaveState = false;
    YWindow::LoadState(item);
    list_->enableSaveState = true;
    Actualise();

    tree_->enableSaveState = false;
    YWindow::LoadState(item);
    tree_->enableSaveState = true;

    // The manager's current preset wins over the saved selection, but only once: it is cleared
    // below, so a later LoadState() keeps what was saved.
    if (pendingPreset_ != nullptr && session_.Holds(*pendingPreset_))
        ShowPreset(*pendingPreset_);
    pendingPreset_ = nullptr;
}

// Folders

void YPresetWindow::OnNewFolder()
{
    RequireWritable();
    YXMLItem* const parent = GetSelectedFolder();
    if (parent == nullptr)
        return;
    const std::optional<YString> name = AskName(*this, "Enter name of the new folder", TranslateText("New folder "));
    if (!name)
        return;
    YXMLItem& folder = session_.AddFolder(*parent, *name);
    // The tree needs a node for the new folder before it can be selected. The explicit selection
    // after it also covers the case where SyncTree() finds the version already shown and returns
    // early.
    SyncTree(&folder);
    SelectFolder(folder);
}

void YPresetWindow::OnRenameFolder()
{
    RequireWritable();
    YXMLItem* const folder = GetSelectedFolder();
    if (folder == nullptr || folder->GetParent() == nullptr)
        return;
    const std::optional<YString> name =
        AskName(*this, "Enter new name of the folder", folder->GetAttribute(kFolderNameAttribute));
    if (name)
        session_.RenameFolder(*folder, *name);
}

void YPresetWindow::OnDeleteFolder()
{
    RequireWritable();
    YXMLItem* const folder = GetSelectedFolder();
    if (folder == nullptr || folder->GetParent() == nullptr ||
        !Ask(*this, "Are you sure you want to delete selected folder including all presets and subfolders?"))
        return;
    // Read before the deletion, after which `folder` must not be used.
    YXMLItem* const parent = folder->GetParent();
    session_.DeleteFolder(*folder);
    SyncTree(parent);
}

void YPresetWindow::OnExportFolder()
{
    // Exporting changes nothing in the store, so it does not ask for a writable session as the
    // neighbouring commands do.
    const YXMLItem* const folder = GetSelectedFolder();
    if (folder == nullptr)
        return;
    const YFileFilterList filters = MakeFolderFilters();
    YFileDialog dialog(kFileDialogName, YFileDialog::Mode::Save, TranslateText("Export preset directory"), &filters,
                       {});
    if (dialog.ShowModal(this) != YModalValue::Ok)
        return;
    // The dialog's loop may have run anything meanwhile.
    if (session_.Holds(*folder))
        session_.ExportFolder(*folder, dialog.GetFilePath());
}

void YPresetWindow::OnImportFolder()
{
    RequireWritable();
    if (GetSelectedFolder() == nullptr)
        return;
    const YFileFilterList filters = MakeFolderFilters();
    YFileDialog dialog(kFileDialogName, YFileDialog::Mode::Open, TranslateText("Import preset directory"), &filters,
                       {});
    if (dialog.ShowModal(this) != YModalValue::Ok)
        return;
    // The file is read before the question, so a YException from reading it ends the command
    // before the user has agreed to replace anything.
    const YXMLItem imported = YPresetSession::ReadFolderFile(dialog.GetFilePath());
    if (!Ask(*this, "This function will remove all presets in selected directory and replace them with "
                    "presets loaded from the file. Are you sure you want to continue?"))
        return;
    // Fetched anew, since the selection may have changed while the dialogs were open.
    YXMLItem* const folder = GetSelectedFolder();
    if (folder == nullptr)
        return;
    session_.ImportFolder(*folder, imported);
    SyncTree(nullptr);
}

// Presets

void YPresetWindow::OnLoadPreset()
{
    // Brings the session up to date before the row is read. If that shows a new tree, the old rows
    // have been cleared, and without a selected row nothing is loaded.
    RefreshSession();
    const YXMLItem* const preset = GetSelectedPreset();
    if (preset == nullptr)
        return;
    session_.LoadPreset(*preset);
    // Reached only when LoadPreset() has not thrown.
    presetLoaded_ = true;
}

void YPresetWindow::OnAddPreset()
{
    RequireWritable();
    YXMLItem* const folder = GetSelectedFolder();
    if (folder == nullptr)
        return;
    // The window closes only after a preset has been added; a null result or an exception leaves
    // it open.
    if (session_.AddPreset(*folder, YPresetUI::AskNewPresetName(this), list_->GetCount()) != nullptr)
        EndModal(YModalValue::Cancel);
}

void YPresetWindow::OnReplacePreset()
{
    RequireWritable();
    YXMLItem* const preset = GetSelectedPreset();
    if (preset == nullptr || !Ask(*this, "Are you sure you want to replace selected preset?"))
        return;
    // If this throws, EndModal() is skipped and the window stays open beneath the error box.
    session_.ReplacePreset(*preset);
    EndModal(YModalValue::Cancel);
}

void YPresetWindow::OnDeletePreset()
{
    RequireWritable();
    YXMLItem* const preset = GetSelectedPreset();
    if (preset == nullptr || !Ask(*this, "Are you sure you want to delete selected preset?"))
        return;
    {
        // The row goes with its element, even if the store cannot be written.
        const auto lock = LockForWriting();
        // `preset` stays usable, as it points to the session's element and not to the row removed
        // here.
        list_->Clear();
    }
    session_.DeletePreset(*preset);
}
