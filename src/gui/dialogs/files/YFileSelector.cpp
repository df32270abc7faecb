/*
 * Keeps a file list in step with a directory tree. A selection in the tree runs Refresh(), which
 * reads the tree's current folder through the filters into the list, and the selection is then
 * passed on through the selector's own events. The tree holds the only record of the current
 * folder, so it exists even when just the list is shown. SetPath(), SetFilters() and LoadState()
 * call Refresh() while holding the write lock that it takes again, so they rely on nested locking.
 * The command buttons act on the tree or the list directly, and the drives menu changes the tree's
 * root.
 */
#include "gui/dialogs/files/YFileSelector.h"

#include "core/diagnostics/ReportSink.h"
#include "core/object/YException.h"
#include "core/text/Translation.h"
#include "core/text/YStringFormatter.h"
#include "data/files/YFile.h"
#include "gui/controls/ControlHelp.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/panels/YSplitter.h"
#include "gui/controls/windows/MenuRow.h"
#include "gui/dialogs/files/FolderCommands.h"
#include "gui/lists/directory/DirectoryIcons.h"
#include "gui/lists/directory/YDirectoryTreeControl.h"
#include "gui/lists/files/YFileListBox.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/window/layouts/YLayoutSide.h"

#include "gui/graphics/bitmaps/YBitmap.h"

#include <optional>

namespace
{
constexpr int kLeastVisibleRows = 4;
constexpr int kDriveIconSize = 16;

/// The places of the tree that shows all drives; none is the folder above the drives.
struct Place
{
    const char* buttonName;
    const char* caption;
    std::optional<YFile::SystemPath> folder;
};

// The digits are button names and the second strings are captions that get translated. "Root" has
// no system path, so its button sets the empty root path.
constexpr Place kPlaces[] = {
    {"0", "Root", std::nullopt},
    {"1", "Documents", YFile::SystemPath::UserDocuments},
    {"2", "Home", YFile::SystemPath::User},
    {"3", "Desktop", YFile::SystemPath::UserDesktop},
};

// Adds up the extensions of all filters without looking for duplicates: two filters with the same
// single extension count as 2. Null filters count as 0, which is not the 1 that turns icons off.
int CountExtensions(const YFileFilterList* filters)
{
    int count = 0;
    if (filters != nullptr)
        for (const YFileFilter& filter : *filters)
            count += filter.extensions.GetCount();
    return count;
}
} // namespace

// The filters are kept as a bare pointer and read again at each Refresh(), so the caller keeps
// ownership. The tree is built before the list, and list_ is still null while the folder commands
// are created, so that step may touch only the tree.
YFileSelector::YFileSelector(YControl* parent, YString selectorName, const YString& rootPath,
                             const YFileFilterList* filters, std::uint16_t options)
    : YPanel(parent, std::move(selectorName), false), filters_(filters)
{
    const bool listOnly = (options & kListOnly) != 0;
    YSplitter* splitter = nullptr;
    if (!listOnly)
    {
        splitter = &AddChild<YSplitter>("splitter");
        splitter->SetGridSize({2, 1});
        splitter->useParentHelp = true;
        SetClientControl(splitter);
    }
    // Parent of both the tree and the list: the splitter if there is one, otherwise this panel
    // itself.
    YControl& home = splitter != nullptr ? static_cast<YControl&>(*splitter) : *this;

    tree_ = &home.AddChild<YDirectoryTreeControl>("DirectoryTree", rootPath, false, (options & kTreeIcons) != 0);
    tree_->useParentHelp = true;
    tree_->minVisibleRows = kLeastVisibleRows;
    // One selection in the tree has three effects: the list is refilled, and both onFolderChange
    // and onChange are raised. A selection in the list raises onChange alone.
    tree_->onSelect.Connect(this, [this] { Refresh(); });
    tree_->onSelect.Connect(&onFolderChange, &YEvent<>::Relay);
    tree_->onSelect.Connect(&onChange, &YEvent<>::Relay);
    if ((options & kFolderCommands) != 0)
        CreateFolderCommands(nullptr, false);

    // With kStandardOptions, 0x76, both icon bits are set: filters with one extension in all give
    // a list without icons, while two extensions, or null filters, give one with icons.
    const bool listIcons =
        (options & kListIcons) != 0 && !((options & kNoIconsForOneExtension) != 0 && CountExtensions(filters) == 1);
    list_ = &home.AddChild<YFileListBox>("FileList", false, listIcons);
    list_->useParentHelp = true;
    list_->minVisibleRows = kLeastVisibleRows;
    list_->onDoubleClick.Connect(this, [this] { OnFileActivated(); });
    list_->onSelect.Connect(&onChange, &YEvent<>::Relay);
    // Posted with the selector as the argument, so that listeners get this control and not the
    // inner list.
    list_->onClick.Connect(this, [this] { onFileClick.Post({this}); });
    if ((options & kFileCommands) != 0)
        CreateFileCommands(nullptr, false);

    if ((options & kCaptions) != 0)
    {
        tree_->caption = TranslateText("Directory tree");
        tree_->captionType = YCaptionType::Small;
        list_->caption = TranslateText("Available files");
        list_->captionType = YCaptionType::Small;
    }

    if (listOnly)
    {
        // The tree is hidden rather than left out, because Refresh(), GetPath() and GetRootPath()
        // still read from it.
        tree_->SetVisible(false);
        SetClientControl(list_);
    }
    else
    {
        splitter->SetCell({0, 0}, tree_);
        splitter->SetCell({1, 0}, list_);
    }

    // A YException from creating the folder does not end the construction. If the folder is still
    // not there at the next Refresh(), the list is emptied and disabled.
    try
    {
        YFile::CreatePath(rootPath);
    }
    catch (const YException& error)
    {
        NoOperation(FormatText("SYSTEM EXCEPTION! {0}",
                               "YFileSelector::YFileSelector create root path " + rootPath + ": " + error.message));
    }
}

