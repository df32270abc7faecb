/*
 * Checks that what the compressor's editor draws agrees with what its processing does. Some tests
 * set parameters, send constant levels or tones through the product rig and compare the output
 * with the graphs and meters. Others go the opposite way, editing the side chain or the custom
 * shape by mouse and keys and then listening for the change. The audio calls follow a new
 * parameter value by themselves, while graphs and meters are read after ProcessUpdate. Graph axes
 * are square roots of amplitudes, so an amplitude of 0.25, about -12 dB, sits at 0.5.
 */
#include "core/events/YEventTarget.h"
#include "dsp/signal/envelope/YEnvelopeComputer.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/values/YTracker.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/meters/YBarMeter.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YPanel.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "plugin/core/effect/EffectProtocol.h"
#include "plugin/core/processing/ChannelTable.h"
#include "products/compressor/HaldeenTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/gui/editors/EnvelopePixels.h"
#include "support/gui/styles/CaptionButtons.h"
#include "support/gui/styles/GalleryTest.h"
#include "support/plugin/shell/ProductRig.h"
#include "values/numbers/YValueFrequency.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
using namespace sound;
using Effect = HaldeenAudioEffectPlugin;

class CompressorEditor : public GalleryTest
{
protected:
    // The returned graph is part of the opened editor, so the reference ends with DestroyEditor; a
    // test that reopens the editor has to look its controls up again.
    YGraphEditor& Open(ProductRig& product)
    {
        YControl& editor = product.OpenEditor();
        Show(editor);
        return Find<YGraphEditor>(editor, "shapeeditor");
    }

    // Works on the fixture's own rig. Tests that go on to read a graph or meter call ProcessUpdate
    // after it.
    void Set(Effect::Parameter parameter, double value)
    {
        rig->GetEditorContext()->FindParameter(parameter)->SetValue(value);
    }

    /// The steady output of a constant input, which the detector reads as its level.
    double SteadyOutput(double input) { return rig.Process(Constant(24000, static_cast<float>(input))).back(); }

    // The graphs are found by their position: 0 is the computed curve, 1 the custom shape, 2 the
    // level lines. A changed order makes the reference casts throw std::bad_cast, which fails the
    // test instead of reading the wrong graph.
    static auto& Curve(YGraphEditor& editor)
    {
        return dynamic_cast<YFunctionGraphT<HaldeenEditor::TransferCurve>&>(*editor.GetGraphs()[0]);
    }

    static YEnvelopeGraph& CustomShape(YGraphEditor& editor)
    {
        return dynamic_cast<YEnvelopeGraph&>(*editor.GetGraphs()[1]);
    }

    /// The custom shape switched on, at a ratio that leaves the curve to it.
    YEnvelopeGraph& ShowCustomShape(YGraphEditor& editor)
    {
        // Just off 1, because at a ratio of exactly 1 only the gains apply.
        Set(Effect::kRatio, 1.0001);
        Set(Effect::kCustomShape, 1.0);
        rig->ProcessUpdate();
        return CustomShape(editor);
    }

    /// What the drawn shape gives out for an input of -12 dB, whose level sits at the middle of its range.
    static double DrawnOutputAtAQuarter(const YEnvelope& envelope)
    {
        // Goes from amplitude to graph position and back: 0.25 has the root 0.5, the envelope is
        // evaluated there, and the result is squared. A drawn value of 0.25 thus gives an
        // amplitude of 0.0625, about -24 dB.
        YEnvelopeComputer drawn;
        drawn.Build(envelope);
        const double root = drawn.GetValue(0.5);
        return root * root;
    }

    // Position of the first channel's line, as the square root of the detected level; -1 stands
    // for no level to show.
    double LevelLine(YGraphEditor& editor)
    {
        return dynamic_cast<YVerticalLineGraph<YAudioEffectPlugin::kMaxChannels>&>(*editor.GetGraphs()[2]).values[0];
    }

    /// The span that the first range of a meter shows.
    std::pair<double, double> Shown(const char* meter, int range = 0)
    {
        auto& shown = dynamic_cast<YBarMeter::RangeBase&>(Find<YBarMeter>(*rig->GetEditor(), meter).GetRange(range));
        return {shown.GetLow(), shown.GetHigh()};
    }

