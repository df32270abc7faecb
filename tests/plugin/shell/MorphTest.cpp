/*
 * Drives the preset morph of a real oscillator plug-in: a window with a point that blends the
 * first four settings slots, A to D, which stand at the corners of a square. The fixture fills
 * those slots and opens the editor; each test then scripts what happens while RunPresetMorph is
 * waiting on its windows. The outcome is read back from the parameters, the current slot and what
 * the host recorded. A second fixture loads the plug-in as a host would and closes it in the
 * middle of a morph.
 */
#include "gui/dialogs/InstallDialogs.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/shell/morph/ABCDEditor.h"
#include "products/oscillator/BrindossTraits.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/HostedProduct.h"
#include "support/plugin/shell/ProductRig.h"

#include <string>
#include <typeinfo>

namespace
{
using ABCDEditor = YQuillfernAudioEffectPlugin::ABCDEditor;

class Morphing : public StyledTest
{
protected:
    Morphing()
    {
        InstallDialogs(windows.popups);
        // A and C quiet and low, B and D loud and high.
        for (int slot = 0; slot < 4; ++slot)
        {
            // The slot is selected before the values are set, so they land in that slot. B gets
            // Wet 0.6, Frequency 0.5 and Width 0.1; C gets 0.2, 0.4 and 0.9. Wet and Frequency
            // thus depend on x alone and Width on y alone.
            Slots().Select(slot);
            rig.Set("Wet", slot % 2 == 0 ? 0.2 : 0.6);
            rig.Set("Frequency", slot % 2 == 0 ? 0.4 : 0.5);
            rig.Set("Width", slot < 2 ? 0.1 : 0.9);
        }
        EXPECT_TRUE(rig->CreateEditor());
        rig->SetEditorOpen(true);
        Show(*rig->GetEditor());
    }

    YSettingsSlots& Slots() { return *rig->GetSlots(); }

    /// Runs the morph; `inside` works the window, and `answer` the question after "Ok", if any.
    void Morph(std::function<void(ABCDEditor&)> inside, std::optional<YKey> answer = {})
    {
        // Both steps are queued before RunPresetMorph, which returns only when its windows are
        // done. They run in order: the first on the morph's window, the second on the question.
        WhenWaiting([this, inside] { inside(dynamic_cast<ABCDEditor&>(ActiveWindow())); });
        if (answer)
        {
            WhenWaiting([this, answer] {
                question = ActiveWindow().caption.ToUtf8();
                PressKey(*answer);
            });
        }
        EXPECT_NE(RunPresetMorph(*rig, rig->GetEditor()), YModalValue::Gone) << "the editor stays";
    }

