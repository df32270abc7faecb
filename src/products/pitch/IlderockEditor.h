#pragma once

#include "core/events/YEventTarget.h"
#include "core/text/YString.h"
#include "plugin/core/editor/YProductEditor.h"
#include "products/pitch/IlderockAudioEffectPlugin.h"

class YPiano;
class YSelector;
class YStatic;

/// The pitch corrector's face beside its parameters: the "Scale" panel, with a one-octave keyboard whose marked keys
/// are the notes allowed, a button for each root of the chosen preset scale and the preset's selector; and a tuning
/// indicator with the note chosen for the input, a red bar of how far the input lies from it and a green one of how
/// far the output does, refreshed on every idle tick.
class IlderockEditor final : public YProductEditor, public YEventTarget
{
public:
    explicit IlderockEditor(YEditorContext& context);

    void DescribePanel(YPanelLayout& layout) const override;

    void CreateControls(YControl& container) override;
    void DestroyControls(YControl& container) override;
    void OnIdle() override;

    /// The indicator's markup for a correction: no note and both bars at 0 while no note is chosen.
    static YString FormatIndicator(const IlderockAudioEffectPlugin::Correction& correction);

    void OnOutdated() override;

private:
    void AddScalePanel(YControl& container);
    void AddIndicator(YControl& container);
    void UpdateTuningIndicator();
    /// Shows the notes and the preset that the effect now has.
    void UpdateScale();

    IlderockAudioEffectPlugin& effect_;
    ScaleAdapter::Notes notes_{}; ///< what the keyboard marks and edits
    int scaleType_ = 0;           ///< what the selector shows and edits

    // Owned by the panel, between CreateControls() and DestroyControls()
    YPiano* piano_ = nullptr;
    YSelector* typeSelector_ = nullptr;
    YStatic* indicator_ = nullptr;
    YString shown_; ///< the indicator's markup, to skip rebuilding an unchanged one
};
