/*
 * Exercises the signal generator's editor through clicks, drags, keys, XML and presets, and
 * compares what it shows with what the generator holds. The fixture places one editor on one
 * generator and counts the signals it posts. A typical test moves a control, lets the screen
 * settle, and then reads the wave table and the fields. Changes made behind the editor's back need
 * Actualise() before they show. The remaining tests check the shape picture, damaged presets and
 * the mode pictures at a larger style scale.
 */
#include "core/threads/YLockGuard.h"
#include "data/streams/YMemoryStream.h"
#include "data/xml/YXMLItem.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "dsp/signal/generator/YSignalGeneratorPresets.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/values/YControlValue.h"
#include "gui/editors/InstallEditors.h"
#include "gui/editors/envelope/YEnvelopeEditor.h"
#include "gui/editors/signal/ModeImages.h"
#include "gui/editors/signal/ShapePicture.h"
#include "gui/editors/signal/YSignalGeneratorEditor.h"
#include "gui/editors/signal/YSignalGeneratorViewer.h"
#include "gui/editors/steps/YStepSequencerEditor.h"
#include "gui/graphs/bars/YBarGraph.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/presets/YPresetWindow.h"
#include "support/ExpectError.h"
#include "support/gui/styles/StyledTest.h"

#include <algorithm>

namespace
{
class SignalGeneratorEditorTest : public StyledTest
{
protected:
    SignalGeneratorEditorTest()
    {
        InstallEditors(windows.popups);
        window.autoDetectMinimalSize = true;
        window.SetClientControl(&editor);
        // The counters tell how often the editor reports, not just that it did, so a test can
        // notice a doubled or a lost signal.
        editor.onChange.Connect(&window, [this] { ++changes; });
        editor.onShapeChange.Connect(&window, [this] { ++shapeChanges; });
        editor.onPhaseChange.Connect(&window, [this] { ++phaseChanges; });
        editor.onHarmonicsGeneratorChange.Connect(&window, [this] { ++harmonicsChanges; });
    }

    // The view refers to the generator's own table, so it is copied into a vector while the lock
    // is held. Tests can then compare tables from before and after a change.
    std::vector<float> Table() const
    {
        const YLockGuard lock(generator->GetLock());
        const YWaveView table = generator->GetTable();
        return {table.begin(), table.end()};
    }

    YControlValue& Row(const char* name) const { return Find<YControlValue>(editor, name); }
    YButton& Button(const char* name) const { return Find<YButton>(editor, name); }

    /// The first `count` harmonics as the generator holds them, and as a graph of the harmonics page shows them.
    std::vector<float> Bars(const YHarmonics::Values& values) const
    {
        // Cutting at `count` makes the result as long as that of ShownBars(), so the two can be
        // compared directly.
        return {values.begin(), values.begin() + generator->harmonics.count};
    }
    std::vector<float> ShownBars(const char* graph) const
    {
        using Bars = YBarGraphArrayWithCountBase<float, YHarmonics::kMaxCount>;
        // The cast to a reference throws if the first graph is of another type, so a changed graph
        // class fails the test here.
        const auto& bars = dynamic_cast<const Bars&>(*Find<YGraphEditor>(editor, graph).GetGraphs()[0]);
        return {bars.values, bars.values + *bars.count};
    }
    bool IsShowing(const char* page) const { return Find(editor, page).IsShowing(); }

    void ClickMenuItem(YMenu& menu, int index)
    {
        // The offset of 3 and 1 pixels moves the point from the corner to the inside of the item.
        // The mouse is moved there before the click, as a user would do it.
        const YPoint point = menu.GetItemRect(index).GetTopLeft() + YPoint{3, 1};
        MoveTo(menu, point);
        Click(menu, point);
    }