    Effect& GetEffect() { return dynamic_cast<Effect&>(rig->GetEffect()); }

    /// A second of constant levels, different on the two channels.
    void ProcessStereo(float left, float right)
    {
        std::vector<float> inLeft(ProductRig::kBlockLength, left);
        std::vector<float> inRight(ProductRig::kBlockLength, right);
        std::vector<float> outLeft(ProductRig::kBlockLength);
        std::vector<float> outRight(ProductRig::kBlockLength);
        // The list fills the first two slots, and the remaining ones are null.
        std::array<const float*, kChannelSlotCount> inputs{inLeft.data(), inRight.data()};
        YChannelTable outputs{outLeft.data(), outRight.data()};
        // The integer division drops an incomplete last block, so the run can be slightly shorter
        // than a second.
        for (int block = 0; block < static_cast<int>(ProductRig::kSampleRate) / ProductRig::kBlockLength; ++block)
            rig->ProcessAudio(inputs.data(), outputs.data(), ProductRig::kBlockLength);
    }

    // Built anew for each test, so no parameter, detector state or open editor carries over from
    // one to the next.
    ProductRig rig{kHaldeenTraits};
};
INSTANTIATE_GALLERY(CompressorEditor);

TEST_P(CompressorEditor, DrawsTheCurveThatItsGainComputerFollows)
{
    struct Case
    {
        double ratio;
        int knee;
        bool maximize;
    };
    // The editor stays open over all cases, so the same graph has to follow each change of the
    // settings.
    YGraphEditor& editor = Open(rig);
    for (const auto& [ratio, knee, maximize] : {Case{4.0, 0, false}, Case{4.0, 2, false}, Case{8.0, 1, true}})
    {
        Set(Effect::kRatio, ratio);
        Set(Effect::kKneeMode, knee);
        Set(Effect::kKneeSize, 0.5);
        Set(Effect::kMaximize, maximize ? 1.0 : 0.0);
        rig->ProcessUpdate();
        auto& curve = Curve(editor);
        // Prepared again in each case, after the parameters have changed and before the shape is
        // evaluated.
        curve.shape.Prepare(editor);
        for (int step = 1; step <= 10; ++step)
        {
            const double input = 0.1 * step;
            const double heard = SteadyOutput(input);
            // Both axes are square roots of amplitudes.
            EXPECT_NEAR(curve.shape(std::sqrt(input)), std::sqrt(heard), 2e-6)
                << "ratio " << ratio << ", knee " << knee << ", input " << input;
        }
        if (maximize)
        {
            // With the maximizing on, full scale in has to come out as full scale.
            EXPECT_NEAR(curve.shape(1.0), 1.0, 1e-12);
        }
    }
}

TEST_P(CompressorEditor, ItsMetersShowTheMeasuredReductionAndPeaks)
{
    YGraphEditor& editor = Open(rig);
    Set(Effect::kRatio, 4.0);
    const double input = 0.8;
    const double heard = SteadyOutput(input);
    rig->ProcessUpdate();
    // Makes sure that there is a reduction to show: an output under 0.56 for an input of 0.8 puts
    // the bar's lower end below the root of 0.7, about 0.84.
    ASSERT_LT(heard, 0.7 * input);
    EXPECT_NEAR(Shown("gainreduction").first, std::sqrt(heard / input), 1e-5);
    EXPECT_EQ(Shown("gainreduction").second, 1.0);
    // MeterPosition takes a squared amplitude, hence the product.
    EXPECT_NEAR(Shown("output").second, HaldeenEditor::MeterPosition(heard * heard), 1e-5);
    // The slow peak marks the highest output of the attack, which passed the threshold before the gain fell.
    EXPECT_GT(Shown("output", 1).first, Shown("output").second);
    // Both ends coincide, so the slow peak is a mark without width.
    EXPECT_EQ(Shown("output", 1).first, Shown("output", 1).second);
    EXPECT_NEAR(LevelLine(editor), std::sqrt(input), 1e-5) << "at the detector's level";
    SavePage("editor-Haldeen", static_cast<YControl&>(*rig->GetEditor()));

    // Below the threshold, nothing is reduced.
    SteadyOutput(0.2);
    rig->ProcessUpdate();
    // The range ends at 1, so a lower end above 1 leaves the bar empty.
    EXPECT_GT(Shown("gainreduction").first, 1.0);

    // Silence lets the fast peak fall to the bottom of the scale, and the slow one more slowly.
    rig.Render(2.0);
    rig->ProcessUpdate();
    EXPECT_EQ(Shown("output").second, 0.0);
    EXPECT_GT(Shown("output", 1).first, 0.0);

    // With ratio 1 only the gains apply, and the bar stays empty.
    Set(Effect::kRatio, 1.0);
    SteadyOutput(input);
    rig->ProcessUpdate();
    // The exact 2 is well past the upper end at 1, so nothing is drawn.
    EXPECT_EQ(Shown("gainreduction").first, 2.0);
    EXPECT_NEAR(Shown("output").second, HaldeenEditor::MeterPosition(input * input), 1e-5);
}

