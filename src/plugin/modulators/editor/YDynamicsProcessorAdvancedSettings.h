#pragma once

#include "dsp/levels/follower/YAttackReleaseSettings.h"
#include "gui/editors/envelope/YEnvelopeGraph.h"
#include "gui/window/control/YWindow.h"
#include "plugin/core/editor/YSpecialParameterHandle.h"

class YEqualizerProcessor;
class YFollowerShapes;
class YGraphEditor;
class YPanel;
class YSynchronizer;
struct SideChainSettings;

/// "Advanced settings" of a level detector: how the input level is measured, the shapes of its attack and release,
/// with two custom shapes drawn as envelopes, and the side-chain equalizer.
///
/// The controls edit a copy of the detector's flags and modes, which goes into the records under `lock` (the owner's
/// processing lock, which guards the equalizer too) after every change; the two graphs edit the shapes' envelopes
/// under the shapes' lock, and the equalizer's editor the equalizer through a handle of its bands under `lock`, which
/// makes the filters follow. Every change is relayed to `onChange` once the lock is released.
/// The records outlive the window, which owns none of them. User-interface thread only.
class YDynamicsProcessorAdvancedSettings : public YWindow
{
public:
    YDynamicsProcessorAdvancedSettings(YFollowerShapes& shapes, YAttackReleaseSettings& detector,
                                       SideChainSettings& options, YEqualizerProcessor& equalizer, YSynchronizer& lock,
                                       const YString& caption, YString windowName = "AdvancedDetectorSettings");
    ~YDynamicsProcessorAdvancedSettings() override;

    /// Enables each custom shape's editor exactly while its stage uses a custom mode.
    void UpdateCustomShapes();

    /// The side-chain equalizer's editor follows its switch.
    void OnSideChainToggled();

    /// Reads the records again.
    void Actualise() override;

    YGraphEditor& GetAttackShapeEditor() const noexcept { return *attackEditor_; }
    YGraphEditor& GetReleaseShapeEditor() const noexcept { return *releaseEditor_; }
    YPanel& GetSideChainPanel() const noexcept { return *sideChain_; }

private:
    /// What the controls edit.
    struct Fields
    {
        bool trueRMS = false;
        YAttackReleaseMode attackMode = YAttackReleaseMode::Fast;
        YAttackReleaseMode releaseMode = YAttackReleaseMode::Fast;
        bool psychoAcoustic = false;
        bool spectralSmoothing = false;
        bool sideChainEnabled = false;
    };

    void BuildDetectorPanel(YControl& left);
    void BuildEnvelopePanel(YControl& left);
    YGraphEditor& AddShapeEditor(YControl& panel, const char* name, const char* caption, YEnvelopeGraph& graph,
                                 YEnvelope& envelope);
    void BuildSideChainPanel(YEqualizerProcessor& equalizer);
    void Load();
    void Store();

    YFollowerShapes& shapes_;
    YAttackReleaseSettings& detector_;
    SideChainSettings& options_;
    YSynchronizer& lock_;
    Fields fields_;

    YSpecialParameterHandle sideChainBands_; ///< no host sees the side-chain equalizer
    YEnvelopeGraph attackGraph_;
    YEnvelopeGraph releaseGraph_;
    YGraphEditor* attackEditor_ = nullptr;
    YGraphEditor* releaseEditor_ = nullptr;
    YPanel* sideChain_ = nullptr;
};