    std::unique_ptr<YSignalGenerator> generator = std::make_unique<YSignalGenerator>();
    // Must stay below `generator`, whose pointer it takes while the members are being initialised.
    YSignalGeneratorEditor& editor = window.AddChild<YSignalGeneratorEditor>("shape", generator.get());
    int changes = 0;
    int shapeChanges = 0;
    int phaseChanges = 0;
    int harmonicsChanges = 0;
};

TEST_F(SignalGeneratorEditorTest, TheArrangementStandsTheSettingsTwoToARowAndValueButtonsDoSoAtZero)
{
    struct Case
    {
        YValueControlKind kind;
        int arrangement;
        bool twoToARow;
    };
    // Trackers and knobs stand one to a row at arrangement 0, and trackers two to a row at 1.
    // Value buttons already stand two to a row at 0 and need -1 for one to a row.
    for (const Case& each : {Case{YValueControlKind::Tracker, 0, false}, Case{YValueControlKind::Tracker, 1, true},
                             Case{YValueControlKind::Knob, 0, false}, Case{YValueControlKind::ValueButton, 0, true},
                             Case{YValueControlKind::ValueButton, -1, false}})
    {
        SCOPED_TRACE(each.arrangement);
        YWindow other("other");
        other.autoDetectMinimalSize = true;
        auto& shown = other.AddChild<YSignalGeneratorEditor>("shown", generator.get(), each.kind, each.arrangement);
        other.SetClientControl(&shown);
        Show(other);
        const auto top = [&](const char* name) { return Find(shown, name).GetScreenOrigin().y; };
        // Two settings share a row exactly when their tops are equal. Comparing that result with
        // the flag tests both layouts with one expectation.
        EXPECT_EQ(top("Shape") == top("EnvelopeDepth"), each.twoToARow);
        EXPECT_EQ(top("Smoothness") == top("StepDepth"), each.twoToARow);
        // This holds in both layouts, since the step depth comes in a later row than the envelope
        // depth. The edit button below has to be level with its setting.
        EXPECT_LT(top("EnvelopeDepth"), top("StepDepth"));
        EXPECT_EQ(top("EnvelopeDepth"), top("editEnvelopeDepth"));
        delete &shown;
    }
}

TEST_F(SignalGeneratorEditorTest, TheRowsMoveTheGeneratorAndPostOneChangeEach)
{
    Show();
    const std::vector<float> sine = Table();
    // The row spans shapes 0 to 15, so 12 / 15 lands on shape 12, which the row shows as "Saw".
    Row("Shape").SetNormalized(12.0 / 15.0);
    // The change is posted, so the screen has to settle before the generator and the counters are
    // read.
    screen.Settle();
    EXPECT_DOUBLE_EQ(generator->shape, 12.0);
    EXPECT_NE(Table(), sine);
    EXPECT_EQ(Row("Shape").GetContent().GetText(), "Saw");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(shapeChanges, 1);

    Row("Smoothness").SetNormalized(0.5);
    screen.Settle();
    EXPECT_DOUBLE_EQ(generator->smoothness, 0.5);
    // Moving one row must not disturb the value that another row has set.
    EXPECT_DOUBLE_EQ(generator->shape, 12.0);
    EXPECT_EQ(changes, 2);

    // A change from elsewhere shows after Actualise().
    {
        // The block ends the lock before Actualise() is called, so the editor does not run while
        // the test holds it.
        const YLockGuard lock(generator->GetLock());
        generator->shape = 5.5;
        generator->steps.depth = 0.25;
    }
    editor.Actualise();
    // 5.5 lies halfway between shape 5, the sine, and shape 6, so the text names both with 50%.
    EXPECT_EQ(Row("Shape").GetContent().GetText(), "50% Sine, 50% Harmonics");
    EXPECT_EQ(Row("StepDepth").GetContent().GetText(), "25.0%");
}

TEST_F(SignalGeneratorEditorTest, TheViewerMenuOffersTheBasicShapes)
{
    Show();
    RightClick(editor.GetViewer());
    // Unlike a dialog, the menu leaves control with the test after the right click, so it can be
    // examined and clicked directly.
    YMenu* menu = editor.GetSignalTypeMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetCount(), 20);
    EXPECT_EQ(menu->GetColumnCount(), 2);
    for (int row = 0; row < 16; ++row)
        EXPECT_EQ(menu->GetItem(row).command, row);
    // The first 16 rows use the shape number as their command. These two stand outside that range:
    // row 18 opens the shape presets and row 19 blends them.
    EXPECT_EQ(menu->GetItem(18).command, 100);
    EXPECT_EQ(menu->GetItem(19).command, 101);

    ClickMenuItem(*menu, 11);
    EXPECT_DOUBLE_EQ(generator->shape, 11.0);
    EXPECT_EQ(Row("Shape").GetContent().GetText(), "Rectangle");
    EXPECT_EQ(changes, 1);