TEST_P(CompressorEditor, ShowsALevelLineForEachChannelWhenTheyAreUnlinked)
{
    YGraphEditor& editor = Open(rig);
    Set(Effect::kRatio, 4.0);
    Set(Effect::kLinkChannels, 0.0);
    ProcessStereo(0.8F, 0.2F);
    rig->ProcessUpdate();
    Wait(100);
    // A reference into the live graph, so the checks after linking the channels again read the new
    // values through it.
    const auto& lines = dynamic_cast<YVerticalLineGraph<YAudioEffectPlugin::kMaxChannels>&>(*editor.GetGraphs()[2]);
    // The detectors run separately here: 0.8 stands at about 0.894 and 0.2 at about 0.447.
    EXPECT_NEAR(lines.values[0], std::sqrt(0.8), 1e-4);
    EXPECT_NEAR(lines.values[1], std::sqrt(0.2), 1e-4);
    EXPECT_EQ(lines.values[2], -1.0) << "no third channel";
    // The meter shows the reduction of the louder channel, which the quieter one below the threshold escapes.
    const double reduction = Shown("gainreduction").first;
    EXPECT_LT(reduction, 0.9);
    SavePage("editor-Haldeen-unlinked", static_cast<YControl&>(*rig->GetEditor()));

    Set(Effect::kLinkChannels, 1.0);
    ProcessStereo(0.8F, 0.2F);
    rig->ProcessUpdate();
    Wait(100);
    EXPECT_EQ(lines.values[1], -1.0) << "one detector for both channels";
}

TEST_P(CompressorEditor, MeasuresOnlyWhileItsEditorIsOpen)
{
    Open(rig);
    SteadyOutput(0.8);
    rig->ProcessUpdate();
    // Taken now because the meter goes away with the editor. The check at the end that it is above
    // zero proves that measuring did run while the editor was open.
    const double shown = Shown("output").second;
    rig->SetEditorOpen(false);
    rig->DestroyEditor();
    Effect::Readings readings;
    // Takes in what was published up to now, so that a later Fetch can return true only for
    // something new.
    GetEffect().GetReadings().Fetch();
    readings = GetEffect().GetReadings().Latest();
    rig.Render(1.0);
    EXPECT_FALSE(GetEffect().GetReadings().Fetch()) << "nothing published while nobody looks";
    EXPECT_EQ(readings.fastPeak, GetEffect().GetReadings().Latest().fastPeak);
    EXPECT_GT(shown, 0.0);
}

