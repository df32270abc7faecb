/*
 * Adds to the product panel what belongs to the oscillator: the layout of the synchronisation
 * group, the help and change handler of the shape control, and two caption buttons on that group.
 * DescribePanel() only fills in a layout, while CreateControls() looks its controls up in the
 * parameter panel, so the panel has to hold them by then. The handlers pass the work on to the
 * effect, apart from the MIDI reset window, which ShowMIDIResetSettings() makes and keeps.
 */
#include "plugin/modulation/editor/YModulationEditor.h"

#include "core/text/Translation.h"
#include "gui/window/control/YCaptionButton.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/core/editor/YPanelLayout.h"
#include "plugin/core/editor/YPluginParameters.h"
#include "plugin/core/settings/YPluginConfiguration.h"
#include "plugin/modulation/YModulationPluginBase.h"
#include "plugin/modulators/editor/YMIDIResetProcessorEditor.h"

namespace
{
constexpr const char* kShapeHelp = "<name>Signal graph</name> defines low frequency oscillator shape.";
constexpr const char* kMIDIResetHelp = "<name>MIDI reset button</name> displays settings for MIDI reset feature, which "
                                       "can reset the LFO based on incoming MIDI notes.";

YString SetAsRateHelp(const YString& rate)
{
    return "<name>Set " + rate + " button</name> sets the <reference>" + rate +
           "</reference> parameter used when sync is disabled according to current sync speed. This is useful when you "
           "want to leave the oscillator nonsynced, however you want to start with current synced speed.";
}
} // namespace

YModulationEditor::YModulationEditor(YEditorContext& context) : YProductEditor(context)
{
}

// Defined here because the header only declares YMIDIResetProcessorEditor, and the unique_ptr
// needs the complete type to delete the window.
YModulationEditor::~YModulationEditor() = default;

void YModulationEditor::DescribePanel(YPanelLayout& layout) const
{
    layout.fillsPanel = true;
    // The group goes by the index of its first parameter, the same index by which CreateControls()
    // finds its control.
    layout.SetGroup(GetContext().GetEffectAs<YModulationPluginBase>().GetFirstSyncIndex(), {.columns = {3, 3, 3}});
}

void YModulationEditor::CreateControls(YControl& /*container*/)
{
    auto& effect = GetContext().GetEffectAs<YModulationPluginBase>();
    const YPluginParameters& panel = GetContext().GetParameterPanel();
    if (YControl* const shape = panel.GetSpecialControl(YModulationPluginBase::kShapeIndex))
    {
        shape->help = TranslateText(kShapeHelp);
        // `effect` is itself a reference, so the capture stays valid after this method returns, as
        // long as the effect outlives the connection.
        shape->onChange.Connect(this, [&effect] { effect.OnShapeEdited(); });
    }

    YControl* const group = panel.GetControl(effect.GetFirstSyncIndex());
    // Without the group there is no caption to hold the buttons, so neither is made. The shape
    // control above does not depend on it.
    if (group == nullptr)
        return;

    auto reset =
        std::make_unique<YCaptionButton>("MIDIReset", YContent(TranslateText("MIDI reset"), YContent::kLabelFlags));
    // Help and handler are set before the move below, after which `reset` must not be used.
    reset->help = TranslateText(kMIDIResetHelp);
    reset->onClick.Connect(this, &YModulationEditor::ShowMIDIResetSettings);
    group->AddCaptionButton(std::move(reset));

    // Caption and help take the product's own name for the parameter: one named "Speed" gives "Set
    // Speed".
    const YString& rate = effect.GetDescription().parameters[effect.GetRateIndex()].name;
    auto setAsRate = std::make_unique<YCaptionButton>("SetAsRate", YContent("Set " + rate, YContent::kLabelFlags));
    setAsRate->help = SetAsRateHelp(rate);
    setAsRate->onClick.Connect(this, [&effect] { effect.SetRateFromSync(); });
    group->AddCaptionButton(std::move(setAsRate));
}

void YModulationEditor::ShowMIDIResetSettings()
{
    auto& effect = GetContext().GetEffectAs<YModulationPluginBase>();
    // Read at each opening. A mode other than Knobs gives trackers.
    const bool knobs = YPluginConfiguration::GetEditorMode(YEditorMode::Sliders) == YEditorMode::Knobs;
    // The old window goes before the new one is shown, so that one click leaves one window.
    midiResetSettings_.reset();
    midiResetSettings_ =
        std::make_unique<YMIDIResetProcessorEditor>(nullptr, effect.GetResetProcessor(), effect.GetLock(),
                                                    knobs ? YValueControlKind::Knob : YValueControlKind::Tracker);
    YControl& owner = GetContext().GetEditorWindow();
    // The window is created before it is shown. It stays open after this method returns, which is
    // why a member holds it and not a local variable.
    midiResetSettings_->CreateWindow(&owner, TranslateText("MIDI reset settings"), false, {}, {1, 1});
    midiResetSettings_->ShowModeless(&owner);
}