    // Choosing nothing changes nothing.
    RightClick(editor.GetViewer());
    PressKey(YKey::Escape);
    EXPECT_DOUBLE_EQ(generator->shape, 11.0);
    EXPECT_EQ(changes, 1);
}

TEST_F(SignalGeneratorEditorTest, SwitchesModesAndConvertsTheShapeToHarmonics)
{
    Show();
    EXPECT_TRUE(IsShowing("ModeNormal"));
    EXPECT_FALSE(IsShowing("ModeHarmonics"));
    EXPECT_TRUE(Button("ShapeMode").IsSwitched());

    editor.SelectBasicShape(12);
    // Kept so that the return to shape mode can be compared with the exact table from before the
    // conversion.
    const std::vector<float> saw = Table();
    Click(Button("ConvertToHarmonics"));
    EXPECT_EQ(generator->mode, YSignalGeneratorMode::Harmonics);
    EXPECT_TRUE(IsShowing("ModeHarmonics"));
    EXPECT_FALSE(Button("ConvertToHarmonics").IsEnabledInTree());
    EXPECT_TRUE(Button("HarmonicsMode").IsSwitched());
    EXPECT_FALSE(Button("ShapeMode").IsSwitched());
    // The saw rebuilt from its first 32 harmonics, as the generator makes it.
    auto expected = std::make_unique<YSignalGenerator>();
    expected->shape = 12.0;
    expected->RecalculateTable();
    expected->ConvertToHarmonics(expected->GetTable());
    EXPECT_NE(Table(), saw);
    EXPECT_TRUE(std::ranges::equal(Table(), expected->GetTable()));
    // The bars show the harmonics that the conversion found, not those from before it.
    EXPECT_EQ(ShownBars("Magnitudes"), Bars(generator->harmonics.magnitudes));
    EXPECT_EQ(ShownBars("Phases"), Bars(generator->harmonics.phases));

    Click(Button("ShapeMode"));
    EXPECT_EQ(generator->mode, YSignalGeneratorMode::Normal);
    // The conversion fills the harmonics but leaves the shape alone, so switching back gives the
    // very same saw.
    EXPECT_EQ(Table(), saw);
    // Clicking the mode that is already selected must not switch its button off.
    Click(Button("ShapeMode"));
    EXPECT_TRUE(Button("ShapeMode").IsSwitched());
    EXPECT_EQ(changes, 4);
}

TEST_F(SignalGeneratorEditorTest, TheHarmonicsPageCountsAndRandomizes)
{
    editor.SetMode(1);
    Show();
    auto& count = Find<YControlValue>(editor, "Count");
    // The row maps 0 to 1 onto counts of 1 to 256, so the count is 1 + 255 times the position. The
    // position 7 / 255 used below therefore gives 8.
    count.SetNormalized(0.0);
    screen.Settle();
    EXPECT_EQ(generator->harmonics.count, 1);
    count.SetNormalized(1.0);
    screen.Settle();
    EXPECT_EQ(generator->harmonics.count, 256);

    count.SetNormalized(7.0 / 255.0);
    screen.Settle();
    EXPECT_EQ(generator->harmonics.count, 8);
    const auto& marks = Find<YGraphEditor>(editor, "Magnitudes").xAxisRenderer;
    ASSERT_NE(marks, nullptr);
    const auto& list = dynamic_cast<const YAxisRendererList&>(*marks).GetMarks();
    // Eight bars have nine marks, one at each edge. Mark i stands at i / 8, so mark 2 is at 0.25
    // and mark 8, labelled "8", at the right end.
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list[8].label.GetText(), "8");
    EXPECT_DOUBLE_EQ(list[8].position, 1.0);
    EXPECT_DOUBLE_EQ(list[2].position, 0.25);

    // New settings of the harmonics generator; the harmonics they give may by chance be the old ones.
    const auto settingsOf = [](const YHarmonicsGenerator& settings) {
        return std::tuple(settings.harmonicity, settings.slope, settings.fullness, settings.seed);
    };
    // The tuple is a copy of the settings, so it keeps the old values when the click changes the
    // generator.
    const auto before = settingsOf(generator->harmonicsGenerator);
    Click(Button("Random"));
    EXPECT_NE(settingsOf(generator->harmonicsGenerator), before);
    EXPECT_EQ(ShownBars("Magnitudes"), Bars(generator->harmonics.magnitudes));
    // Three new counts and one click on "Random" make four changes.
    EXPECT_EQ(harmonicsChanges, 4);
}

