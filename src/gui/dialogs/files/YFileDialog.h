#pragma once

#include "data/files/YFileFilter.h"
#include "gui/dialogs/files/YFileSelector.h"
#include "gui/window/control/YControl.h"

#include <cstdint>
#include <memory>

class YButton;
class YContainer;
class YEdit;
class YMenu;

/// The window in which a file to load or to save is chosen, below a root folder that it never leaves.
///
///     const YFileFilterList filters{YFileFilter(TranslateText("Presets"), "qfp")};
///     YFileDialog dialog("PresetSave", YFileDialog::Mode::Save, TranslateText("Save preset"), &filters, folder);
///     if (dialog.ShowModal(this) == YModalValue::Ok)
///         Save(dialog.GetFilePath());
///
/// Every path it takes or gives is below the root path, apart from GetFilePath(). Closing the window gives Cancel.
/// Its state (folder, filter and name) is kept only when a file was chosen.
class YFileDialog final : public YControl
{
public:
    enum class Mode
    {
        Open, ///< the file must exist
        Save, ///< with a name field; an existing file is replaced only when the user agrees
    };

    /// The filters, which may be null, must live as long as the dialog. For the options see YFileSelector.
    YFileDialog(YString dialogName, Mode mode, const YString& title, const YFileFilterList* filters,
                const YString& rootPath, std::uint16_t options = YFileSelector::kStandardOptions);
    ~YFileDialog() override;

    YString GetRootPath() const;

    /// The current folder below the root path.
    YString GetPath() const;

    /// The name of the file, with the current filter's one extension when it has none; empty when there is none or
    /// when a typed name would lead out of the folder.
    YString GetFileName() const;

    /// The whole path of the chosen file, or empty.
    YString GetFilePath() const;

    /// Shows a folder below the root path; with `keep` a saved folder does not replace it. A folder that is not there
    /// or lies outside the root is told in an error box: Cancel then, or Gone if this dialog went while it waited.
    YModalValue SetPath(const YString& relativePath, bool keep = false);

    /// Makes the file current and puts its name into the name field; with `keep` a saved name does not replace it.
    void SetFileName(const YString& fileName, bool keep = false);

    /// "Description (ext1;ext2)", or the description alone.
    YString GetFilterText(int index) const;

    YFileSelector& GetSelector() const noexcept { return *selector_; }
    YContainer& GetCustomPanel() const noexcept { return *custom_; }

    bool SaveState(YXMLItem& item) const override;
    void LoadState(const YXMLItem& item) override;

private:
    void AddButtons();
    void AddNameField();
    const YFileFilter* GetCurrentFilter() const;
    YString GetSingleExtension() const;
    void ApplyFilter();
    void ShowFilterMenu();
    void TakeSelectedFileName();
    void OnEntryActivated();
    void OnOk();
    void EndWithResult(YModalValue result);

    bool saveMode_;
    YEdit* pathField_ = nullptr;
    YFileSelector* selector_ = nullptr;
    YEdit* nameField_ = nullptr;
    YButton* filterButton_ = nullptr;
    YContainer* custom_ = nullptr;
    std::unique_ptr<YMenu> filterMenu_;
    const YFileFilterList* filters_;
    int filterIndex_ = 0;
    YFileFilterList currentFilter_; ///< a copy of the current filter, which the selector applies
};
