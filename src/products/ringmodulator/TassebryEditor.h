#pragma once

#include "core/events/YEventTarget.h"
#include "plugin/core/editor/YProductEditor.h"
#include "products/ringmodulator/TassebryAudioEffectPlugin.h"

#include <array>

class YCaptionButton;
class YControl;

/// The ring modulator's face beside its parameters and its oscillators' shape editors: an on/off button in the caption
/// of each oscillator's panel, which stands for the oscillator's hidden "Enable" parameter.
class TassebryEditor final : public YProductEditor, public YEventTarget
{
public:
    explicit TassebryEditor(YEditorContext& context);

    void DescribePanel(YPanelLayout& layout) const override;

    void CreateControls(YControl& container) override;
    void DestroyControls(YControl& container) override;

private:
    /// What the button of the oscillator shows, and the panel that holds it.
    struct Switch
    {
        bool on = false;
        YControl* panel = nullptr; ///< owned by the parameter panel, between CreateControls() and DestroyControls()
    };

    void OnClicked(int oscillator);
    void Follow(int oscillator);

    std::array<Switch, TassebryAudioEffectPlugin::kOscillatorCount> switches_;
};