TEST_F(SignalGeneratorEditorTest, DrawingBarsSetsHarmonicsAndTellsWhichOne)
{
    std::vector<int> levels;
    std::vector<int> phases;
    // The item number in the signal tells which harmonic was changed. The numbers are collected in
    // order, so the path of a stroke can be checked.
    editor.onHarmonicLevelChange.Connect(&window, [&](const YOnItemParams<int>& p) { levels.push_back(p.item); });
    editor.onHarmonicPhaseChange.Connect(&window, [&](const YOnItemParams<int>& p) { phases.push_back(p.item); });
    editor.SetMode(1);
    Show();
    auto& magnitudes = Find<YGraphEditor>(editor, "Magnitudes");
    const YRect area = magnitudes.GetDrawingArea();
    // The area is divided into 32 bars, the count in use here. With a width of 320 pixels, bar 3
    // has its middle at 3.5 * 10 = 35 pixels from the left edge.
    const auto middleOf = [&area](int bar) { return area.left + static_cast<int>((bar + 0.5) * area.GetWidth() / 32); };
    const std::vector<float> before = Table();

    // Press in the middle of bar 3, low in the area, and draw across to bar 5.
    const YPoint start{middleOf(3), area.bottom - area.GetHeight() / 4};
    // Drag takes a distance and not an end point, hence the subtraction. The stroke stays a
    // quarter of the height above the bottom, so the bars it crosses are set to about 0.25.
    Drag(magnitudes, start, {middleOf(5) - start.x, 0});
    EXPECT_NEAR(generator->harmonics.magnitudes[3], 0.25, 0.05);
    EXPECT_NEAR(generator->harmonics.magnitudes[5], 0.25, 0.05);
    EXPECT_NE(Table(), before);
    ASSERT_FALSE(levels.empty());
    // Moving the mouse may report a bar more than once, so just the first and the last number are
    // fixed.
    EXPECT_EQ(levels.front(), 3);
    EXPECT_EQ(levels.back(), 5);

    auto& phaseGraph = Find<YGraphEditor>(editor, "Phases");
    const YRect phaseArea = phaseGraph.GetDrawingArea();
    // A click at half the height sets the phase to about 0.5. The x position comes from the
    // magnitudes' area, so the two graphs have to line up.
    Click(phaseGraph, YPoint{middleOf(0), phaseArea.top + phaseArea.GetHeight() / 2});
    EXPECT_NEAR(generator->harmonics.phases[0], 0.5, 0.05);
    EXPECT_EQ(phases, std::vector<int>{0});
}

TEST_F(SignalGeneratorEditorTest, TheViewerShiftsThePhaseByDragWheelAndDoubleClick)
{
    Show();
    YSignalGeneratorViewer& viewer = editor.GetViewer();
    const int width = viewer.GetContentRect().GetWidth();
    Drag(viewer, {10, 10}, {width / 4, 0});
    // Dragging across the full width is a phase of 1.0, so a quarter gives 0.25. The tolerance is
    // one pixel, because width / 4 is rounded down.
    EXPECT_NEAR(generator->operations.phase, 0.25, 1.0 / width);
    Wheel(viewer, 3);
    // Three notches of the wheel add 0.03, which is 0.01 for each notch.
    EXPECT_NEAR(generator->operations.phase, 0.28, 1.0 / width);
    // From 0.28 a drag across the full width would lead past 1.0. The phase stops there instead of
    // wrapping round, and the second drag must leave it at the limit.
    Drag(viewer, {10, 10}, {width, 0});
    Drag(viewer, {10, 10}, {width, 0});
    EXPECT_DOUBLE_EQ(generator->operations.phase, 1.0);
    DoubleClick(viewer, YPoint{10, 10});
    EXPECT_DOUBLE_EQ(generator->operations.phase, 0.0);
    // A drag may post more than one change, so the count has just a lower bound.
    EXPECT_GE(phaseChanges, 4);
}