// Defined here because the header only declares YMenu and YBitmap, and destroying their unique_ptr
// members needs the complete types. Members go in reverse order of declaration, so the menu is
// destroyed before the icons its items show.
YFileSelector::~YFileSelector() = default;

void YFileSelector::SetPath(const YString& relativePath, const YString& fileName)
{
    const auto lock = LockForWriting();
    tree_->SelectPath(relativePath);
    // Refills the list explicitly, since only this call can carry the file name to be made
    // current.
    Refresh(fileName);
}

void YFileSelector::SetFilters(const YFileFilterList* filters)
{
    const auto lock = LockForWriting();
    filters_ = filters;
    // The selected name is read before Refresh() starts to refill the list, which is what lets the
    // same file be found again afterwards.
    Refresh(GetSelectedFileName());
}

void YFileSelector::SelectFile(const YString& fileName)
{
    const auto lock = LockForWriting();
    const int index = list_->FindItemByText(fileName);
    if (!list_->IsValidIndex(index))
        return;
    list_->SetSelected(index);
    // The current item and the set of selected items are separate in a multi-select list, so the
    // old set is cleared and then holds just this file.
    if (list_->multiSelect)
    {
        list_->SelectAll(false);
        list_->SetItemSelected(index, true);
    }
}

void YFileSelector::Refresh(const YString& fileName)
{
    const auto lock = LockForWriting();
    const YString path = tree_->GetCurrentPath();
    // The empty path stands for all drives and is no directory on disk, so it skips the directory
    // test.
    bool isReadable = path.IsEmpty() || YFile::IsDirectory(path);
    if (isReadable)
    {
        try
        {
            list_->SetPath(path, filters_);
        }
        catch (const YException&)
        {
            // A folder can pass the test above and still fail when it is read, for example if
            // access is denied. Both cases end in the same branch below.
            isReadable = false;
        }
    }

    if (!isReadable)
    {
        // The focus moves on while the list is still enabled, so that it does not stay on a
        // control that can no longer take input.
        if (list_->HasFocus())
            list_->FocusNextControl();
        list_->SetEnabled(false);
        list_->Clear();
        return;
    }
    // Undoes the disabling by an earlier refresh that could not read its folder.
    list_->SetEnabled(true);
    if (!fileName.IsEmpty())
        SelectFile(fileName);
}

YString YFileSelector::GetPath() const
{
    return tree_->GetPath();
}

YString YFileSelector::GetRootPath() const
{
    return tree_->GetRootPath();
}

YString YFileSelector::GetSelectedFileName() const
{
    return list_->GetSelectedFileName();
}

// Creates the button as a child of the owner and places it in the layout. The button is returned
// so that the caller can connect its onClick. The names need to differ only within one owner:
// "rename" and "delete" exist under both the tree and the list.
YControl& YFileSelector::AddCommandButton(YControl& owner, YLayout& layout, const YString& buttonName, const char* text,
                                          bool flat)
{
    auto& button = owner.AddChild<YButton>(buttonName, YContent(TranslateText(text)));
    button.controlType = flat ? YControlType::NoBackground : YControlType::Button;
    // The Tab key passes over these buttons and goes on between the larger controls.
    button.tabStop = false;
    layout.AddLoaded(button);
    return button;
}