TEST_P(CompressorEditor, HearsItsSideChainAtOnce)
{
    Open(rig);
    Set(Effect::kRatio, 20.0);
    Set(Effect::kThreshold, 0.1);
    // Measures over the whole output, so both calls include the start of the tone and compare like
    // with like.
    const auto tone = [this] { return Rms(rig.Process(Sine(1000.0, ProductRig::kSampleRate, 24000, 0.5))); };
    const double compressed = tone();

    auto& panel = Find<YPanel>(*rig->GetEditor(), "sidechain");
    EXPECT_TRUE(panel.collapsed) << "the side chain is off";
    // The button is identified by its help text, taken from the panel's first caption button.
    YButton* const enable = FindCaptionButton(panel, panel.GetCaptionButtons()[0].GetHelp());
    ASSERT_NE(enable, nullptr);
    Click(*enable);
    // Opened so that the trackers inside can be clicked.
    panel.SetCollapsed(false);
    Wait(100);
    for (const char* name : {"highpass", "lowpass"})
    {
        const auto& value = dynamic_cast<const YValueFrequency&>(*Find<YTracker>(panel, name).GetValueObject());
        EXPECT_EQ(value.GetStep(), 1.0) << name;
        EXPECT_EQ(value.GetPage(), 100.0) << name;
    }
    // A low-pass at 20 Hz leaves the detector nothing of the tone to react to.
    auto& lowPass = Find<YTracker>(panel, "lowpass");
    // The click near the left edge gives the tracker the keyboard; Home then moves it to its
    // minimum, whatever value the click may have left.
    Click(lowPass, YPoint{2, lowPass.size.height / 2});
    PressKey(YKey::Home);
    EXPECT_NEAR(GetEffect().GetSideChain().maxFrequency, 20.0, 1e-6);
    EXPECT_TRUE(GetEffect().GetSideChain().enabled);
    // Measured before the next ProcessUpdate call, as the side chain is not set through a
    // parameter and must reach the detector without one.
    EXPECT_GT(tone(), 3.0 * compressed) << "heard without any parameter's change";
    rig->ProcessUpdate();
    SavePage("editor-Haldeen-sidechain", static_cast<YControl&>(*rig->GetEditor()));

    // A loaded state brings its own side chain, which the controls show.
    rig.Load("<settings SideChainEnable='1' SideChainMinFrequency='200' SideChainMaxFrequency='20000'/>");
    Wait(100);
    EXPECT_EQ(GetEffect().GetSideChain().minFrequency, 200.0);
    EXPECT_EQ(Find<YTracker>(panel, "highpass").GetValueObject()->GetText(), "200 Hz");
    EXPECT_EQ(Find<YTracker>(panel, "lowpass").GetValueObject()->GetText(), "20.0 kHz");

    // An editor opened with the side chain on shows its panel open.
    rig->SetEditorOpen(false);
    rig->DestroyEditor();
    Open(rig);
    // Looked up afresh, since the earlier panel went away with the first editor.
    EXPECT_FALSE(Find<YPanel>(*rig->GetEditor(), "sidechain").collapsed);
}

TEST_P(CompressorEditor, HearsAnEditOfItsCustomShapeAtOnce)
{
    YGraphEditor& editor = Open(rig);
    YEnvelopeGraph& shape = ShowCustomShape(editor);
    ASSERT_TRUE(shape.visible);
    ASSERT_FALSE(Curve(editor).visible);
    // Refers to the effect's own shape, so the edit made in the graph shows up here without
    // another call.
    const YEnvelope& envelope = GetEffect().GetCustomShape();
    ASSERT_EQ(envelope.points.GetCount(), 3);
    // The text gives amplitudes in decibels, not positions: 0.5 squared is 0.25, or -12.0 dB, and
    // 0.25 squared is 0.0625, or -24.1 dB.
    EXPECT_EQ(shape.itemText(editor, shape, {.x = 0.5, .y = 0.25}), "In : -12.0 dB\nOut : -24.1 dB");

    // The middle point from the threshold (0.5, 0.5) down to a quarter: -12 dB in, -24 dB out.
    const YPoint from = PixelOf(shape, envelope.points[1].x, envelope.points[1].y);
    const int down = PixelOf(shape, envelope.points[1].x, 0.25).y - from.y;
    Drag(editor, from, {0, down});
    Wait(100);
    // The drag moves by whole pixels, so the point lands only near 0.25. The output is therefore
    // compared with the shape as it was really drawn, which permits a much finer tolerance.
    ASSERT_NEAR(envelope.points[1].y, 0.25, 0.01);
    EXPECT_NEAR(SteadyOutput(0.25), DrawnOutputAtAQuarter(envelope), 1e-6);
    rig->ProcessUpdate();
    SavePage("editor-Haldeen-custom", static_cast<YControl&>(*rig->GetEditor()));
}

