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
    EXPECT_DOUBLE_EQ(shown.maxX, 1.0);
    EXPECT_NEAR(shown.points.Last().x, 1.0, 1e-9);
    EXPECT_FALSE(editor.GetGraph().interactive);
    EXPECT_TRUE(editor.GetGraph().OwnsEnvelope());
}

TEST_F(ADSREditorTest, ListenersReadTheNewSettingBeforeTheCurveIsRebuilt)
{
    const auto levels = [this] {
        std::vector<double> ys;
        for (const YEnvelope::Point& point : adsr.GetEnvelope().points)
            ys.push_back(point.y);
        return ys;
    };
    const std::vector<double> before = levels();
    double heardSustain = -1.0;
    std::vector<double> heardLevels;
    editor.onChange.Connect(&window, [&] {
        heardSustain = adsr.sustain;
        heardLevels = levels();
    });
    Control("EditorNormal", "Sustain").SetNormalized(0.25);
    screen.Settle();
    EXPECT_DOUBLE_EQ(heardSustain, adsr.sustain);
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
    EXPECT_EQ(&editor.GetGraph().GetEnvelope(), &adsr.envelopeAttack);
    EXPECT_TRUE(editor.GetGraph().interactive);
    editor.SelectPart(YADSREditor::Part::Release);
    EXPECT_EQ(&editor.GetGraph().GetEnvelope(), &adsr.envelopeRelease);

    const auto releasePoints = adsr.envelopeRelease.points.GetCount();
    editor.SelectPart(YADSREditor::Part::Preview);
    EXPECT_TRUE(editor.GetGraph().OwnsEnvelope());
    EXPECT_EQ(adsr.envelopeRelease.points.GetCount(), releasePoints);
    EXPECT_GE(changes, 4);
}
} // namespace