TEST_F(SignalGeneratorEditorTest, ReadsItsShapeFromXmlAndItsStateFromTheValueItem)
{
    for (const char* name : {"Exponential", "Exponencial"}) // the name that descriptions have always used
    {
        // Starts from a shape other than the expected one, so that a name which is silently
        // ignored makes the test fail.
        generator->shape = 5.0;
        YXMLItem element("signalgeneratoreditor");
        element.SetAttribute("type", name);
        editor.LoadAttributes(element);
        EXPECT_DOUBLE_EQ(generator->shape, 0.0) << name;
    }
    for (const char* name : {"sine", "SINE", "sInE"})
    {
        generator->shape = 0.0;
        YXMLItem element("signalgeneratoreditor");
        element.SetAttribute("type", name);
        editor.LoadAttributes(element);
        EXPECT_DOUBLE_EQ(generator->shape, 5.0) << name;
    }
    YXMLItem wrong("signalgeneratoreditor");
    // Upper and lower case do not matter, but the trailing space does: the name is not trimmed.
    // The error leaves the shape at 5, as the last round of the loop set it.
    wrong.SetAttribute("type", "Sine ");
    EXPECT_ERROR(editor.LoadAttributes(wrong), "Invalid caption type identifier to parse (Sine ).", General);
    EXPECT_DOUBLE_EQ(generator->shape, 5.0);

    editor.SelectBasicShape(13);
    YXMLItem state("state");
    editor.SaveState(state);
    // Moves away from the saved shape, so that shape 13 can come back through LoadState alone.
    editor.SelectBasicShape(2);
    editor.LoadState(state);
    EXPECT_DOUBLE_EQ(generator->shape, 13.0);
    EXPECT_EQ(Row("Shape").GetContent().GetText(), "Full saw");

    // A state without the sub-item leaves the settings as they are.
    editor.LoadState(YXMLItem("state"));
    EXPECT_DOUBLE_EQ(generator->shape, 13.0);
}
} // namespace

TEST(ShapePicture, DrawsBarsFromTheMiddleUnderALine)
{
    const YBitmap picture = DrawShapePicture(5, YColor::FromRGB(200, 200, 200));
    // The pixels below are chosen for this size, so the test stops if it differs. Column 13 lies
    // about a quarter of the way across 54 pixels, where the sine is at its top, and row 12 is the
    // middle.
    ASSERT_EQ(picture.GetSize(), (YSize{54, 25}));
    EXPECT_EQ(picture.GetColorAt(0, 0).alpha, 0);
    EXPECT_EQ(picture.GetColorAt(13, 20).alpha, 0);                    // below the middle while the sine is up
    // Each channel is inverted: 255 - 200 = 55.
    EXPECT_EQ(picture.GetColorAt(13, 6), YColor::FromRGB(55, 55, 55)); // a bar, in the inverse colour
    EXPECT_GT(picture.GetColorAt(13, 0).alpha, 100);                   // the line at the sine's top
}

