#pragma once

#include "gui/meters/MeterStrip.h"
#include "plugin/core/editor/YProductEditor.h"

#include <memory>

class DrovikAudioEffectPlugin;
struct DrovikMeters;
class YAnalyzerButtons;
class YAnalyzerDisplay;

/// The editor of the spectrum analyzer: its display fills the product's area, with the analyzer's buttons in a row
/// above it, and at the right the "Meters" panel with the peak and loudness meters of every channel. The display
/// reads the curves that the audio thread publishes on every idle; the effect measures the levels while the meters
/// exist.
class DrovikEditor final : public YProductEditor
{
public:
    /// `clock` drives the meters' fall and hold; a steady clock of milliseconds when empty.
    explicit DrovikEditor(YEditorContext& context, MeterStrip::Clock clock = {});
    ~DrovikEditor() override;

    void DescribePanel(YPanelLayout& layout) const override;

    void CreateControls(YControl& container) override;
    void DestroyControls(YControl& container) override;
    void OnIdle() override;
    void OnOutdated() override;

    YAnalyzerDisplay* GetDisplay() const noexcept { return display_; }
    MeterStrip& GetMeters() noexcept { return meters_; }

private:
    void CreateMeters(YControl& container);
    /// Shows as many bars as the processing has channels, once it has been prepared.
    void FollowFormat();
    /// Has the effect measure the channels that the meters show.
    void FollowChannelWindow();

    DrovikAudioEffectPlugin& effect_;
    MeterStrip meters_;
    DrovikMeters* measurements_ = nullptr; ///< the effect's, while the controls exist
    YAnalyzerDisplay* display_ = nullptr;  ///< in the container's tree
    std::unique_ptr<YAnalyzerButtons> buttons_;
};
