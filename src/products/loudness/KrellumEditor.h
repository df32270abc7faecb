#pragma once

#include "gui/meters/LoudnessScales.h"
#include "gui/meters/MeterStrip.h"
#include "plugin/core/editor/YProductEditor.h"

class KrellumAudioEffectPlugin;
class YSelector;
class YTracker;
struct LoudnessMeasurements;

/// The loudness analyzer's face: a column of horizontal meters, one row for each reading (sample peak and true peak
/// of every channel, momentary, short-term and integrated loudness and the loudness range), each bar with its own
/// caption, and beneath them the scale and the offset of the readings.
///
/// The effect measures only while these meters exist: they start the measurements when they are built and stop them,
/// discarding every reading, when they go. A click on a bar starts all six readings again, Ctrl and a click only
/// that meter's.
class KrellumEditor final : public YProductEditor
{
public:
    /// `clock` drives the meters' fall and hold; a steady clock of milliseconds when empty.
    explicit KrellumEditor(YEditorContext& context, MeterStrip::Clock clock = {});
    ~KrellumEditor() override;

    void DescribePanel(YPanelLayout& layout) const override;

    void CreateControls(YControl& container) override;
    void DestroyControls(YControl& container) override;
    void OnIdle() override;

    /// The meters, in their order from the top: peak, true peak, momentary, short-term, integrated, range.
    MeterStrip& GetMeters() noexcept { return meters_; }

private:
    void CreateMeters(YControl& container, YLayout& column, LoudnessMeasurements& readings);
    void CreateSettings(YControl& container, YLayout& row);

    /// Takes the shown scale and offset into the effect's state, and shows the meters in them.
    void OnSettingsChanged();

    /// Follows the effect's scale and offset, which loading a state may have changed, and its format.
    void FollowEffect();

    KrellumAudioEffectPlugin& effect_;
    MeterStrip meters_;
    YLoudnessScaleSet scales_;
    YSelector* mode_ = nullptr; ///< the controls belong to the panel, between CreateControls() and DestroyControls()
    YTracker* offsetTracker_ = nullptr;
    int shownMode_ = 0;        ///< a number of kLoudnessScales, as the selector edits it
    double shownOffset_ = 0.0; ///< LU, as the tracker edits it
};
