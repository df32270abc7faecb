#pragma once

#include "gui/window/control/YPanel.h"
#include "plugin/core/automation/YParameterView.h"
#include "plugin/core/parameters/YParameterDescription.h"
#include "plugin/core/settings/YEditorMode.h"

#include <vector>

class YLayoutSwitch;
class YPlugin;
class YPluginHost;
class YScroller;

struct YOnPluginParameterChangeParams : YOnNotifyParams
{
    int index = 0; ///< in the effect's list
};

/// Shows a control for each of an effect's parameters, in the groups and grids that their descriptions ask for.
///
/// The controls edit copies of the descriptions, so the audio thread never meets a value that is half entered. Values
/// pass between the copies and the effect under the plug-in lock, which is always taken after the window's.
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

    /// Builds the controls for an effect, which must outlive them; null removes them. On the main page the panel
    /// follows the effect's requests, and the effect adds its own controls.
    void SetPlugin(YPluginHost* host, Page page = Page::Main);

    /// Removes the controls. Returns whether one of them had the focus.
    bool Clear();

    void RefreshParameter(int index) override;

    /// Shows every value, and which controls take input.
    void RefreshLayout() override;

    /// The control that shows the parameter at `index` on this panel's page: a group's panel, a button, a knob. Null
    /// for a parameter that the page does not show, or shows only as a switch in a caption. It lives until the panel
    /// is built anew or cleared.
    YControl* GetControl(int index) const noexcept;

    /// The window "Advanced settings"; null if no parameter asks for one.
    YPluginParameters* GetAdvancedWindow() const noexcept { return advancedWindow_.get(); }

    // Read by the next SetPlugin().
    bool groupsCollapsible = false; ///< every group can be collapsed, whatever its description asks
    bool singleContainer = false;   ///< one column "standard" at the left; the effect's controls fill the rest

    /// Posted for each change that the user makes, on either page.
    YEvent<YOnPluginParameterChangeParams> onParameterChange;

protected:
    /// The user or the effect itself has changed a parameter.
    virtual void OnParameterChanged(int /*index*/) {}

private:
    class Builder;

    /// One parameter as the panel shows it.
    struct Entry
    {
        YParameterDescription shown;
        bool groupOn = true;                     ///< what a group's switch shows
        YControl* control = nullptr;             ///< null for a switch in a caption
        YCaptionButton* captionSwitch = nullptr; ///< of such a switch or of a group, in the caption of `captionOwner`
        YControl* captionOwner = nullptr;
    };

    YPlugin& GetEffect() const;
    YControl& GetContent() const;

    // YPluginParametersBuilder.cpp
    void BuildControls(YEditorMode mode);

    void CopyDescriptions();
    void ListenToEffect();
    void ShowContent();

    /// Returns whether a caption has changed, which takes a new layout to show.
    bool RefreshParameterControl(int index);

    void OnControlChanged(int index);
    void OnButtonClick(int index);
    void OnNotify(int index);

    YPluginHost* host_ = nullptr;
    Page page_ = Page::Main;
    YScroller* scroller_;
    YContainer& fillContainer_;
    YLayoutSwitch& contentSwitch_;
    YControl* effectContainer_ = nullptr; ///< for the effect's own controls

    /// Where the effect keeps the editors of its special parameters, which the panel made; cleared with it.
    std::vector<YControl**> specialEditorSlots_;
    std::vector<Entry> entries_; ///< by index; controls point into it
    std::unique_ptr<YPluginParameters> advancedWindow_;
    YPluginParameters* mainPanel_ = this;

    // These carry the effect's requests to the user-interface thread.
    YEvent<YOnItemParams<int>> notifyEvent_;
    YEvent<> updateAllEvent_;
    std::unique_ptr<YEventTarget> effectListener_;
};
