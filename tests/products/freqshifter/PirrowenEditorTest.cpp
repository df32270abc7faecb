/*
 * Drives the product's editor with clicks and keys and checks that edits reach both the parameters
 * and the host's automation record. Each test builds its own rig, shows the editor that the rig
 * opens, finds a control, acts on it, waits, and only then compares values.
 */
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/values/YControlValue.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "plugin/core/editor/YPluginParameters.h"
#include "products/freqshifter/PirrowenTraits.h"
#include "support/gui/styles/CaptionButtons.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/ProductRig.h"

#include <algorithm>

namespace
{
using FrequencyShifterEditor = StyledTest;

TEST_F(FrequencyShifterEditor, TakesTheSyncedDelayOverIntoTheFeedbackDelay)
{
    ProductRig rig(kPirrowenTraits);
    Show(rig.OpenEditor());
    YEditorContext& context = *rig->GetEditorContext();
    YParameterHandle& sync = *context.FindParameter(PirrowenAudioEffectPlugin::kSync);
    YParameterHandle& delay = *context.FindParameter(PirrowenAudioEffectPlugin::kDelay);
    // Starts away from the expected 0.25, so the check after the click fails if the button writes
    // nothing.
    delay.SetValue(0.5);
    sync.SetValue(1.0);
    // The test host plays at 120 beats a minute, where the synced delay is a quarter of a second.
    rig.Render(0.1);

    YButton* const button = FindCaptionButton(*rig->GetEditor(), "Set Feedback delay");
    ASSERT_NE(button, nullptr);
    Click(*button);
    Wait(100);
    EXPECT_NEAR(delay.GetValue(), 0.25, 1e-9);
    // The delay must be the newest entry, with nothing else sent to the host after it.
    EXPECT_EQ(rig.host.automation.back().first, PirrowenAudioEffectPlugin::kDelay);

    // Unsynced, the shifter goes on with that delay.
    sync.SetValue(0.0);
    rig.Render(0.1);
    // With sync at 0 this click must leave 0.25 as it is.
    Click(*button);
    Wait(100);
    EXPECT_NEAR(delay.GetValue(), 0.25, 1e-9);
}

TEST_F(FrequencyShifterEditor, ItsShapeEditorSendsItsEditsToTheHost)
{
    ProductRig rig(kPirrowenTraits);
    Show(rig.OpenEditor());
    YControl* const shape =
        rig->GetEditorContext()->GetParameterPanel().GetSpecialControl(PirrowenAudioEffectPlugin::kShapeIndex);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->help, "<name>Signal editor</name> defines low frequency oscillator shape.");

    auto& smoothness = Find<YControlValue>(*shape, "Smoothness");
    Click(smoothness);
    PressKey(YKey::End);
    Wait(100);
    const int id = rig.Find("Shape - Smoothness");
    // Searches the whole record, so other parameters may be sent before or after this one.
    EXPECT_TRUE(std::ranges::any_of(rig.host.automation, [&](const auto& sent) { return sent.first == id; }));
    EXPECT_EQ(rig->GetParameter(id), 1.0);
}
} // namespace
