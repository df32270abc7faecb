#pragma once

#include "core/text/YString.h"
#include "plugin/core/editor/YProductEditor.h"
#include "products/pitch/IlderockAudioEffectPlugin.h"

class YStatic;

/// The pitch corrector's face beside its parameters: a tuning indicator with the note chosen for the input, a red
/// bar of how far the input lies from it and a green one of how far the output does, refreshed on every idle tick.
class IlderockEditor final : public YProductEditor
{
public:
    explicit IlderockEditor(YEditorContext& context);

    void CreateControls(YControl& container) override;
    void DestroyControls(YControl& container) override;
    void OnIdle() override;

    /// The indicator's markup for a correction: no note and both bars at 0 while no note is chosen.
    static YString FormatIndicator(const IlderockAudioEffectPlugin::Correction& correction);

private:
    void UpdateTuningIndicator();

    YStatic* indicator_ = nullptr; ///< owned by the panel, between CreateControls() and DestroyControls()
    YString shown_;                ///< the indicator's markup, to skip rebuilding an unchanged one
};
