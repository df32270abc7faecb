#pragma once

#include "gui/meters/MeterStrip.h"
#include "plugin/core/editor/YProductEditor.h"

class VaddickAudioEffectPlugin;
class YAudioPhaseScope;

/// The stereo scope's face: the goniometer of the input and beside it a row of meters of the output (sample and
/// true peak, mid and side peak, and its loudness in every measure at once). The effect measures only while they
/// exist: they start the measurements when they are built and stop them, discarding every reading, when they go.
class VaddickEditor final : public YProductEditor
{
public:
    explicit VaddickEditor(YEditorContext& context, MeterStrip::Clock clock = {});
    ~VaddickEditor() override;

    void CreateControls(YControl& container) override;
    void DestroyControls(YControl& container) override;
    void OnIdle() override;

private:
    /// Gives the meters the effect's channel count and sample rate when these have changed.
    void FollowChannels();

    VaddickAudioEffectPlugin& effect_;
    MeterStrip meters_;
    YAudioPhaseScope* scope_ = nullptr; ///< owned by the panel, between CreateControls() and DestroyControls()
};
