#pragma once

#include "data/files/YFileFilter.h"
#include "gui/window/control/YPanel.h"

#include <cstdint>
#include <memory>
#include <vector>

class YBitmap;
class YDirectoryTreeControl;
class YFileListBox;
class YLayout;
class YMenu;

/// A directory tree beside the list of the files in its current folder, with a splitter between them.
///
///     YFileSelector selector(&dialog, "fileselector", presetFolder, &filters, YFileSelector::kStandardOptions);
///     selector.onFileActivate.Connect(&dialog, [&] { Open(selector.GetSelectedFilePath()); });
///
/// Every path it takes is below its root path; the empty root path stands for all drives.
class YFileSelector : public YPanel
{
public:
    enum Option : std::uint16_t
    {
        kCaptions = 0x01,       ///< "Directory tree" above the tree, "Available files" above the list
        kFolderCommands = 0x02, ///< buttons that create, rename and delete folders
        kFileCommands = 0x04,   ///< buttons that rename and delete files
        kTreeIcons = 0x10,
        kListIcons = 0x20,
        kNoIconsForOneExtension = 0x40, ///< the list shows no icons when the filters hold one extension in all
        kListOnly = 0x80,               ///< the tree is there but hidden, and the list fills the selector
    };

    /// What the file dialog and the XML creator give.
    static constexpr std::uint16_t kStandardOptions = 0x76;

    /// The filters, which may be null, must live as long as the selector. Creates the root path if it is missing.
    YFileSelector(YControl* parent, YString selectorName, const YString& rootPath, const YFileFilterList* filters,
                  std::uint16_t options);
    ~YFileSelector() override;

    /// Shows a folder below the root path and makes a file in it current; no folder event is raised.
    void SetPath(const YString& relativePath, const YString& fileName = {});

    /// Reads the folder again through other filters, which must live as long as the selector; the current file stays
    /// current if they still show it.
    void SetFilters(const YFileFilterList* filters);

    /// Makes the file of that name current, whatever its case; does nothing if the list has none.
    void SelectFile(const YString& fileName);

    /// Fills the list from the tree's current folder, or empties and disables it if that cannot be read.
    void Refresh(const YString& fileName = {});

    /// The current folder below the root path; empty for the root.
    YString GetPath() const;
    YString GetRootPath() const;
    YString GetSelectedFileName() const;

    YDirectoryTreeControl& GetTree() const noexcept { return *tree_; }
    YFileListBox& GetFileList() const noexcept { return *list_; }

    /// Adds the folder commands below the tree, or to the layout given; with all drives also the places and "Drives".
    void CreateFolderCommands(YLayout* layout, bool flat);

    /// Adds "rename" and "delete" below the list, or to the layout given.
    void CreateFileCommands(YLayout* layout, bool flat);

    /// Shows the drives in a menu, from which the user chooses the tree's root.
    void ShowDrives();

    void GetHelp(YXMLItem& document) const override;
    bool IsFocusable() const override { return true; }

    /// Restores the tree's folder first, then the list's current file in it.
    void LoadState(const YXMLItem& item) override;

    YEvent<> onFolderChange; ///< the tree's selection changed
    YEvent<> onFileClick;    ///< a button was released over the list
    YEvent<> onFileActivate; ///< a file was double-clicked

private:
    void OnFileActivated();
    YControl& AddCommandButton(YControl& owner, YLayout& layout, const YString& buttonName, const char* text,
                               bool flat);

    const YFileFilterList* filters_;
    YDirectoryTreeControl* tree_ = nullptr;
    YFileListBox* list_ = nullptr;
    YStringList drivePaths_;                           ///< item i of the drives menu stands for path i
    std::vector<std::unique_ptr<YBitmap>> driveIcons_; ///< the menu's items show them
    std::unique_ptr<YMenu> drivesMenu_;
};