// A given layout receives only create, rename and delete; the row of places goes below the tree in
// either case. Whether there are places is decided once, from the root path at this moment, so
// they remain after one of them has changed the root.
void YFileSelector::CreateFolderCommands(YLayout* layout, bool flat)
{
    const auto lock = LockForWriting();
    YDirectoryTreeControl& tree = *tree_;
    YLayout& commands = layout != nullptr ? *layout : tree.AddLayout<YLayoutBottom>();
    AddCommandButton(tree, commands, "create", "Create", flat).onClick.Connect(&tree, [&tree] {
        OnCreateFolder(tree);
    });
    AddCommandButton(tree, commands, "rename", "Rename", flat).onClick.Connect(&tree, [&tree] {
        OnRenameFolder(tree);
    });
    AddCommandButton(tree, commands, "delete", "Delete", flat).onClick.Connect(&tree, [&tree] {
        OnDeleteFolder(tree);
    });
    if (!tree.GetRootPath().IsEmpty())
        return;

    YLayout& places = tree.AddLayout<YLayoutBottom>();
    for (const Place& place : kPlaces)
    {
        // The place is captured by value, so the handler does not depend on the loop variable.
        AddCommandButton(tree, places, place.buttonName, place.caption, flat).onClick.Connect(&tree, [&tree, place] {
            tree.SetRootPath(place.folder ? YFile::GetSystemPath(*place.folder) : YString(), true);
        });
    }
    AddCommandButton(tree, places, "Drives", "Drives", flat).onClick.Connect(this, [this] { ShowDrives(); });
}

void YFileSelector::CreateFileCommands(YLayout* layout, bool flat)
{
    const auto lock = LockForWriting();
    YFileListBox& list = *list_;
    YLayout& commands = layout != nullptr ? *layout : list.AddLayout<YLayoutBottom>();
    AddCommandButton(list, commands, "rename", "Rename", flat).onClick.Connect(&list, [&list] { OnRenameEntry(list); });
    AddCommandButton(list, commands, "delete", "Delete", flat).onClick.Connect(&list, [&list] { OnDeleteEntry(list); });
}

void YFileSelector::ShowDrives()
{
    // The old menu goes first because its items show the icons and its onClose handler reads the
    // paths, both of which are cleared next.
    drivesMenu_.reset();
    driveIcons_.clear();
    drivePaths_.Clear();
    YFile::GetDrives(drivePaths_);
    drivesMenu_ = std::make_unique<YMenu>();
    for (int index = 0; index < drivePaths_.GetCount(); ++index)
    {
        // Each bitmap has its own allocation, so its address stays the same when the vector grows
        // while items already refer to it.
        auto& icon = *driveIcons_.emplace_back(std::make_unique<YBitmap>());
        LoadDirectoryIcon(drivePaths_[index], icon, kDriveIconSize);
        drivesMenu_->AddItem(YPlainText{drivePaths_[index]}, icon, index);
    }
    drivesMenu_->Actualise();
    // Each item's number is its index in drivePaths_. With three drives the results 0 to 2 choose
    // a root, while a negative result or one from 3 up leaves the tree as it is.
    drivesMenu_->onClose.Connect(this, [this] {
        const std::int64_t chosen = drivesMenu_->GetResult();
        if (chosen >= 0 && chosen < drivePaths_.GetCount())
            tree_->SetRootPath(drivePaths_[static_cast<int>(chosen)], true);
    });
    // The menu is modeless, so it can outlast this call. That is why the menu, its icons and the
    // paths are members and not locals.
    drivesMenu_->ShowModeless(tree_);
}

void YFileSelector::GetHelp(YXMLItem& document) const
{
    const auto lock = LockForReading();
    YPanel::GetHelp(document);
    DescribeControl(document, "File selector",
                    "File selector contains a directory tree you use to move across the file system. In many cases "
                    "the range is limited to a subtree to maintain better organisation. Next to the tree you can see "
                    "list of files present in selected directory. There is a splitter between both of them you can "
                    "use to change size of both of the lists.");
}

// Loads the same state twice. The first pass leaves out the list and restores the tree's folder,
// Refresh() then fills the list from it, and the second pass leaves out the tree and restores the
// list. In a single pass the saved file could be looked for before its folder is listed.
void YFileSelector::LoadState(const YXMLItem& item)
{
    const auto lock = LockForWriting();
    list_->enableSaveState = false;
    YPanel::LoadState(item);
    list_->enableSaveState = true;
    Refresh();
    tree_->enableSaveState = false;
    YPanel::LoadState(item);
    tree_->enableSaveState = true;
}

void YFileSelector::OnFileActivated()
{
    // A double-click can come when no item is current, as in an empty list; nothing is raised
    // then.
    if (list_->IsValidIndex(list_->GetCurrent()))
        onFileActivate.Post({this});
}
