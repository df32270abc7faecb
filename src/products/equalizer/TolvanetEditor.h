#pragma once

#include "gui/controls/values/YControlValue.h"
#include "plugin/core/editor/YProductEditor.h"

#include <memory>

class TolvanetAreasEditor;
class TolvanetAudioEffectPlugin;
class TolvanetDisplay;
class YAnalyzerButtons;
class YButton;
class YControl;
class YEqualizerBandEditors;

/// The editor of the equalizer: one display fills the product's area, with the analyzer's spectrum behind the
/// response curve and the six band points, which the user drags, widens and switches with the mouse; a right click on
/// a point opens its band window. Above it a row holds "Areas", "Auto-listen" and the analyzer's buttons; below it the
/// collapsible "Bands" panel holds the band table, with "Reset" and "Invert".
///
/// Every edit of a band, in the display, the table or the band window, goes through the handle of the bands' special
/// parameter, which tells the host and makes the effect update the filters; the display repaints on the idle after the
/// filters changed, whoever changed them.
class TolvanetEditor final : public YProductEditor
{
public:
    explicit TolvanetEditor(YEditorContext& context);
    ~TolvanetEditor() override;

    void DescribePanel(YPanelLayout& layout) const override;

    void CreateControls(YControl& container) override;
    void DestroyControls(YControl& container) override;
    void OnIdle() override;
    void OnOutdated() override;

    /// Null while the controls do not exist.
    TolvanetDisplay* GetDisplay() const noexcept { return display_; }
    YEqualizerBandEditors* GetBandEditors() const noexcept { return bandEditors_.get(); }

private:
    void CreateButtonRow(YControl& container);
    void CreateBandsPanel(YControl& container);
    /// That of the band window's settings, after the editor mode.
    YValueControlKind GetControlKind() const;
    void OnAreasClicked(YButton& button);
    /// The display's areas graph shows the stored areas.
    void ShowStoredAreas();
    void OnAutoListenClicked();
    /// Shows the switch as the stored setting now is.
    void FollowAutoListen();

    TolvanetAudioEffectPlugin& effect_;
    TolvanetDisplay* display_ = nullptr; ///< in the container's tree
    YButton* autoListen_ = nullptr;      ///< likewise
    std::unique_ptr<YAnalyzerButtons> buttons_;
    std::unique_ptr<YEqualizerBandEditors> bandEditors_; ///< with the band window, closed before the controls go
    std::unique_ptr<TolvanetAreasEditor> areasEditor_;   ///< while the "Areas" button's command runs
};
