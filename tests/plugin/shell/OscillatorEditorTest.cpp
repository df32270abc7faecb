/*
 * Drives the oscillator's shape editor inside a running product and checks that the user's edits
 * arrive at the host and in the sound, and that what the host sets appears in the controls. The
 * rig plays the host: its automation list records pairs of parameter index and value, which Sent
 * searches. While an editor is open, host changes are passed on with DeliverEditorUpdates before a
 * control is read, and an edit gets a Wait before the list is read.
 */
#include "core/threads/YLockGuard.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "gui/controls/values/YControlValue.h"
#include "gui/dialogs/InstallDialogs.h"
#include "gui/editors/InstallEditors.h"
#include "gui/editors/signal/YSignalGeneratorEditor.h"
#include "gui/editors/signal/YSignalGeneratorViewer.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/lists/menus/YMenu.h"
#include "plugin/core/editor/YEditor.h"
#include "products/oscillator/BrindossTraits.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/ProductRig.h"

#include <algorithm>

namespace
{
/// The oscillator's shape, edited in its own editor.
class OscillatorEditor : public StyledTest
{
protected:
    OscillatorEditor()
    {
        InstallDialogs(windows.popups);
        InstallEditors(windows.popups);
        EXPECT_TRUE(rig->CreateEditor());
        rig->SetEditorOpen(true);
        Show(*rig->GetEditor());
    }

    // The rig is a member and the windows belong to the base fixture, so both still exist while
    // the editor is taken down.
    ~OscillatorEditor() override { rig->DestroyEditor(); }

    YSignalGeneratorEditor& Editor() const { return Find<YSignalGeneratorEditor>(*rig->GetEditor(), "signaleditor"); }

    bool Sent(const YString& name) const
    {
        const int index = rig.Find(name);
        return std::ranges::any_of(rig.host.automation, [index](const auto& sent) { return sent.first == index; });
    }

    ProductRig rig{kBrindossTraits};
};

TEST_F(OscillatorEditor, AShapeChosenInTheViewerIsHeardAndReachesTheHost)
{
    const sound::Signal sine = rig.Render(0.1);
    RightClick(Editor().GetViewer());
    auto& menu = dynamic_cast<YMenu&>(ActiveWindow());
    // Items count from 0, so 12 is the thirteenth. The small offset puts the pointer inside the
    // item instead of on its corner.
    const YPoint saw = menu.GetItemRect(12).GetTopLeft() + YPoint{3, 1};
    MoveTo(menu, saw);
    Click(menu, saw);
    Wait(100);

    // Shapes 0 to 15 are spread over the host's scale from 0 to 1, so item 12 arrives as 12 / 15 =
    // 0.8.
    EXPECT_DOUBLE_EQ(rig.Get("Shape - Shape"), 12.0 / 15.0);
    EXPECT_TRUE(Sent("Shape - Shape"));
    EXPECT_NE(rig.Render(0.1), sine);
}

TEST_F(OscillatorEditor, ShowsWhatTheHostSets)
{
    rig.Set("Shape - Smoothness", 0.5);
    rig->DeliverEditorUpdates();
    EXPECT_EQ(Find<YControlValue>(Editor(), "Smoothness").GetContent().GetText(), "50.0%");

    rig.Set("Shape - Shape", 1.0);
    rig->DeliverEditorUpdates();
    EXPECT_EQ(Find<YControlValue>(Editor(), "Shape").GetContent().GetText(), "Mess");
}

TEST_F(OscillatorEditor, DrawnHarmonicsReachTheHostByTheirNumber)
{
    Editor().SetMode(1);
    Wait(100);
    // Drops whatever the mode change may have sent, so that a match below comes from the click.
    rig.host.automation.clear();
    auto& magnitudes = Find<YGraphEditor>(Editor(), "Magnitudes");
    const YRect area = magnitudes.GetDrawingArea();
    // The width is taken as 32 columns, so 2.5 of them is the middle of the third: 25 pixels in
    // when the area is 320 wide. Two pixels below the top edge asks for nearly the full level.
    Click(magnitudes, YPoint{area.left + static_cast<int>(2.5 * area.GetWidth() / 32), area.top + 2});
    Wait(100);
    EXPECT_TRUE(Sent("Shape - Harmonics - Level 3"));
    EXPECT_GT(rig.Get("Shape - Harmonics - Level 3"), 0.9);
}

TEST_F(OscillatorEditor, RandomHarmonicsReachTheHostEveryOne)
{
    Editor().SetMode(1);
    Wait(100);
    rig.host.automation.clear();
    Editor().RandomizeHarmonics(1.0);
    Wait(100);
    for (const char* name : {"Shape - Generator - Harmonicity", "Shape - Harmonics - Level 1",
                             "Shape - Harmonics - Phase 32", "Shape - Harmonics - Level 64"})
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Sent(name));
        const int index = rig.Find(name);
        const auto& sent = rig.host.automation;
        // A parameter may be sent more than once. The search runs from the back because the last
        // value sent has to agree with what the plug-in now holds.
        const auto last =
            std::find_if(sent.rbegin(), sent.rend(), [index](const auto& each) { return each.first == index; });
        ASSERT_NE(last, sent.rend());
        EXPECT_FLOAT_EQ(static_cast<float>(last->second), static_cast<float>(rig.Get(name)));
    }
}

/// Run with TSan: the audio thread plays while the user edits every part of the shape.
TEST_F(OscillatorEditor, EditsWhileTheAudioPlays)
{
    BackgroundPlayback audio(rig);

    YSignalGeneratorEditor& editor = Editor();
    for (int round = 0; round < 3; ++round)
    {
        // Three rounds give shapes 0, 1 and 2, smoothness 0, 1/3 and 2/3, and modes 0, 1 and 0.
        editor.SelectBasicShape(round % 16);
        Find<YControlValue>(editor, "Smoothness").SetNormalized(round / 3.0);
        Drag(editor.GetViewer(), {20, 20}, {5, 0});
        editor.SetMode(round % 2);
        rig->DeliverEditorUpdates();
    }
    editor.ConvertToHarmonics();
    editor.RandomizeHarmonics(1.0);
    audio.Stop();
    EXPECT_EQ(rig->GetEffect().GetDescription().specialParameters.size(), 1u);
}
} // namespace

namespace
{
TEST_F(OscillatorEditor, ReopeningTheEditorKeepsTheShapeOfTheProject)
{
    Editor().SelectBasicShape(12);
    Wait(100);
    rig->DestroyEditor();
    // The shape changes while no editor exists, so the new editor has to read it from the plug-in
    // and must not bring back shape 12.
    rig.Set("Shape - Shape", 0.0);
    EXPECT_TRUE(rig->CreateEditor());
    rig->SetEditorOpen(true);
    Show(*rig->GetEditor());
    EXPECT_DOUBLE_EQ(rig.Get("Shape - Shape"), 0.0);
    EXPECT_EQ(Find<YControlValue>(Editor(), "Shape").GetContent().GetText(), "Exponential");
}
} // namespace