TEST_P(CompressorEditor, ADragOfItsCustomShapeGoesOnThroughARestartOfTheProcessing)
{
    YGraphEditor& editor = Open(rig);
    YEnvelopeGraph& shape = ShowCustomShape(editor);
    const YEnvelope& envelope = GetEffect().GetCustomShape();
    ASSERT_EQ(envelope.points.GetCount(), 3);
    YEventTarget listener;
    int stateEdits = 0;
    rig->GetEffectHost().On(YHostRequest::StateEdited).Connect(&listener, [&stateEdits] { ++stateEdits; });

    // The middle point, at the threshold (0.5, 0.5), drawn down while the host restarts the processing after each
    // move, which tells the editor that it is out of date.
    Press(editor, PixelOf(shape, 0.5, 0.5));
    constexpr int kMoves = 4;
    constexpr double kPixel = 0.005; // of the range, more than a pixel of the graph
    for (int move = 1; move <= kMoves; ++move)
    {
        // Goes through 0.45, 0.40 and 0.35 to 0.30, where the point has to remain after the
        // release.
        const double y = 0.5 - 0.05 * move;
        const int editsBefore = stateEdits;
        MoveTo(editor, PixelOf(shape, 0.5, y));
        EXPECT_NEAR(envelope.points[1].y, y, kPixel) << "move " << move;
        EXPECT_GT(stateEdits, editsBefore) << "the host hears of move " << move;
        EXPECT_NEAR(SteadyOutput(0.25), DrawnOutputAtAQuarter(envelope), 1e-6) << "what is heard follows move " << move;
        // Restarts the processing with the button still held; the wait gives the editor time to
        // respond, and the drag must survive that.
        rig.Prepare();
        Wait(100);
        EXPECT_TRUE(shape.GetEditing().IsDragging()) << "after move " << move;
    }
    Release();
    EXPECT_NEAR(envelope.points[1].y, 0.3, kPixel);
    // Still three points: the press took hold of the middle one and did not add another.
    EXPECT_EQ(envelope.points.GetCount(), 3);
}

TEST_P(CompressorEditor, TracesItsCurveInTheCustomShapeWhileThatIsOff)
{
    YGraphEditor& editor = Open(rig);
    Set(Effect::kRatio, 4.0);
    Set(Effect::kMaximize, 1.0);
    rig->ProcessUpdate();
    const YEnvelope& envelope = GetEffect().GetCustomShape();
    ASSERT_EQ(envelope.points.GetCount(), 3);
    const CompressorCurve curve = GetEffect().GetCurve();
    auto& shown = Curve(editor).shape;
    shown.Prepare(editor);
    const double top = shown(1.0);
    EXPECT_NEAR(envelope.points[1].x, 0.5, 1e-12);
    // GetLevel works on amplitudes, so the point at 0.5 is compared with the root of the level for
    // 0.25.
    EXPECT_NEAR(envelope.points[1].y, std::sqrt(curve.GetLevel(0.25)), 1e-12);
    EXPECT_NEAR(envelope.points[2].y, top, 1e-12);
    EXPECT_NEAR(top, 1.0, 1e-12) << "made up to 0 dB";
    EXPECT_EQ(envelope.points[0].y, 0.0);
    EXPECT_FALSE(CustomShape(editor).visible);
}

TEST_P(CompressorEditor, DrawsBeforeTheFirstPrepare)
{
    // The last argument leaves the rig unprepared. Set, Shown and GetEffect would reach the
    // fixture's rig instead, so this test uses just the helpers that are given the editor.
    ProductRig unprepared(kHaldeenTraits, ProductRig::kSampleRate, false);
    YGraphEditor& editor = Open(unprepared);
    unprepared->ProcessUpdate();
    Wait(100);
    auto& curve = Curve(editor);
    curve.shape.Prepare(editor);
    // Without preparation the curve is the identity: each position comes back unchanged.
    for (const double root : {0.0, 0.3, 0.7, 1.0})
        EXPECT_NEAR(curve.shape(root), root, 1e-12);
    EXPECT_EQ(LevelLine(editor), -1.0) << "no detector has run";
}
} // namespace
