#pragma once

#include "gui/window/control/YPanel.h"
#include "plugin/core/automation/YParameterView.h"
#include "plugin/core/editor/ParameterControls.h"
#include "plugin/core/editor/YPanelLayout.h"
#include "plugin/core/parameters/YParameterDescription.h"
#include "plugin/core/settings/YEditorMode.h"

#include <vector>

class YLayoutSwitch;
class YParameterHandle;
class YParameterHandles;
class YPlugin;
class YPluginHost;
class YScroller;
class YSpecialParameterAttachment;

struct YOnPluginParameterChangeParams : YOnNotifyParams
{
    int index = 0; ///< in the effect's list
};

/// Shows a control for each of an effect's parameters, in the groups and grids that their descriptions ask for.
///
/// Each control reads, changes and follows its parameter through the parameter's handle, as every other control does:
/// it edits a value of its own, which the handle takes when the user has finished, so the audio thread never meets a
/// value that is half entered. The panel hears of every change through the handles, whatever made it.
class YPluginParameters : public YPanel, public YParameterView
{
public:
    /// Which of the parameters a panel shows.
    enum class Page
    {
        Main,
        Advanced,
    };

    YPluginParameters(YControl* parent, YString panelName, bool framed = false, bool scrolls = false);
    ~YPluginParameters() override;

    /// Builds the controls for the effect of `parameters`, which must outlive them; null removes them. On the main page
    /// the panel hears of every change through the handles, follows the effect's requests, and the effect adds its own
    /// controls.
    void SetPlugin(YParameterHandles* parameters, Page page = Page::Main);

    /// Removes the controls. Returns whether one of them had the focus.
    bool Clear();

    void RefreshParameter(int index) override;

    /// Shows every value, and which controls take input.
    void RefreshLayout() override;

    /// The control that shows the parameter at `index` on this panel's page: a group's panel, a button, a knob. Null
    /// for a parameter that the page does not show, or shows only as a switch in a caption. It lives until the panel
    /// is built anew or cleared.
    YControl* GetControl(int index) const noexcept;

    /// The editor that the main page shows for the special parameter at `index` of the effect's list, such as a
    /// signal generator's; null for one that it shows none for. It lives until the panel is built anew or cleared.
    YControl* GetSpecialControl(int index) const noexcept;

    /// The window "Advanced settings"; null if no parameter asks for one.
    YPluginParameters* GetAdvancedWindow() const noexcept { return advancedWindow_.get(); }

    // Read by the next SetPlugin().
    YPanelLayout layout;            ///< the product editor's wishes; the advanced window gets them too
    bool groupsCollapsible = false; ///< every group can be collapsed, whatever its description asks
    bool singleContainer = false;   ///< one column "standard" at the left; the effect's controls fill the rest

    /// Posted for each change that the user makes, on either page.
    YEvent<YOnPluginParameterChangeParams> onParameterChange;

private:
    class Builder;

    /// One parameter as the panel shows it.
    struct Entry
    {
        /// What is fixed in the parameter: its kind, names and range.
        const YParameterDescription& Record() const noexcept;

        YParameterHandle* handle = nullptr;
        YShownParameterValue shown;              ///< what its controls show and edit
        bool enabled = true;                     ///< whether they take input
        YControl* control = nullptr;             ///< null for a switch in a caption
        YCaptionButton* captionSwitch = nullptr; ///< of such a switch or of a group, in the caption of `captionOwner`
        YControl* captionOwner = nullptr;
    };

    YPlugin& GetEffect() const;
    YControl& GetContent() const;

    // YPluginParametersBuilder.cpp
    void BuildControls(YEditorMode mode);

    /// Makes an entry for each parameter, showing what its handle holds.
    void CreateEntries();
    void ListenToEffect();

    /// Fills the entry from its handle. Returns whether what a caption shows has changed.
    bool ReadEntry(Entry& entry) const;
    void ShowContent();

    /// Returns whether a caption has changed, which takes a new layout to show.
    bool RefreshParameterControl(int index);

    void OnControlChanged(int index);
    void OnButtonClick(int index);
    void OnNotify(int index);

    YParameterHandles* parameters_ = nullptr;
    YPluginHost* host_ = nullptr; ///< that of `parameters_`
    Page page_ = Page::Main;
    YScroller* scroller_;
    YContainer& fillContainer_;
    YLayoutSwitch& contentSwitch_;
    YControl* effectContainer_ = nullptr; ///< for the effect's own controls

    std::vector<Entry> entries_;             ///< by index; controls point into it
    std::vector<YControl*> specialControls_; ///< by index among the special parameters; null where none is shown
    std::vector<std::unique_ptr<YSpecialParameterAttachment>> specialAttachments_; ///< one for each editor shown
    std::unique_ptr<YPluginParameters> advancedWindow_;
    YPluginParameters* mainPanel_ = this;

    // These carry the effect's requests to the user-interface thread.
    YEvent<YOnItemParams<int>> notifyEvent_;
    YEvent<> updateAllEvent_;
    std::unique_ptr<YEventTarget> effectListener_;
};
