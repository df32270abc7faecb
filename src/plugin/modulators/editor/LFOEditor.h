#pragma once

#include "data/xml/YXMLItem.h"
#include "gui/controls/scrolling/YWorkAreaWindow.h"
#include "plugin/core/editor/YSpecialParameterHandle.h"
#include "plugin/core/effect/YAudioPluginHostSync.h"
#include "plugin/core/settings/YEditorMode.h"
#include "plugin/modulators/editor/YTargetListEditor.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class YGridColumnShare;
class YLayoutSwitch;
class YPanel;
class YParameterHandle;
class YParameterHandles;
struct YLFOProjection;
class YLFO;
class YADSREditor;
class YDynamicsProcessorAdvancedSettings;
class YSignalGeneratorEditor;
class YSpecialParameterAttachment;
class YPresetUI;
class YTabSet;
template <typename T>
class YClipboardManagerT;

/// The window that edits one modulator: its targets beside a tab for each mode with that mode's settings, random
/// settings with an undo, copying and pasting, and the automation of the modulated value.
///
/// The controls edit copies of the settings. Each setting that hosts see is changed and followed through its handle,
/// which takes the copy into the modulator under the processing lock and tells the host; the others go in under that
/// lock directly. The modulator's owner keeps the window and destroys it before the modulator. User-interface thread
/// only.
class LFOEditor : public YWorkAreaWindow
{
public:
    /// `hasSideChain` offers the detecting modes the plug-in's second group of inputs. `parameters` hands out the
    /// handles of the modulator's settings that hosts see, and must outlive the window.
    LFOEditor(YLFO& modulator, YParameterHandles& parameters, YEditorMode mode = YEditorMode::Sliders,
              bool hasSideChain = false);
    ~LFOEditor() override;

    /// Reads every setting and the targets again.
    void Actualise() override;

    /// On a screen too low for the window, it is as high as the screen and scrolls its two sides together.

    /// Stores the settings for an undo and gives the modulator random ones. With `undo` it brings the stored ones
    /// back instead, once.
    void OnRandom(bool undo);

    [[nodiscard]] YLFO& GetModulator() const noexcept { return modulator_; }
    [[nodiscard]] YTargetListEditor<YLFOParameter>& GetTargets() const noexcept { return *targets_; }
    [[nodiscard]] YSignalGeneratorEditor& GetShapeEditor() const noexcept { return *shapeEditor_; }
    [[nodiscard]] YADSREditor& GetEnvelopeShapeEditor() const noexcept { return *adsrEditor_; }

    /// The follower's "Advanced settings" window, which the Follower page's button opens; null until then.
    [[nodiscard]] YDynamicsProcessorAdvancedSettings* GetAdvancedDetectorSettings() const noexcept
    {
        return advancedDetector_.get();
    }

private:
    /// A control on a copy of one of the modulator's values, since the audio thread reads the value itself. Both
    /// functions run under the processing lock, unless the value is a setting that hosts see: then they go through its
    /// handle, which takes the lock itself.
    struct Mirror
    {
        std::function<void()> load;
        std::function<void()> store;
        YControl* control = nullptr;
        YParameterHandle* handle = nullptr; ///< of a setting that the host hears of; null for another value
    };

    /// How a setting's control shows and what it tells the host.
    struct SettingUse
    {
        std::optional<YEditorMode> mode; ///< the window's when none is given
        bool isAutomated = true;
        bool isLabelled = true; ///< false puts the control alone into its cell
    };

    /// A panel with a switch in its caption, whose contents are in use only while the switch is on.
    struct SwitchedSection
    {
        YControl* panel = nullptr;
        std::shared_ptr<bool> shown; ///< what the switch shows
        bool* flag = nullptr;        ///< the modulator's, written under the processing lock
    };