namespace
{
/// Where a value lies in an envelope's graph editor.
YPoint At(YEnvelopeGraph& graph, double x, double y)
{
    // Casting cuts off the fraction of a pixel, so a point set by the mouse can lie slightly
    // beside the value asked for.
    return {static_cast<int>(graph.GetMappingX().ToPixel(x)), static_cast<int>(graph.GetMappingY().ToPixel(y))};
}

TEST_F(SignalGeneratorEditorTest, TheDrawnWaveIsEditedInAWindowWhoseCancelPutsItBack)
{
    Show();
    // The envelope has to act on the wave at full depth, or the table would not reveal whether a
    // drawing was kept.
    Row("EnvelopeDepth").SetNormalized(1.0);
    screen.Settle();
    const std::vector<float> before = Table();
    int envelopeChanges = 0;
    editor.onEnvelopeChange.Connect(&window, [&] { ++envelopeChanges; });
    const auto draw = [this](const char* button) {
        // The click at the end of `draw` waits until the editor window closes, so the drawing is
        // queued beforehand and runs inside that wait.
        WhenWaiting([this, button] {
            auto& shape = dynamic_cast<YEnvelopeEditor&>(ActiveWindow());
            EXPECT_EQ(shape.name, "signalenvelopeeditor");
            YEnvelopeGraph& graph = shape.GetGraph();
            // Ctrl makes the drag draw a stroke. It is released before the button is clicked, so
            // that the click is a plain one.
            Hold(YModifiers::Ctrl);
            Drag(shape.GetGraphEditor(), At(graph, 0.2, 0.8), At(graph, 0.6, 0.8) - At(graph, 0.2, 0.8));
            Hold(YModifiers::None);
            Click(Find(shape, button));
        });
        Click(Find(editor, "editEnvelopeDepth"));
    };

    draw("cancelbutton");
    EXPECT_EQ(Table(), before);
    // The drawing was reported while the window was still open. Cancel therefore has to undo a
    // change that had already reached the generator.
    EXPECT_GE(envelopeChanges, 1);

    draw("okbutton");
    EXPECT_NE(Table(), before);
    // A straight stroke leaves its two ends.
    const auto near = [&](double x, double y) {
        // The tolerance of 0.02 allows for positions that were rounded to whole pixels.
        return std::ranges::any_of(generator->envelope.points, [x, y](const auto& point) {
            return std::abs(point.x - x) < 0.02 && std::abs(point.y - y) < 0.02;
        });
    };
    EXPECT_TRUE(near(0.2, 0.8));
    EXPECT_TRUE(near(0.6, 0.8));
}

TEST_F(SignalGeneratorEditorTest, TheStepsAreEditedInAWindowOfTheirOwn)
{
    Show();
    Row("StepDepth").SetNormalized(1.0);
    screen.Settle();
    std::vector<int> values;
    editor.onStepValueChange.Connect(&window, [&](const YOnItemParams<int>& p) { values.push_back(p.item); });
    // The step window does not hold up the test as the envelope window does, so the click returns
    // and the window can be used from here.
    Click(Find(editor, "editStepDepth"));
    YStepSequencerEditor* const steps = editor.GetStepSequencer();
    ASSERT_NE(steps, nullptr);
    EXPECT_TRUE(steps->shown);

    const std::vector<float> before = Table();
    YGraphEditor& bars = steps->GetGraphEditor();
    const YRect area = bars.GetDrawingArea();
    // A sixteenth of the width from the left edge is still within the first step. Half the height
    // means 0.0, because the steps reach equally far above and below zero.
    Click(bars, YPoint{area.left + area.GetWidth() / 16, area.top + area.GetHeight() / 2});
    EXPECT_NEAR(generator->steps.items[0], 0.0, 0.05);
    EXPECT_NE(Table(), before);
    EXPECT_EQ(values, std::vector<int>{0});
    EXPECT_DOUBLE_EQ(generator->steps.depth, 1.0);

    // The second click finds the window already open, so the count stays at two: the main window
    // and the step window.
    Click(Find(editor, "editStepDepth"));
    EXPECT_EQ(windows.GetWindowList().GetCount(), 2);
}
} // namespace

namespace
{
YXMLItem ParseXml(std::string_view text)
{
    // The stream gets the length explicitly, so the text needs no terminating zero. The text must
    // stay alive until the item has been loaded.
    YMemoryStream stream(text.data(), static_cast<std::int32_t>(text.size()));
    YXMLItem item;
    item.LoadFromStream(stream);
    return item;
}

TEST_F(SignalGeneratorEditorTest, ADamagedShapePresetIsRefusedWithAClearMessageAndChangesNothing)
{
    editor.SelectBasicShape(12);
    YXMLItem stored("preset");
    // Saved while shape 12 is selected. The end of the test loads it again to show that refusing
    // the damaged presets did not spoil loading as such.
    generator->SaveToXml(stored);
    const std::vector<float> saw = Table();

    struct Case
    {
        const char* preset;
        const char* message;
    };
    // Each preset has one defect, and the second string must occur in the error message. Most of
    // them also carry a valid value of 3, so a preset that was applied in part before being
    // refused would show up as shape 3 instead of 12.
    const Case cases[] = {
        {R"(<preset Mode="Normal" value="nan"/>)", "value"},
        {R"(<preset Mode="Normal" value="3" Smoothness="2"/>)", "Smoothness"},
        {R"(<preset Mode="Normal" value="3"><Step StepItemCount="40"/></preset>)", "StepItemCount"},
        {R"(<preset Mode="Normal" value="3"><Step Item5="1e999"/></preset>)", "Item5"},
        {R"(<preset Mode="Normal" value="3"><Operations Skew="-3"/></preset>)", "Skew"},
        {R"(<preset Mode="Sideways" value="3"/>)", "mode"},
        {R"(<preset Mode="Harmonics"><Harmonics Count="32" Slope="inf"/></preset>)", "Slope"},
        {R"(<preset Mode="Harmonics"><Harmonics Count="32"><Magnitudes>00FF</Magnitudes></Harmonics></preset>)",
         "compressed"},
    };
    for (const Case& c : cases)
    {
        try
        {
            editor.GetPresets().GetManager().LoadPreset(ParseXml(c.preset));
            // Reached when LoadPreset returns without an exception. The failure is recorded and
            // the loop goes on to the remaining cases.
            ADD_FAILURE() << "accepted " << c.preset;
        }
        catch (const YException& error)
        {
            EXPECT_TRUE(error.message.Contains(c.message)) << error.message.ToUtf8();
        }
        // Checked after each case, so the next one starts from the same untouched state.
        EXPECT_DOUBLE_EQ(generator->shape, 12.0) << c.preset;
        EXPECT_EQ(generator->mode, YSignalGeneratorMode::Normal) << c.preset;
        EXPECT_EQ(Table(), saw) << c.preset;
    }

    // The preset as it was stored loads.
    editor.SelectBasicShape(2);
    EXPECT_TRUE(editor.GetPresets().GetManager().LoadPreset(stored));
    EXPECT_DOUBLE_EQ(generator->shape, 12.0);
}
} // namespace

