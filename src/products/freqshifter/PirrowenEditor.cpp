/*
 * Fits the frequency shifter's parameter panel to the product and adds to the controls that the
 * panel already holds. Controls are looked up by the effect's parameter indices, and one that is
 * not found is skipped. A click on the added button reads the running delay from the effect and
 * writes it through the parameter's handle.
 */
#include "products/freqshifter/PirrowenEditor.h"

#include "core/text/Translation.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YControl.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/core/editor/YPanelLayout.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "plugin/core/editor/YPluginParameters.h"
#include "products/freqshifter/PirrowenAudioEffectPlugin.h"

namespace
{
constexpr const char* kShapeHelp = "<name>Signal editor</name> defines low frequency oscillator shape.";
constexpr const char* kSetDelayHelp =
    "<name>Set Feedback delay button</name> sets the <reference>Feedback delay</reference> parameter used when sync "
    "is disabled according to current sync speed. This is useful when you want to leave the processor nonsynced, "
    "however you want to start with current synced state.";
} // namespace

PirrowenEditor::PirrowenEditor(YEditorContext& context) : YProductEditor(context)
{
}

void PirrowenEditor::DescribePanel(YPanelLayout& layout) const
{
    using Effect = PirrowenAudioEffectPlugin;
    layout.fillsPanel = true;
    layout.Set(Effect::kDryWet, {.bold = true, .columns = {0, 3, 3}});
    layout.Set(Effect::kShift, {.bold = true});
    layout.SetGroup(Effect::kSync, {.columns = {2, 2, 2}});
    // A delay has no phase to set, so the place kept for hosts gets no control.
    layout.Set(Effect::kReserved, {.hidden = true});
}

void PirrowenEditor::CreateControls(YControl& /*container*/)
{
    const YPluginParameters& panel = GetContext().GetParameterPanel();
    if (YControl* const shape = panel.GetSpecialControl(PirrowenAudioEffectPlugin::kShapeIndex))
        shape->help = TranslateText(kShapeHelp);
    YControl* const group = panel.GetControl(PirrowenAudioEffectPlugin::kSync);
    if (group == nullptr)
        return;
    auto button = std::make_unique<YCaptionButton>(
        "SetAsRate", YContent(TranslateText("Set Feedback delay"), YContent::kLabelFlags));
    button->help = TranslateText(kSetDelayHelp);
    button->onClick.Connect(this, &PirrowenEditor::SetFeedbackDelayFromSync);
    // The group owns the button from here on, so its help and click handler are set before the
    // move.
    group->AddCaptionButton(std::move(button));
}

void PirrowenEditor::SetFeedbackDelayFromSync()
{
    YParameterHandle* const delay = GetContext().FindParameter(PirrowenAudioEffectPlugin::kDelay);
    // The delay is passed on in seconds as the effect reports it: the synced one while sync is on,
    // 0 before the first Prepare.
    if (delay != nullptr)
        delay->SetValue(GetContext().GetEffectAs<PirrowenAudioEffectPlugin>().GetDelaySeconds());
}