    ProductRig rig{kBrindossTraits};
    std::string question;
};

TEST_F(Morphing, EveryParameterFollowsThePointAtEachStep)
{
    Slots().Select(0);
    Morph(
        [&](ABCDEditor& editor) {
            EXPECT_EQ(editor.GetPointX(), 0.0);
            Press(editor, editor.GetPointPosition());
            const YRect square = editor.clientRect.Inset(editor.ScaleWidth(ABCDEditor::kMargin),
                                                         editor.ScaleHeight(ABCDEditor::kMargin));
            double lastWet = rig.Get("Wet");
            for (int step = 0; step < 10; ++step)
            {
                // Ten steps cover the whole width but only half the height, so x and y differ and
                // a swap of the two axes would show in Width.
                MoveBy({square.GetWidth() / 10, square.GetHeight() / 20});
                const double x = editor.GetPointX();
                const double y = editor.GetPointY();
                EXPECT_NEAR(rig.Get("Wet"), 0.2 + 0.4 * x, 1e-5) << step;
                EXPECT_NEAR(rig.Get("Frequency"), 0.4 + 0.1 * x, 1e-5) << step;
                EXPECT_NEAR(rig.Get("Width"), 0.1 + 0.8 * y, 1e-5) << step;
                EXPECT_GT(rig.Get("Wet"), lastWet) << "each step is heard at once";
                lastWet = rig.Get("Wet");
            }
            Release();
            EXPECT_FALSE(rig.host.automation.empty());
            Click(Find(editor, "okbutton"));
        },
        YKey::Escape);

    EXPECT_EQ(question, "Question");
    EXPECT_EQ(Slots().GetCurrent(), 0) << "No keeps the morphed settings in A";
    const double morphed = rig.Get("Wet");
    // Above 0.5 means that x went past 0.75, as 0.2 + 0.4 * 0.75 = 0.5.
    EXPECT_GT(morphed, 0.5);
    // Leaving A and coming back reads the values from the slot, not from what the morph left in
    // the live parameters.
    Slots().Select(1);
    Slots().Select(0);
    EXPECT_NEAR(rig.Get("Wet"), morphed, 1e-6) << "A keeps them when it is left";
}

TEST_F(Morphing, MovesToEOnYesSoTheCornersStay)
{
    Slots().Select(1);
    Morph(
        [&](ABCDEditor& editor) {
            EXPECT_EQ(editor.GetPointX(), 1.0);
            editor.MoveTo(0.5, 0.5);
            EXPECT_NEAR(rig.Get("Wet"), 0.4, 1e-5) << "the middle is the mean of the corners";
            Click(Find(editor, "okbutton"));
        },
        YKey::Enter);
    // Index 4 is E, the first slot that is not a corner. B is then read again and still holds its
    // 0.6.
    EXPECT_EQ(Slots().GetCurrent(), 4);
    EXPECT_NEAR(rig.Get("Wet"), 0.4, 1e-5);
    Slots().Select(1);
    EXPECT_NEAR(rig.Get("Wet"), 0.6, 1e-5);
}

TEST_F(Morphing, PutsEverythingBackUnlessConfirmed)
{
    Slots().Select(5);
    rig.Set("Wet", 0.9);
    // None is not pressed: it stands for the round that clicks the cancel button. The second round
    // starts from the 0.9 that the first must have put back.
    for (const YKey key : {YKey::Escape, YKey::None})
    {
        Morph([&](ABCDEditor& editor) {
            EXPECT_EQ(editor.GetPointX(), 0.5) << "F starts in the middle";
            Click(editor, editor.GetPointPosition() + YPoint{40, -60});
            EXPECT_NE(rig.Get("Wet"), 0.9);
            if (key == YKey::None)
                Click(Find(editor, "cancelbutton"));
            else
                PressKey(key);
        });
        EXPECT_EQ(rig.Get("Wet"), 0.9);
    }

    Morph([&](ABCDEditor& editor) {
        // The point (0, 1) is corner C, whose Width is 0.9.
        editor.MoveTo(0.0, 1.0);
        Click(Find(editor, "okbutton"));
    });
    EXPECT_TRUE(question.empty()) << "no question beyond D";
    EXPECT_EQ(Slots().GetCurrent(), 5);
    EXPECT_NEAR(rig.Get("Width"), 0.9, 1e-5);
}

TEST_F(Morphing, LeavesAParameterThatIsTheSameInEveryCornerAlone)
{
    Slots().Select(0);
    const int cents = rig.Find("Cents");
    Morph([&](ABCDEditor& editor) {
        // Cleared once the window is open, so that only what MoveTo sends is examined. The
        // constructor never sets Cents, so the four corners agree on it.
        rig.host.automation.clear();
        editor.MoveTo(0.3, 0.7);
        for (const auto& [id, value] : rig.host.automation)
            EXPECT_NE(id, cents);
        Click(Find(editor, "cancelbutton"));
    });
}

/// The oscillator through the VST 2.4 or the VST 3 adapter, as a host has it.
class MorphingThroughInterface : public StyledTest, public testing::WithParamInterface<host::Format>
{
protected:
    HostedProduct product{kBrindossTraits};
};

TEST_P(MorphingThroughInterface, AMorphWhosePlugInTheHostClosesMeanwhileTouchesItNoMore)
{
    // The host closes the plug-in, and with it the editor and the morph's window. What the morph would touch of the
    // plug-in after that, the sanitizers see.
    std::unique_ptr<host::HostedPlugin> hosted = product.Create(GetParam());
    YQuillfernAudioEffectPlugin& plugin = *product.GetNewest();
    // Made while the plug-in lives. Once the host has closed it, `plugin` and `editor` refer to
    // nothing, and the checks below use this watch, the copied strings and the window list.
    const YLifetime::Watch alive(plugin.GetLifetime());
    ASSERT_TRUE(plugin.CreateEditor());
    plugin.SetEditorOpen(true);
    YControl& editor = *plugin.GetEditor();
    Show(editor);
    std::string closedDuring;
    WhenWaiting([&] {
        // The name is copied first, because the next line destroys the window it is taken from.
        closedDuring = typeid(ActiveWindow()).name();
        hosted.reset();
    });
    // A question after the morph would be asked of a plug-in that has gone.
    std::string asked;
    WhenWaiting([&] {
        asked = ActiveWindow().caption.ToUtf8();
        PressKey(YKey::Escape);
    });
    EXPECT_EQ(RunPresetMorph(plugin, &editor), YModalValue::Gone);
    EXPECT_EQ(closedDuring, typeid(ABCDEditor).name()) << "the host closed the plug-in outside the morph's window";
    EXPECT_TRUE(alive.HasEnded()) << "the host's close left the plug-in";
    EXPECT_TRUE(asked.empty()) << "the morph asked \"" << asked << "\" after its plug-in had gone";
    for (const YControl* left : windows.GetWindowList())
        EXPECT_EQ(left, &window) << left->name << " stayed after its plug-in had gone";
    // The step for the question is still queued if no question came. It holds references to locals
    // of this test, so a plain window is run to use it up before they end.
    if (!screen.IsScriptFinished())
    {
        YWindow rest("rest");
        static_cast<void>(rest.ShowModal(nullptr));
    }
}

INSTANTIATE_TEST_SUITE_P(Interfaces, MorphingThroughInterface, testing::Values(host::Format::Vst2, host::Format::Vst3),
                         HostedProduct::NameOf);
} // namespace