    void BuildCaption();
    void BuildModes(YControl& side);
    YControl& AddPage(const char* name, const char* caption);
    /// Builds the page, and then lines up the label columns and the fields of its panels.
    void BuildPage(const char* name, const char* caption, void (LFOEditor::*build)(YControl& page));
    void BuildNormalPage(YControl& page);
    void BuildFollowerPage(YControl& page);
    void BuildEnvelopePage(YControl& page);
    void BuildRandomPage(YControl& page);
    void BuildPitchPage(YControl& page);
    /// A framed panel with a grid of labels and values, below the gap after the page's last section.
    YPanel& AddSection(YControl& page, const char* name, const char* caption);
    /// The space between two sections of a page; nothing above the first one.
    void AddGap(YControl& page);
    /// Lets the panel's first grid column take part in the page's one column of labels.
    void AlignWithPage(YControl& panel);
    /// The panel that places the level of the page's source on the oscillator's shape.
    void AddProjection(YControl& page, YLFOProjection& projection, std::string_view helpKey);
    YPanel& AddSwitchedSection(YControl& page, const char* name, const char* caption, bool& flag,
                               const YString& buttonHelp);
    /// With `shortName` a knob shows the label that the page gives the setting in place of its whole name.
    YControl& AddSetting(YControl& parent, YParameterDescription& record, bool shortName = true);
    YControl& AddSetting(YControl& parent, YParameterDescription& record, bool shortName, SettingUse use);
    void AddSettings(YControl& parent, std::span<YParameterDescription* const> records);
    /// In the column of the values, behind an empty label, unless `inValueColumn` is off.
    YControl& AddFlag(YControl& parent, const char* name, const char* text, bool& record, bool inValueColumn = true,
                      YParameterHandle* handle = nullptr);
    template <typename Enum>
    YControl& AddChoice(YControl& parent, const char* name, const char* label, Enum& record);
    void Watch(Mirror mirror);
    void AddSideChainOption(YControl& parent);
    void AddSyncGroup(YControl& parent);
    void BuildEnvelopeShape(YControl& page);
    void OnAdvancedDetectorSettings();
    void OnFollowerTimesChanged();
    void OnSyncChanged();

    void LoadMirrors();
    void StoreMirror(Mirror& mirror);
    /// Shows what another source has made of the setting behind the mirror.
    void FollowMirror(Mirror& mirror);
    void FollowSync();
    void OnModeChange();
    void UpdateEnables();

    YLFO& modulator_;
    YParameterHandles& parameters_;
    const YEditorMode mode_;
    const bool hasSideChain_;
    std::vector<Mirror> mirrors_;
    std::vector<SwitchedSection> switchedSections_;
    std::vector<YControl*> audioTriggerControls_; ///< in use only while an envelope follows the input's level
    bool audioTrigger_ = false;
    int modeIndex_ = 0;
    bool syncEnabled_ = false;
    YAudioPluginHostSync::PanelSettings syncSettings_; ///< what the synchronisation panel edits
    bool isStoring_ = false;                           ///< while a control's change goes in, which it shows already
    YXMLItem randomSnapshot_{"LFO"};
    bool hasRandomSnapshot_ = false;

    std::unique_ptr<YClipboardManagerT<YLFO>> clipboard_;
    std::unique_ptr<YPresetUI> presets_; ///< the modulator's presets, with their window
    std::unique_ptr<YDynamicsProcessorAdvancedSettings> advancedDetector_; ///< "Advanced settings" of the follower
    YTargetListEditor<YLFOParameter>* targets_ = nullptr;
    YTabSet* modes_ = nullptr;
    YLayoutSwitch* pages_ = nullptr;
    std::array<YControl*, 5> pageControls_{};
    YSignalGeneratorEditor* shapeEditor_ = nullptr;
    YADSREditor* adsrEditor_ = nullptr;

    // The shape's and the ADSR's editors edit the modulator's objects in place; their handles tell the host. The
    // window shows every change from elsewhere in Actualise().
    YSpecialParameterHandle shapeHandle_;
    YSpecialParameterHandle adsrHandle_;
    std::unique_ptr<YSpecialParameterAttachment> shapeAttachment_;
    std::unique_ptr<YSpecialParameterAttachment> adsrAttachment_;
    YControl* syncPanel_ = nullptr;
    class YMIDIResetProcessorEditor* midiReset_ = nullptr;
    YControl* frequency_ = nullptr;
    YControl* syncGroup_ = nullptr;

    /// While a page is built: the width of its label column, and the panels that line up with it. Not in the knob
    /// modes, where each knob carries its own caption.
    struct PageAlignment
    {
        std::shared_ptr<YGridColumnShare> labels;
        std::vector<YControl*> panels;
    };
    PageAlignment alignment_;
};