namespace
{
TEST_F(SignalGeneratorEditorTest, TheViewerMenuOpensTheShapePresetsAndBlendsThem)
{
    Show();
    RightClick(editor.GetViewer());
    EXPECT_FALSE(editor.GetSignalTypeMenu()->GetItem(19).enabled) << "a fresh install has nothing to blend";
    PressKey(YKey::Escape);

    YPresetManager& presets = editor.GetPresets().GetManager();
    // Two presets of different shapes give the blending something to work with. They share the
    // name "Shape", and the second must be accepted all the same.
    for (const int shape : {1, 12})
    {
        editor.SelectBasicShape(shape);
        ASSERT_TRUE(presets.AddPreset([](const YString&) { return std::optional<YString>("Shape"); }));
    }
    // Shape 5 is the starting value that the last expectation compares with. The test does not fix
    // which shape the blend produces, just that it is another one.
    editor.SelectBasicShape(5);
    Show();

    // The menu is opened afresh for each choice, so its rows reflect the presets that exist at
    // that moment.
    const auto choose = [this](int row) {
        RightClick(editor.GetViewer());
        ClickMenuItem(*editor.GetSignalTypeMenu(), row);
    };
    choose(18);
    EXPECT_NE(dynamic_cast<YPresetWindow*>(&ActiveWindow()), nullptr);
    // Closes the preset window, so that the next right click reaches the editor's viewer.
    PressKey(YKey::Escape);

    RightClick(editor.GetViewer());
    EXPECT_TRUE(editor.GetSignalTypeMenu()->GetItem(19).enabled);
    PressKey(YKey::Escape);
    choose(19);
    EXPECT_NE(generator->shape, 5.0);
}
} // namespace

namespace
{
class ScaledSignalGeneratorEditorTest : public StyledTest
{
protected:
    // The scale is passed to the base class, so it is in force before the test creates its editor.
    ScaledSignalGeneratorEditorTest() : StyledTest(1.5) {}
};

TEST_F(ScaledSignalGeneratorEditorTest, TheModePicturesAreDrawnAtTheStylesScale)
{
    auto& editor = window.AddChild<YSignalGeneratorEditor>("shape");
    for (const char* name : {"ShapeMode", "HarmonicsMode"})
    {
        SCOPED_TRACE(name);
        const YSize size = Find<YButton>(editor, name).GetContentSize(); // the picture and the button's padding
        // At a scale of 1.5 a picture of 24 by 16 becomes 36 by 24. The measured size includes the
        // padding, so these are lower limits.
        EXPECT_GE(size.width, 36);
        EXPECT_GE(size.height, 24);
    }
    // Drawn for that size, not enlarged: the wave's stroke keeps its share of the picture.
    const YAlphaMask wave = MakeShapeModeImage({36, 24});
    const YAlphaMask small = MakeShapeModeImage();
    // Counts the pixels of a column that are more than half covered, which measures the thickness
    // of the stroke there.
    const auto rowsCovered = [](const YAlphaMask& mask, int column) {
        int rows = 0;
        for (int row = 0; row < mask.GetHeight(); ++row)
            rows += mask.GetValue(column, row) > 127 ? 1 : 0;
        return rows;
    };
    // The stroke must grow with the picture, so 2 rows become 3. Multiplying before dividing
    // matters with whole numbers, as 3 / 2 alone would be 1.
    EXPECT_EQ(rowsCovered(wave, 0), rowsCovered(small, 0) * 3 / 2);
}
} // namespace
