#include "gui/graphs/editor/YGraphEditor.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "products/waveshaper/OndrevelTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/gui/editors/EnvelopePixels.h"
#include "support/gui/styles/GalleryTest.h"
#include "support/plugin/shell/ProductEditorRig.h"

#include <algorithm>
#include <cmath>

namespace
{
using namespace sound;
using Effect = OndrevelAudioEffectPlugin;

class WaveShaperEditor : public ProductEditorRig<GalleryTest>
{
protected:
    WaveShaperEditor() : ProductEditorRig(kOndrevelTraits) { OpenEditor(); }

    void Set(Effect::Parameter parameter, double value)
    {
        rig->GetEditorContext()->FindParameter(parameter)->SetValue(value);
    }

    YGraphEditor& ShapeEditor() { return Find<YGraphEditor>(Editor(), "shapeeditor"); }
    YEnvelopeGraph& Shape() { return dynamic_cast<YEnvelopeGraph&>(*ShapeEditor().GetGraphs()[0]); }

    /// Where a point of the curve shows, local to the graph editor.
    YPoint PixelOf(double x, double y) { return ::PixelOf(Shape(), x, y); }

    /// Past the first block, through which the points' automation moves them as the drag did.
    double PeakOut(double amplitude)
    {
        const Signal heard = rig.Process(Sine(1000.0, ProductRig::kSampleRate, 4800, amplitude));
        return Peak(std::span(heard).subspan(ProductRig::kBlockLength * 2));
    }
};
INSTANTIATE_GALLERY(WaveShaperEditor);

TEST_P(WaveShaperEditor, ReadsInLevelsOrInPercentAsTheCurveIsSymmetricOrNot)
{
    YGraphEditor& editor = ShapeEditor();
    EXPECT_EQ(editor.GetRange(), YGraphRange{});
    EXPECT_EQ(editor.FormatXValue(0.5), "-12.0 dB");
    EXPECT_EQ(editor.FormatYValue(0.0), "silence");
    EXPECT_EQ(Shape().itemText(editor, Shape(), {.x = 0.5, .y = 0.5}), "In : -12.0 dB\nOut : -12.0 dB");
    EXPECT_EQ(Shape().itemText(editor, Shape(), {.x = 0.0, .y = 1.0}), "In : silence\nOut : 0.00 dB");
    const auto* const decibels = editor.xAxisRenderer;

    Set(Effect::kAsymmetric, 1.0);
    EXPECT_EQ(editor.GetRange(), (YGraphRange{-1.0, 1.0, -1.0, 1.0}));
    EXPECT_EQ(editor.FormatXValue(-1.0), "-100.0%");
    EXPECT_EQ(editor.FormatYValue(0.5), "50.0%");
    ASSERT_NE(editor.xAxisRenderer, decibels);
    const auto& marks = dynamic_cast<const YAxisRendererList&>(*editor.xAxisRenderer).GetMarks();
    ASSERT_EQ(marks.size(), 11u) << "every 20 % from -100 % to 100 %";
    EXPECT_EQ(editor.yAxisRenderer, editor.xAxisRenderer);
    EXPECT_EQ(Shape().GetEnvelope().points.GetCount(), 2) << "the curve keeps its points";
    SavePage("editor-Ondrevel-asymmetric", Editor());

    Set(Effect::kAsymmetric, 0.0);
    EXPECT_EQ(editor.xAxisRenderer, decibels);
    EXPECT_EQ(editor.FormatXValue(1.0), "0.00 dB");
}

TEST_P(WaveShaperEditor, ADraggedPointIsHeard)
{
    Set(Effect::kDryWet, 1.0);
    EXPECT_NEAR(PeakOut(0.8), 0.8, 1e-5) << "the straight line leaves the sound as it is";

    // The end point at 0 dB down to half of it: every level is halved.
    const YPoint end = PixelOf(1.0, 1.0);
    Drag(ShapeEditor(), end, PixelOf(1.0, 0.5) - end);
    Wait(100);
    const double top = Shape().GetEnvelope().points.Last().y;
    ASSERT_NEAR(top, 0.5, 0.01);
    EXPECT_NEAR(PeakOut(0.8), 0.8 * top, 1e-5);

    // A new point, raised: the curve bends there. (The middle of the line holds its curvature handle.)
    const YPoint middle = PixelOf(0.3, 0.3 * top);
    DoubleClick(ShapeEditor(), middle);
    Drag(ShapeEditor(), middle, PixelOf(0.3, 0.8) - middle);
    Wait(100);
    ASSERT_EQ(Shape().GetEnvelope().points.GetCount(), 3);
    const auto& raised = Shape().GetEnvelope().points[1];
    ASSERT_NEAR(raised.y, 0.8, 0.01);
    EXPECT_NEAR(PeakOut(raised.x), raised.y, 1e-4);
    EXPECT_NEAR(PeakOut(raised.x / 2.0), raised.y / 2.0, 1e-4);
    SavePage("editor-Ondrevel", Editor());
}

TEST_P(WaveShaperEditor, APointDraggedWhileTheSoundPlaysFollowsTheMouseToTheEnd)
{
    // Each block glides the dragged point from where the last one left it, and the graph hears of that later, as
    // of any change of the points that the host can see.
    const YPoint inserted = PixelOf(0.3, 0.3);
    DoubleClick(ShapeEditor(), inserted);
    ASSERT_EQ(Shape().GetEnvelope().points.GetCount(), 3);
    const int pointY = rig.Find("Shape - Point 2 Y");
    const auto lastHeard = [&] {
        const auto& sent = rig.host.automation;
        const auto last =
            std::ranges::find(sent.rbegin(), sent.rend(), pointY, [](const auto& change) { return change.first; });
        return last != sent.rend() ? last->second : -1.0;
    };

    Press(ShapeEditor(), inserted);
    constexpr int kMoves = 8;
    constexpr double kPixel = 0.005; // of the range, more than a pixel of the graph
    for (int move = 1; move <= kMoves; ++move)
    {
        const double y = 0.3 + 0.05 * move;
        MoveTo(ShapeEditor(), PixelOf(0.3, y));
        EXPECT_NEAR(Shape().GetEnvelope().points[1].y, y, kPixel) << "move " << move;
        EXPECT_NEAR(lastHeard(), y, kPixel) << "the host hears move " << move;
        rig.Render(0.02);
        rig->DeliverEditorUpdates();
        EXPECT_TRUE(Shape().GetEditing().IsDragging()) << "after move " << move;
    }
    Release();
    EXPECT_NEAR(Shape().GetEnvelope().points[1].y, 0.7, kPixel);
}
} // namespace
