/*
 * Opens the ring modulator's editor in a product rig and follows changes between its controls, the
 * effect's parameters and the host. One test clicks a caption button, then sends the opposite
 * change from the host and expects the button to follow. The other edits a value inside a shape's
 * control and looks for the host parameter that belongs to it. Parameters have an index inside the
 * effect and a different number at the host, so each check has to use the right one.
 */
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/values/YControlValue.h"
#include "gui/window/control/YCaptionButton.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "plugin/core/editor/YPluginParameters.h"
#include "products/ringmodulator/TassebryTraits.h"
#include "support/gui/styles/CaptionButtons.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/ProductRig.h"

#include <algorithm>

namespace
{
using Effect = TassebryAudioEffectPlugin;
using RingModulatorEditor = StyledTest;

TEST_F(RingModulatorEditor, AnOscillatorsCaptionButtonSwitchesItAndItsControls)
{
    ProductRig rig(kTassebryTraits);
    Show(rig.OpenEditor());
    // A reference into the live description, so the flags read after the click are the current
    // ones and not a copy from before it.
    const auto& parameters = rig->GetEffect().GetDescription().parameters;
    const int enable = Effect::IndexOf(1, RingOscillator::kEnable);
    const int depth = Effect::IndexOf(1, RingOscillator::kDepth);
    constexpr int kEnableId = 5; // the host's numbers leave out the groups
    YParameterHandle& handle = *rig->GetEditorContext()->FindParameter(enable);
    ASSERT_EQ(handle.GetValue(), 0.0) << "the second oscillator starts off";
    ASSERT_FALSE(parameters[depth].flags.enabled);

    YControl& panel = *rig.FindControl(Effect::IndexOf(1, RingOscillator::kGroup));
    YButton* const button = FindCaptionButton(panel, panel.GetCaptionButtons()[0].GetHelp());
    ASSERT_NE(button, nullptr);
    Click(*button);
    Wait(100);
    EXPECT_EQ(handle.GetValue(), 1.0);
    EXPECT_TRUE(parameters[depth].flags.enabled);
    EXPECT_TRUE(std::ranges::any_of(rig.host.automation, [&](const auto& sent) { return sent.first == kEnableId; }))
        << "the host hears of it";

    // The host switches it off again, and the button follows.
    rig->SetParameter(kEnableId, 0.0);
    rig.Render(0.01); // where the effect takes the change
    rig->DeliverEditorUpdates();
    Wait(100);
    EXPECT_FALSE(button->IsSwitched());
    EXPECT_FALSE(parameters[depth].flags.enabled);
}
TEST_F(RingModulatorEditor, AnEditOfAShapeReachesTheHostAsThatShapesParameter)
{
    ProductRig rig(kTassebryTraits);
    Show(rig.OpenEditor());
    const YPluginParameters& panel = rig->GetEditorContext()->GetParameterPanel();
    YControl* const second = panel.GetSpecialControl(Effect::ShapeIndexOf(1));
    ASSERT_NE(second, nullptr);
    // With one control shared by both shapes, the edit below could not tell them apart.
    ASSERT_NE(panel.GetSpecialControl(Effect::ShapeIndexOf(0)), second);
    // The oscillator with index 1 is called 2 in the text, which starts after six other
    // characters.
    EXPECT_EQ(second->help.ToUtf8().find("Oscillator 2 shape"), 6u);

    auto& smoothness = Find<YControlValue>(*second, "Smoothness");
    Click(smoothness);
    PressKey(YKey::End);
    Wait(100);
    constexpr int kSecondSmoothnessId = 16; // after the first shape's four
    ASSERT_EQ(rig->GetParameterName(kSecondSmoothnessId), "Smoothness");
    EXPECT_TRUE(
        std::ranges::any_of(rig.host.automation, [](const auto& sent) { return sent.first == kSecondSmoothnessId; }));
    EXPECT_EQ(rig->GetParameter(kSecondSmoothnessId), 1.0);
    // 16 - 4 = 12 is the same setting of the first shape, so an edit sent to the wrong shape would
    // show here.
    EXPECT_EQ(rig->GetParameter(kSecondSmoothnessId - 4), 0.0) << "the first shape keeps its smoothness";
}
} // namespace
