#pragma once

#include "core/text/YStringList.h"
#include "gui/lists/listbox/ListBoxItems.h"
#include "gui/lists/listbox/YListBoxT.h"
#include "gui/window/control/YWindow.h"
#include "plugin/effect/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/effect/midi/YMIDIControllers.h"
#include "presets/YPresetManager.h"
#include "presets/YPresetTarget.h"

#include <array>
#include <memory>
#include <vector>

class YButton;
class YCheckBox;
class YContainer;
class YControlValue;
class YPanel;
class YPresetUI;
class YSettingHandles;
class YValue;

/// "MIDI settings": the 32 controllers, the 32 note controllers and the preset switch trigger, each in a panel with
/// its switch, and the settings of the selected row. A row set to learn takes the channel and number of every MIDI
/// event that reaches the plug-in until it is cleared. The whole bank is also a preset of its own.
///
/// The controls edit copies of the selected records, taken under the processing lock and written back after every
/// change, so that no layout or dialog runs while the audio thread waits. What hosts see of a row (its switch, values,
/// depth and inversion) goes back through the settings' handles, which tell the host of it; the rest is written under
/// the lock. A host may change the records on its own thread: call Actualise() after that. User-interface thread only.
class YAudioEffectPluginToAudioPluginAdapter::ControllerEditor final : public YWindow, private YPresetTarget
{
public:
    /// The texts of the controller sources, indexed by their numbers.
    static YStringList GetControllerChoices();

    /// Selects controller `index` when it is 0 or more, and with `learn` sets it learning. Built hidden. `settings`
    /// hands out the handles of the records that hosts see, and must outlive the window.
    ControllerEditor(YAudioEffectPluginToAudioPluginAdapter& adapter, YSettingHandles& settings, int index, bool learn);
    ~ControllerEditor() override;

    /// Binds the settings to the selected rows and reads them again.
    void Actualise() override;

    bool IsLearning(int controller) const noexcept { return controllerLearns_[controller]; }
    bool IsNoteLearning(int controller) const noexcept { return noteLearns_[controller]; }

    /// Learned MIDI events, on the user-interface thread.
    void OnMIDIControllerLearned(const YMIDILearned& learned);
    void OnMIDINoteLearned(const YMIDILearned& learned);

    /// The handlers of the two "Parameter" buttons.
    void OnControllerParameter();
    void OnNoteControllerParameter();

    YPresetManager& GetPresetManager() noexcept { return presets_; }

    using List = YListBoxT<YStringListBoxItem>;
    List& GetControllerList() const noexcept { return *controllerList_; }
    List& GetNoteList() const noexcept { return *noteList_; }

private:
    /// The copy of the selected records that the controls edit.
    struct Fields
    {
        bool controllersEnabled = false;
        bool notesEnabled = false;
        bool triggerEnabled = false;
        int triggerChannel = 0;
        int triggerController = 0;

        int parameterIndex = 0;
        int channel = 0;
        int controller = 0;
        double value = 0.0;
        double maxValue = 1.0;
        double range = 1.0;
        YRangeMode rangeMode = YRangeMode::Interval;
        bool invert = false;

        int noteParameterIndex = 0;
        int noteChannel = 0;
        int note = YMIDINoteControllerRecord::kDefaultNote;
        YNoteControllerMode mode = YNoteControllerMode::Logarithmic;
        double noteValue = 0.0;
        double noteMaxValue = 1.0;

        bool learn = false;
        bool noteLearn = false;
        bool triggerLearn = false;
    };

    void BuildTriggerPanel();
    void BuildControllersPanel();
    void BuildNotesPanel();
    YPanel& AddPanel(const char* panelName, const char* caption, const char* help);
    YCheckBox& AddEnable(YPanel& panel, bool& field);
    List& AddList(YPanel& panel, const char* listName);
    YControlValue& AddValue(YControl& group, const char* valueName, const char* label, std::unique_ptr<YValue> value,
                            const char* help);
    std::unique_ptr<YValue> TargetValue(double& position, const int& parameterIndex);
    YPanel& AddGroup(YControl& settings, const char* groupName);
    YCheckBox& AddCheck(YControl& group, const char* boxName, bool& field, const char* help);
    YControlValue& AddSwitcher(YControl& group, const char* switcherName, const char* label,
                               std::unique_ptr<YValue> value, const char* help);
    YButton& AddParameterButton(YControl& settings, void (ControllerEditor::*handler)());
    YContainer& AddSettings(YPanel& panel, List*& list, const char* listName, const char* settingsName);

    /// Reads the records into the copy, and the rows' texts.
    void Read();

    /// Writes the copy back, and the panels follow the switches.
    void Write();

    /// Makes `value` the value of a record that hosts see, through its handle.
    void SetHostSetting(YParameterDescription& record, double value);
    void ShowSwitches();
    void RefreshRows();

    /// A row's check mark: the controller or note controller `index` goes on or off, and the host hears of it.
    void OnRowChecked(bool isNote, int index, bool isOn);
    [[nodiscard]] int ChooseParameter(int current);
    YMIDIControllers& Bank() const noexcept { return *adapter_.GetMIDIControllers(); }

    // YPresetTarget
    void StorePreset(YXMLItem& preset) override;
    bool LoadPreset(YXMLItem& preset) override;

    YAudioEffectPluginToAudioPluginAdapter& adapter_;
    YSettingHandles& settings_;
    Fields fields_;
    std::array<bool, YMIDIControllers::kCount> controllerLearns_{};
    std::array<bool, YMIDIControllers::kCount> noteLearns_{};
    YStringList controllerChoices_;
    YStringList channelChoices_;
    YPresetManager presets_;
    std::unique_ptr<YPresetUI> presetUI_;

    YPanel* triggerPanel_ = nullptr;
    YPanel* controllersPanel_ = nullptr;
    YPanel* notesPanel_ = nullptr;
    List* controllerList_ = nullptr;
    List* noteList_ = nullptr;
    YButton* parameter_ = nullptr;
    YButton* noteParameter_ = nullptr;
    std::vector<YControl*> details_;         ///< refreshed together
    std::vector<YControl*> controllerParts_; ///< inactive while the controllers are off
    std::vector<YControl*> noteParts_;
    std::vector<YControl*> triggerParts_;
};
