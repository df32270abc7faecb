#pragma once

#include "gui/lists/listbox/YListBoxT.h"
#include "gui/lists/trees/YTreeControlT.h"
#include "gui/presets/PresetTreeItems.h"
#include "gui/window/control/YWindow.h"
#include "presets/YPresetSession.h"

#include <optional>
#include <utility>
#include <vector>

class YButton;
class YPresetUI;

/// A row of the preset list: what the preset's kind shows, and the preset it stands for.
class YPresetListItem : public YListBoxItem
{
public:
    YPresetListItem(const YContent& shown, YXMLItem& element) : YListBoxItem(shown), preset(&element) {}

    YXMLItem* preset; ///< in the window's session, which outlives the row
};

/// The preset management window: the folders of a store beside the presets of the selected one, a row of buttons
/// under each, and "Close". Every button works through a YPresetSession, which writes the store at once and first
/// takes in what other instances saved; the window then shows the store as it is. Failures show in an error box.
///
/// YPresetUI::ShowPresetWindow() makes it, after the online exchange when that is due.
class YPresetWindow final : public YWindow
{
public:
    /// Builds the window, still hidden. The owner may be null.
    YPresetWindow(YPresetUI& ui, YControl* owner);
    ~YPresetWindow() override;

    YPresetSession& GetSession() noexcept { return session_; }
    YTreeControlT<YPresetTree>& GetTree() const noexcept { return *tree_; }
    YListBoxT<YPresetListItem>& GetList() const noexcept { return *list_; }

    /// The folder element of the tree's selected node, or null.
    YXMLItem* GetSelectedFolder() const;

    /// The preset of the list's selected row, or null.
    YXMLItem* GetSelectedPreset();

    /// Selects the preset's folder and its row.
    void ShowPreset(const YXMLItem& preset);

    /// Whether one of its buttons is at work, perhaps in a dialog: the window must not be destroyed then.
    bool IsBusy() const noexcept { return busy_ > 0; }

    /// Whether a preset was loaded from the window since it opened.
    bool HasLoadedPreset() const noexcept { return presetLoaded_; }

    // The buttons' commands

    void OnNewFolder();
    void OnRenameFolder();
    void OnDeleteFolder();
    void OnExportFolder();
    void OnImportFolder();
    void OnLoadPreset();
    void OnAddPreset();
    void OnReplacePreset();
    void OnDeletePreset();

    /// Fills the list from the selected folder, after taking in what others saved, and enables the buttons.
    void Actualise() override;
    void UpdatePlacement() override;

    /// Restores the folder first and then the row in it; the manager's current preset wins over both.
    void LoadState(const YXMLItem& item) override;

    /// Posted when a command has ended while the window is no longer wanted.
    YEvent<> onIdle;
    bool retired = false;

private:
    class BusyScope;

    void BuildControls();
    YButton& AddButton(YControl& bar, YLayout& row, const char* buttonName, const char* text, YStdIcon icon,
                       void (YPresetWindow::*command)());
    void RunCommand(void (YPresetWindow::*command)());

    void RequireWritable() const;

    /// Takes in what others saved and rebuilds the tree if the folders changed. Errors show in a box.
    void RefreshSession();

    /// Where a folder lies in the store, from the top down: each folder's name, and how many folders of that name come
    /// before it beside it. Names need not be unique, and the folder that the user chose must be found again when the
    /// elements have been made anew, as after a change that could not be written.
    using FolderPlace = std::vector<std::pair<YString, int>>;
    static FolderPlace PlaceOf(const YXMLItem& folder);
    /// The folder at that place of the store, or null.
    static YXMLItem* FindFolder(YXMLItem& root, const FolderPlace& place);
    std::optional<FolderPlace> PlaceOfSelectedFolder() const;

    /// Gives the tree the session's folders, keeping the selection where its folder still is in the store, or else at
    /// `formerPlace`, where the selected folder was before the change, if a folder is there; otherwise at the root.
    void SyncTree(const YXMLItem* selectFolder, const std::optional<FolderPlace>& formerPlace = std::nullopt);
    void FillList();
    void UpdateButtons();
    void SelectFolder(const YXMLItem& folder);

    YPresetUI& ui_;
    YPresetSession session_;
    int shownTreeVersion_ = -1;
    YTreeControlT<YPresetTree>* tree_ = nullptr;
    YListBoxT<YPresetListItem>* list_ = nullptr;
    YButton* renameFolder_ = nullptr;
    YButton* deleteFolder_ = nullptr;
    YButton* loadPreset_ = nullptr;
    YButton* replacePreset_ = nullptr;
    YButton* deletePreset_ = nullptr;
    const YXMLItem* pendingPreset_ = nullptr;
    int busy_ = 0;
    bool presetLoaded_ = false;
};
