/*
 * Tests the envelope editor against a YADSR that it edits in place. Moving a control writes the
 * setting, tells the listeners of onChange and then rebuilds the curve; screen.Settle lets this
 * finish before a test reads the result. The graph shows either a curve that it owns, built from
 * the settings, or one of the YADSR's own custom envelopes, which the user can then edit.
 */
#include "core/threads/YLockGuard.h"
#include "dsp/signal/envelope/YADSR.h"
#include "gui/controls/values/YControlValue.h"
#include "gui/editors/adsr/YADSREditor.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "support/gui/styles/StyledTest.h"

#include <vector>

namespace
{
class ADSREditorTest : public StyledTest
{
protected:
    ADSREditorTest()
    {
        window.autoDetectMinimalSize = true;
        window.SetClientControl(&editor);
        editor.onChange.Connect(&window, [this] { ++changes; });
        Show();
    }

    // The editor holds a pointer to adsr, a member of this class, which is destroyed before the
    // base class and its window. Left to the window, the editor would outlive the settings it
    // points to.
    ~ADSREditorTest() override { delete &editor; }

    YControlValue& Control(const char* page, const char* name) const
    {
        return Find<YControlValue>(Find(editor, page), name);
    }

    YADSR adsr;
    YADSREditor& editor = window.AddChild<YADSREditor>("adsr", &adsr);
    int changes = 0;
};

TEST_F(ADSREditorTest, EachControlRebuildsTheCurveWhichSpansTheWholeGraph)
{
    Control("EditorNormal", "Sustain").SetNormalized(1.0);
    screen.Settle();
    EXPECT_DOUBLE_EQ(adsr.sustain, 1.0);
    Control("EditorNormal", "Attack").SetNormalized(1.0);
    screen.Settle();
    EXPECT_DOUBLE_EQ(adsr.attack, 10.0);
    EXPECT_EQ(changes, 2);

    const YEnvelope& shown = editor.GetGraph().GetEnvelope();
    // The x axis is relative: the curve ends at 1 even though the attack alone is now 10.
    EXPECT_DOUBLE_EQ(shown.maxX, 1.0);
    EXPECT_NEAR(shown.points.Last().x, 1.0, 1e-9);
    EXPECT_FALSE(editor.GetGraph().interactive);
    // The graph owns this curve, so it is not one of the envelopes inside adsr.
    EXPECT_TRUE(editor.GetGraph().OwnsEnvelope());
}

TEST_F(ADSREditorTest, ListenersReadTheNewSettingBeforeTheCurveIsRebuilt)
{
    // Copies the heights, so that what a listener saw can be compared after the envelope has
    // changed.
    const auto levels = [this] {
        std::vector<double> ys;
        for (const YEnvelope::Point& point : adsr.GetEnvelope().points)
            ys.push_back(point.y);
        return ys;
    };
    const std::vector<double> before = levels();
    // No sustain is negative, so a listener that is never called makes the comparison fail.
    double heardSustain = -1.0;
    std::vector<double> heardLevels;
    editor.onChange.Connect(&window, [&] {
        heardSustain = adsr.sustain;
        heardLevels = levels();
    });
    Control("EditorNormal", "Sustain").SetNormalized(0.25);
    screen.Settle();
    EXPECT_DOUBLE_EQ(heardSustain, adsr.sustain);
    // During the notification the sustain is already new, but the envelope still has its old
    // points. Listeners that need the new curve have to wait until it is rebuilt.
    EXPECT_EQ(heardLevels, before);
    EXPECT_NE(levels(), before);
}

TEST_F(ADSREditorTest, CustomShapesAreDrawnOneAtATimeAndThePreviewNeverWritesThem)
{
    EXPECT_FALSE(Find(editor, "EditorCustom").IsShowing());
    editor.SetCustomShape(true);
    EXPECT_TRUE(adsr.customShape);
    EXPECT_TRUE(Find(editor, "EditorCustom").IsShowing());
    EXPECT_FALSE(Find(editor, "EditorNormal").IsShowing());

    editor.SelectPart(YADSREditor::Part::Attack);
    // Compares addresses: the graph works on the envelope of the settings itself, not on a copy.
    EXPECT_EQ(&editor.GetGraph().GetEnvelope(), &adsr.envelopeAttack);
    EXPECT_TRUE(editor.GetGraph().interactive);
    editor.SelectPart(YADSREditor::Part::Release);
    EXPECT_EQ(&editor.GetGraph().GetEnvelope(), &adsr.envelopeRelease);

    // Counted while the release envelope is on the graph. The preview that follows must go into a
    // curve of the graph's own, or it would overwrite these points.
    const auto releasePoints = adsr.envelopeRelease.points.GetCount();
    editor.SelectPart(YADSREditor::Part::Preview);
    EXPECT_TRUE(editor.GetGraph().OwnsEnvelope());
    EXPECT_EQ(adsr.envelopeRelease.points.GetCount(), releasePoints);
    EXPECT_GE(changes, 4);
}
} // namespace

TEST_F(ADSREditorTest, ResetReturnsEachControlToItsOwnDefaultWhateverTheSettingsWereOnOpening)
{
    // Each setting differs from its default, so a control that took its opening value as the
    // default would be caught.
    YADSR opened;
    opened.delay = opened.hold = 1.0;
    opened.attack = 2.0;
    opened.decay = 3.0;
    opened.release = 4.0;
    opened.sustain = 0.1;
    opened.attackShape = 0.5;
    opened.decayShape = -0.5;
    opened.releaseShape = 0.3;
    opened.smoothing = 0.7;
    auto& other = window.AddChild<YADSREditor>("other", &opened);

    struct Case
    {
        const char* name;
        double YADSR::*field;
        double expected;
    };
    const Case cases[] = {
        {"Delay", &YADSR::delay, 0.0},
        {"Attack", &YADSR::attack, 0.01},
        {"Hold", &YADSR::hold, 0.0},
        {"Decay", &YADSR::decay, 0.01},
        {"Sustain", &YADSR::sustain, 0.5},
        {"Release", &YADSR::release, 0.05},
        {"AttackShape", &YADSR::attackShape, 0},
        {"DecayShape", &YADSR::decayShape, 0},
        {"ReleaseShape", &YADSR::releaseShape, 0},
        {"Smoothing", &YADSR::smoothing, 0},
    };
    for (const Case& check : cases)
    {
        Find<YControlValue>(Find(other, "EditorNormal"), check.name).ResetToDefault();
        screen.Settle();
        EXPECT_NEAR(opened.*check.field, check.expected, 1e-12) << check.name;
    }
    // Goes before opened, a local variable that this editor points to; the window would otherwise
    // keep the editor beyond the end of the test.
    delete &other;
}
