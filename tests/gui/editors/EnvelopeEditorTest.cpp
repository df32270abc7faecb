/*
 * Drives the envelope editor with simulated mouse and keyboard input and checks the points, menus,
 * windows, presets and pixels that result. One fixture embeds the control in the test window, one
 * opens the editor as a modal window, and one repeats the embedded control at two scales; they
 * share a five-point curve that tests address by index. A call that opens a menu or modal window
 * returns only after it has closed, so the steps to take inside are handed to WhenWaiting
 * beforehand. Two tests also read the edited data from a second thread.
 */
#include "core/threads/YLock.h"
#include "core/threads/YLockGuard.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/values/YSelector.h"
#include "gui/editors/envelope/PointTypeIcons.h"
#include "gui/editors/envelope/YEnvelopeEditor.h"
#include "gui/editors/envelope/YEnvelopeGraphMenu.h"
#include "gui/editors/steps/YStepSequencerEditor.h"
#include "gui/graphs/axes/YAxisRenderer.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/window/control/YCaptionButton.h"
#include "support/ExpectError.h"
#include "support/gui/styles/StyledTest.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace
{

using Point = YEnvelope::Point;

/// An ADSR-like curve with several point types: attack, decay, sustain and release, pinned at both ends.
void MakeAdsr(YEnvelope& envelope)
{
    envelope.points.Clear();
    // Index 0 and 4 are the pinned ends, 1 is the peak at (0.15, 1.0), and 2 and 3 hold the level
    // 0.6 at x 0.4 and 0.75. Tests rely on these indexes and values, so a point added or moved
    // here changes what they check.
    envelope.points.Append(
        {.x = 0.0, .y = 0.0, .flags = Point::Fixed | Point::Undeletable, .type = YEnvelopePointType::Mode3});
    envelope.points.Append({.x = 0.15, .y = 1.0, .c = -0.5, .type = YEnvelopePointType::Mode2});
    envelope.points.Append({.x = 0.4, .y = 0.6, .smoothX1 = 0.4, .type = YEnvelopePointType::Free1});
    envelope.points.Append({.x = 0.75, .y = 0.6, .c = 0.6, .type = YEnvelopePointType::Mode1});
    envelope.points.Append({.x = 1.0, .y = 0.0, .flags = Point::Fixed | Point::Undeletable});
}

class EnvelopeEditorTest : public StyledTest
{
protected:
    EnvelopeEditorTest()
    {
        // The control already exists here, since members are initialised before the constructor
        // body runs. The curve is filled in before Show.
        MakeAdsr(envelope);
        window.SetClientControl(&control);
        control.onChange.Connect(&window, [this] { ++changes; });
        Show();
    }

    YGraphEditor& Editor() const { return control.GetGraphEditor(); }
    YEnvelopeGraph& Graph() const { return control.GetGraph(); }

    /// Where a value lies in the graph editor.
    YPoint At(double x, double y) const
    {
        // The casts drop the fraction, so the pixel can lie almost one off the exact place. Values
        // that come back from a mouse position are therefore compared with a tolerance.
        return {static_cast<int>(Graph().GetMappingX().ToPixel(x)), static_cast<int>(Graph().GetMappingY().ToPixel(y))};
    }
    YPoint At(const Point& point) const { return At(point.x, point.y); }

    YEnvelope envelope;
    YLock lock;
    // Must stay below the envelope and the lock: members are initialised in the order of their
    // declaration, and the control receives the addresses of both.
    YEnvelopeEditorControl& control = window.AddChild<YEnvelopeEditorControl>("envelope", &envelope, &lock);
    int changes = 0;
};

TEST_F(EnvelopeEditorTest, DraggingAPointMovesItAndAnnouncesTheEdit)
{
    const YPoint from = At(envelope.points[2]);
    // Pixel rows grow downwards, so {20, -20} moves the point right and up, and both its x and its
    // y must rise.
    Drag(Editor(), from, {20, -20});
    EXPECT_GT(envelope.points[2].x, 0.4);
    EXPECT_GT(envelope.points[2].y, 0.6);
    EXPECT_FALSE(Graph().GetEditing().IsDragging());
    EXPECT_GT(changes, 0);
    EXPECT_EQ(Graph().GetCursor(Editor(), At(envelope.points[2])), YStdCursor::Move);
    EXPECT_EQ(Graph().GetCursor(Editor(), At(envelope.points[0])), YStdCursor::ArrowLR)
        << "a pinned point offers its smoothing bar";
}

TEST_F(EnvelopeEditorTest, DoubleClicksInsertAndRemovePoints)
{
    // 0.55 lies between the points at 0.4 and 0.75, so the new point gets index 3 and the two
    // after it move up by one.
    DoubleClick(Editor(), At(0.55, 0.2));
    ASSERT_EQ(envelope.points.GetCount(), 6);
    EXPECT_NEAR(envelope.points[3].x, 0.55, 0.01);
    EXPECT_EQ(envelope.points[3].type, YEnvelopePointType::Free1) << "it takes its left neighbour's type";

    // The position is taken from the inserted point itself, as the mouse placed it only to the
    // nearest pixel. A double click on a point removes it, whereas one on an empty spot would
    // insert another.
    DoubleClick(Editor(), At(envelope.points[3]));
    EXPECT_EQ(envelope.points.GetCount(), 5);
    DoubleClick(Editor(), At(envelope.points[0]));
    EXPECT_EQ(envelope.points.GetCount(), 5) << "the pinned end stays";
}

TEST_F(EnvelopeEditorTest, CtrlDrawsAndErasesWithTheMouse)
{
    Hold(YModifiers::Ctrl);
    Drag(Editor(), At(0.2, 0.9), At(0.35, 0.9) - At(0.2, 0.9));
    // Held modifiers stay down until they are replaced, so each stroke ends by letting go of Ctrl;
    // otherwise the input after it would draw or erase as well.
    Hold(YModifiers::None);
    for (const Point& point : envelope.points)
    {
        // The stroke runs from 0.2 to 0.35. The margin of 0.01 at each end leaves out points that
        // pixel rounding puts at the border.
        if (point.x > 0.21 && point.x < 0.34)
        {
            EXPECT_NEAR(point.y, 0.9, 0.02) << point.x;
        }
    }

    Hold(YModifiers::Ctrl);
    // Erasing takes the right button, so the stroke is made of single steps. The sweep passes the
    // x of every inner point; their heights do not matter, since the peak at 1.0 goes although the
    // pointer moves at 0.5.
    Press(Editor(), At(0.05, 0.5), MouseButton::Right);
    MoveTo(Editor(), At(0.9, 0.5));
    Release(MouseButton::Right);
    Hold(YModifiers::None);
    EXPECT_EQ(envelope.points.GetCount(), 2) << "erasing spares the pinned ends";
}

TEST_F(EnvelopeEditorTest, RubberBandSelectsAndDeleteRemovesTheSelection)
{
    // The drag starts on an empty spot, because on a point it would move that point. The band
    // covers x 0.3 to 0.8 and y 0.3 to 0.95, which takes in points 2 and 3 but not the peak at x
    // 0.15.
    Drag(Editor(), At(0.3, 0.95), At(0.8, 0.3) - At(0.3, 0.95));
    EXPECT_EQ(envelope.CountSelected(), 2);
    // The key press goes to the focused control.
    Editor().SetFocus();
    PressKey(YKey::Delete);
    EXPECT_EQ(envelope.points.GetCount(), 3);
    PressKey(YKey{'A'}, YModifiers::Ctrl);
    // The two pinned ends and the peak are left, and selecting all includes the pinned ones.
    EXPECT_EQ(envelope.CountSelected(), 3);
}

TEST_F(EnvelopeEditorTest, MenuAppliesItsChangesToThePointsUnderThePointer)
{
    WhenWaiting([this] {
        YControl& menu = ActiveWindow();
        EXPECT_EQ(menu.GetCaptionText(), "Point properties");
        Click(Find(menu, "Locked"));
        Click(Find<YButton>(menu, "okbutton"));
    });
    RightClick(Editor(), At(envelope.points[2]));
    EXPECT_TRUE(envelope.points[2].HasAny(Point::Locked));
    EXPECT_FALSE(envelope.points[1].HasAny(Point::Locked));

    envelope.points[1].SetFlags(Point::Selected);
    // Passing false clears the flags: this undoes the lock that the first menu set, before the
    // point is selected.
    envelope.points[2].SetFlags(Point::Selected | Point::Locked, false);
    envelope.points[2].SetFlags(Point::Selected);
    envelope.points[3].SetFlags(Point::Selected);
    // Moves the right end of the selection so that the even spacing differs from the present one.
    // Points 1 and 3 then lie at 0.15 and 0.9, and point 2 must go from 0.4 to their middle, (0.15
    // + 0.9) / 2 = 0.525.
    envelope.points[3].x = 0.9;
    WhenWaiting([this] {
        YControl& menu = ActiveWindow();
        EXPECT_EQ(menu.GetCaptionText(), "Properties of 3 points");
        Click(Find(menu, "Distribute"));
        Click(Find<YButton>(menu, "okbutton"));
    });
    // This spot is far below the curve and hits no point, so the menu applies to the three
    // selected ones.
    RightClick(Editor(), At(0.5, 0.05));
    EXPECT_NEAR(envelope.points[2].x, 0.525, 1e-9);
}

TEST_F(EnvelopeEditorTest, ClearPointsActsAfterTheMenuHasClosedAndKeepsPinnedEnds)
{
    // No click on the OK button follows, as choosing this entry closes the menu by itself.
    WhenWaiting([this] { Click(Find(ActiveWindow(), "Clear")); });
    RightClick(Editor(), At(0.5, 0.05));
    EXPECT_EQ(envelope.points.GetCount(), 2);
}

TEST_F(EnvelopeEditorTest, AMenuWhoseControlGoesWhileItShowsAnswersGoneAndCarriesOutNothing)
{
    // "Clear points" would act on the graph after the menu has closed; the graph went with the control meanwhile.
    const int count = envelope.points.GetCount();
    // The list holds pointers into the envelope's own points, so it is valid only as long as those
    // points stay where they are.
    YEnvelopePointEditor::PointList points;
    for (Point& point : envelope.points)
        points.Add(&point);
    {
        // The menu is built directly instead of by a right click, so that the value it returns can
        // be checked. The inner block also destroys it before the counts are compared, which
        // covers its destructor running after the control has gone.
        YEnvelopeGraphMenu menu(Editor(), Graph(), At(0.5, 0.05), points, true);
        WhenWaiting([this] {
            Click(Find(ActiveWindow(), "Clear"));
            // From here on the control, its editor and its graph are dangling. Only the envelope
            // and the change counter, which belong to the fixture, may still be used.
            delete &control;
        });
        EXPECT_EQ(menu.ExecuteMenu(), YModalValue::Gone);
    }
    EXPECT_EQ(envelope.points.GetCount(), count);
    EXPECT_EQ(changes, 0);
}

TEST_F(EnvelopeEditorTest, ARightClickWhoseMenuOutlivesItsControlTouchesNothingAfterIt)
{
    const int count = envelope.points.GetCount();
    WhenWaiting([this] {
        Click(Find(ActiveWindow(), "Clear"));
        delete &control;
    });
    // The arguments are evaluated before the menu opens, while the control still exists.
    RightClick(Editor(), At(0.5, 0.05));
    // Lets anything still pending run first, so that a late action would show up in the counts
    // below.
    screen.Settle();
    EXPECT_EQ(envelope.points.GetCount(), count);
    EXPECT_EQ(changes, 0);
}

TEST_F(EnvelopeEditorTest, StepSequencerTurnsTheEnvelopeIntoAStaircase)
{
    // The callbacks run in the order they were registered: the first handles the menu, the second
    // the step window that this menu entry opens.
    WhenWaiting([this] { Click(Find(ActiveWindow(), "StepSequencer")); });
    WhenWaiting([this] {
        auto& steps = dynamic_cast<YStepSequencerEditor&>(ActiveWindow());
        EXPECT_EQ(steps.GetStepAxis().GetMarks().size(), 9U) << "8 steps at first";
        YGraphEditor& bars = steps.GetGraphEditor();
        const YRect& area = bars.GetDrawingArea();
        // One of eight bars is an eighth of the width, so a sixteenth is the middle of the first
        // bar. Two pixels below the top sets a level just under 1.
        Click(bars, YPoint{area.left + area.GetWidth() / 16, area.top + 2});
        Click(Find<YButton>(steps, "okbutton"));
    });
    RightClick(Editor(), At(0.5, 0.05));

    // The steps replace the old five points with one point per step, at multiples of 1/8.
    ASSERT_EQ(envelope.points.GetCount(), 8);
    EXPECT_EQ(envelope.points[3].type, YEnvelopePointType::Stairs);
    EXPECT_DOUBLE_EQ(envelope.points[1].x, 0.125);
    EXPECT_GT(envelope.points[0].y, 0.95) << "the first bar was clicked near the top";
    EXPECT_DOUBLE_EQ(envelope.points[1].y, 0.0);
}

// The step window's bars span the envelope's levels, and its level axis reads them: a click on a labelled line sets
// the level that the label reads, the step is drawn from the base to that line, and OK puts that level into the
// envelope.
TEST_F(EnvelopeEditorTest, TheStepWindowLabelsTheEnvelopesLevelsAndAClickOnALineSetsIt)
{
    struct Case
    {
        double minY;
        double maxY;
        const char* lowest;
        const char* line;
        double level;
    };
    // In the second range the base at level 0 lies in the middle, so a step to -60% is drawn
    // downwards from it. The expected directions below are therefore worked out per case.
    const Case cases[] = {
        {0.0, 1.0, "0%", "40%", 0.4},
        {-1.0, 1.0, "-100%", "-60%", -0.6},
    };
    constexpr int kClicked = 2;
    constexpr int kBeyond = 6; ///< pixels past the level, away from the base
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.line);
        // The range is set before the step window opens. The second round starts from the
        // staircase that the first one left, not from the fixture's curve.
        envelope.minY = test.minY;
        envelope.maxY = test.maxY;
        WhenWaiting([this] { Click(Find(ActiveWindow(), "StepSequencer")); });
        WhenWaiting([&] {
            auto& steps = dynamic_cast<YStepSequencerEditor&>(ActiveWindow());
            const std::vector<YAxisMark>& marks = steps.GetLevelAxis().GetMarks();
            ASSERT_FALSE(marks.empty());
            EXPECT_EQ(marks.front().label.GetText(), YString(test.lowest));
            EXPECT_EQ(marks.back().label.GetText(), "100%");
            YGraphEditor& bars = steps.GetGraphEditor();
            const YRect& area = bars.GetDrawingArea();
            const auto rowOf = [&](const char* label) {
                const auto mark = std::ranges::find(marks, YString(label),
                                                    [](const YAxisMark& each) { return each.label.GetText(); });
                // A label that is not on the axis ends the test with its name in the message,
                // instead of dereferencing the end iterator.
                if (mark == marks.end())
                    throw std::invalid_argument(label);
                // The mark's position is a fraction of the height counted from the bottom, whereas
                // rows count from the top. On the range 0 to 1 the 40% line is at 0.4; on -1 to 1
                // the -60% line is at 0.2.
                return area.bottom - static_cast<int>(std::lround(mark->position * (area.bottom - area.top)));
            };
            const int row = rowOf(test.line);
            const int baseRow = rowOf("0%"); // the steps' base, level 0
            // The middle of the clicked bar: for index 2 this is 5/16 of the width, the centre of
            // the third of eight bars.
            const int x = area.left + area.GetWidth() * (2 * kClicked + 1) / 16;
            // One sample lies halfway between the base and the line, where the step must be drawn,
            // the other just past the line, where it must not. The sign follows the side of the
            // base on which the line lies.
            const int inside = (row + baseRow) / 2;
            const int outside = row + (row < baseRow ? -kBeyond : kBeyond);
            // Both colours are read before the click, so the check needs no knowledge of the
            // style's colours.
            const YColor emptyInside = PixelAt(bars, {x, inside});
            const YColor emptyOutside = PixelAt(bars, {x, outside});

            Click(bars, YPoint{x, row});
            // Takes the pointer off the bars before their pixels are read again.
            MoveTo(Find(steps, "Count"));
            EXPECT_NE(PixelAt(bars, {x, inside}), emptyInside);
            EXPECT_EQ(PixelAt(bars, {x, outside}), emptyOutside);
            Click(Find<YButton>(steps, "okbutton"));
        });
        RightClick(Editor(), At(0.5, 0.05));

        ASSERT_EQ(envelope.points.GetCount(), 8);
        // The level comes from a whole pixel row, hence the tolerance.
        EXPECT_NEAR(envelope.points[kClicked].y, test.level, 0.02);
        EXPECT_DOUBLE_EQ(envelope.points[kClicked + 1].y, 0.0) << "the other steps stay at the base";
    }
}

TEST_F(EnvelopeEditorTest, PresetsRoundTripAndADamagedOneChangesNothing)
{
    YXMLItem preset("preset");
    preset.SetAttribute("name", "Pluck");
    Graph().StorePreset(preset);
    // Replaces the curve with a two-point line, so that the five points seen afterwards can only
    // come from the preset.
    envelope.points.Clear();
    envelope.SetLine(0.5, 0.5);
    ASSERT_TRUE(control.GetPresets().LoadPreset(preset));
    EXPECT_EQ(envelope.points.GetCount(), 5);
    EXPECT_EQ(envelope.points[2].type, YEnvelopePointType::Free1);

    // The text reads as a number but not as a finite one. Loading must refuse it and leave the
    // five points in place.
    preset.FindSubItem("Point")->SetAttribute("y", "inf");
    EXPECT_ERROR(control.GetPresets().LoadPreset(preset), "The preset is damaged: \"y\" of \"Point\" is \"inf\".",
                 InvalidData);
    EXPECT_EQ(envelope.points.GetCount(), 5);

    // The preset still holds the damaged value here, yet its row is made and shows the name.
    const std::optional<YContent> row = MakeEnvelopePresetRow(preset, Graph(), control);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetText(), "Pluck");
}

TEST_F(EnvelopeEditorTest, WithoutAnEnvelopeTheControlIsDisabled)
{
    // Without an envelope from outside, the graph works on one of its own, so it still has a curve
    // to refer to while the control is disabled.
    control.SetEnvelope(nullptr);
    EXPECT_FALSE(control.enabled);
    EXPECT_TRUE(Graph().OwnsEnvelope());
    control.SetEnvelope(&envelope, &lock);
    EXPECT_TRUE(control.enabled);
}

// The audio side rebuilds its computer under the owner's lock while the user drags and draws in the window.
TEST_F(EnvelopeEditorTest, TheAudioThreadNeverSeesAHalfEditedCurve)
{
    std::atomic<bool> stop = false;
    std::atomic<int> faults = 0;
    std::thread audio([&] {
        YEnvelopeComputer computer;
        while (!stop)
        {
            // The guard covers both the check and the build, so one pass sees a single state of
            // the curve. A pair of neighbours whose x does not strictly rise counts as a fault.
            const YLockGuard guard(lock);
            for (int index = 1; index < envelope.points.GetCount(); ++index)
                faults += envelope.points[index - 1].x < envelope.points[index].x ? 0 : 1;
            computer.Build(envelope);
        }
    });
    // Each round moves a point, draws a stroke and double clicks, so the number of points changes
    // as well as their values while the other thread reads.
    for (int round = 0; round < 5; ++round)
    {
        Drag(Editor(), At(envelope.points[1]), {30, 10});
        Hold(YModifiers::Ctrl);
        Drag(Editor(), At(0.1, 0.2), {150, -40});
        Hold(YModifiers::None);
        DoubleClick(Editor(), At(0.5, 0.1));
    }
    // The flag must be set before the join, or the loop would never end. The join precedes the
    // final check and the end of the locals that the thread refers to.
    stop = true;
    audio.join();
    EXPECT_EQ(faults, 0);
}

class EnvelopeWindowTest : public StyledTest
{
protected:
    EnvelopeWindowTest() { MakeAdsr(envelope); }

    YEnvelope envelope;
    YLock lock;
};

TEST_F(EnvelopeWindowTest, CancelRestoresTheEnvelopeAsItWasAndOkKeepsTheEdits)
{
    const YEnvelope before = envelope;
    // Cancel goes first, because its round leaves the envelope as it was. After OK the edits stay,
    // and the comparison with the copy would no longer hold.
    for (const char* button : {"cancelbutton", "okbutton"})
    {
        YEnvelopeEditor editor("signalenvelopeeditor", "Envelope", envelope, &lock);
        WhenWaiting([&] {
            YEnvelopeGraph& graph = editor.GetGraph();
            const Point& point = envelope.points[2];
            const YPoint at{static_cast<int>(graph.GetMappingX().ToPixel(point.x)),
                            static_cast<int>(graph.GetMappingY().ToPixel(point.y))};
            Drag(editor.GetGraphEditor(), at, {25, 15});
            // Measured from the point's old position. The drag has moved the point by {25, 15}, so
            // this spot is 35 pixels to its right and 55 above it; the double click inserts a
            // point, which explains the one extra after OK.
            DoubleClick(editor.GetGraphEditor(), YPoint{at.x + 60, at.y - 40});
            Click(Find<YButton>(editor, button));
        });
        // The returned value is not needed, as the envelope itself shows what each button did.
        static_cast<void>(editor.ShowModal(&window));
        if (YString(button) == "cancelbutton")
        {
            EXPECT_EQ(envelope.points.GetCount(), before.points.GetCount());
            for (int index = 0; index < envelope.points.GetCount(); ++index)
                EXPECT_EQ(envelope.points[index], before.points[index]) << index;
        }
        else
        {
            EXPECT_EQ(envelope.points.GetCount(), before.points.GetCount() + 1);
        }
    }
}

// The generator's drawn wave, edited in its window as the signal generator editor opens it: each announced edit
// rebuilds the table under the generator's lock, and the wave that an oscillator reads follows the mouse.
TEST_F(EnvelopeWindowTest, EditsOfTheDrawnWaveReachTheGeneratorsTable)
{
    YSignalGenerator generator;
    generator.envelopeDepth = 1.0;
    generator.RecalculateTable();
    const double before = generator.GetValue(0.25);

    YEnvelopeEditor editor("signalenvelopeeditor", "Envelope", generator.envelope, &generator.GetLock());
    int rebuilds = 0;
    // The editor changes only the envelope's points; the table follows because this handler
    // rebuilds it on each announced edit.
    editor.onChange.Connect(&window, [&] {
        generator.RecalculateTable();
        ++rebuilds;
    });
    std::atomic<bool> stop = false;
    std::atomic<int> faults = 0;
    std::thread audio([&] {
        while (!stop)
        {
            // A fresh reader is taken for each pass, so later passes can see a rebuilt table. The
            // 64 steps cover phases from 0 to 63/64.
            const YWaveTable::Reader reader = generator.GetReader();
            for (int step = 0; step < 64; ++step)
                faults += std::isfinite(reader(step / 64.0)) ? 0 : 1;
        }
    });
    WhenWaiting([&] {
        YEnvelopeGraph& graph = editor.GetGraph();
        const Point& peak = generator.envelope.points[1];
        const YPoint at{static_cast<int>(graph.GetMappingX().ToPixel(peak.x)),
                        static_cast<int>(graph.GetMappingY().ToPixel(peak.y))};
        // Moves the peak 60 pixels straight down, which keeps its x and lowers both the point and
        // the table value at phase 0.25.
        Drag(editor.GetGraphEditor(), at, {0, 60});
        Click(Find<YButton>(editor, "okbutton"));
    });
    static_cast<void>(editor.ShowModal(&window));
    stop = true;
    audio.join();

    EXPECT_GT(rebuilds, 0);
    EXPECT_LT(generator.envelope.points[1].y, 0.8);
    EXPECT_LT(generator.GetValue(0.25), before - 0.1) << "the peak of the table came down with the point";
    EXPECT_EQ(faults, 0);
}

TEST_F(EnvelopeWindowTest, PresetButtonsStepThroughStoredEnvelopes)
{
    YEnvelopeEditor editor("signalenvelopeeditor", "Envelope", envelope, &lock);
    // Builds a function that answers with a fixed name instead of asking the user. The name is
    // captured by value, because the temporary made from the literal is gone once the function is
    // stored or called later.
    const auto named = [](const YString& name) { return [name](const YString&) { return std::optional(name); }; };
    ASSERT_TRUE(editor.GetPresets().AddPreset(named("Pluck")));
    envelope.points.Clear();
    envelope.SetLine(0.2, 0.9);
    ASSERT_TRUE(editor.GetPresets().AddPreset(named("Ramp")));
    // Empties the envelope, so the points seen after the first click must come from a preset.
    envelope.points.Clear();

    const auto captionButton = [&](const char* name) -> YControl& {
        // Caption buttons are looked up by name, and the style supplies the control that gets the
        // click; an unknown name throws.
        for (const YCaptionButton& button : editor.GetCaptionButtons())
        {
            if (button.name == name)
                return *style.GetCaptionButtonControl(button);
        }
        throw std::invalid_argument(name);
    };
    int changes = 0;
    // Connected only after both presets are stored, so the counter holds just the two loads, one
    // announcement each.
    editor.onChange.Connect(&window, [&] { ++changes; });
    WhenWaiting([&] {
        // The first click brings Ramp, known by its two points and its end level of 0.9; the
        // second goes round to Pluck with its five.
        Click(captionButton("presetnext"));
        ASSERT_EQ(envelope.points.GetCount(), 2);
        EXPECT_DOUBLE_EQ(envelope.points[1].y, 0.9);
        Click(captionButton("presetnext"));
        EXPECT_EQ(envelope.points.GetCount(), 5) << "after the last preset comes the first";
        Click(Find<YButton>(editor, "okbutton"));
    });
    static_cast<void>(editor.ShowModal(&window));
    EXPECT_EQ(changes, 2);
}

} // namespace

namespace
{

TEST_F(EnvelopeEditorTest, PointsShowTheirStateAndDrawingModeHidesThem)
{
    envelope.points[2].SetFlags(Point::Selected);
    envelope.points[3].SetFlags(Point::Locked);
    // The flags were set directly on the points, so the editor has to be told to repaint, and the
    // painting has to finish before pixels are read.
    Editor().Invalidate();
    screen.Settle();
    // Pixel arithmetic shifts by 8, so an opaque channel comes out as 254.
    EXPECT_EQ(PixelAt(Editor(), At(envelope.points[2])), YColor::FromRGB(0, 254, 0)) << "selected";
    EXPECT_EQ(PixelAt(Editor(), At(envelope.points[3])), YColor::FromRGB(254, 0, 0)) << "locked";

    // The points keep their flags in this mode; only the dots go, and the cursor over a point
    // becomes a pen.
    envelope.drawingMode = 1;
    Editor().Invalidate();
    screen.Settle();
    EXPECT_NE(PixelAt(Editor(), At(envelope.points[2])), YColor::FromRGB(0, 254, 0));
    EXPECT_EQ(Graph().GetCursor(Editor(), At(envelope.points[2])), YStdCursor::Pen);
}

TEST(PointTypeIconsTest, IconsShowTheShapeOfEachTypeAndTheirHandles)
{
    constexpr YColor kInk = YColor::FromRGB(20, 40, 60);
    std::array<YBitmap, 12> icons;
    // The index in the array is the numeric value of the type, which the lookups below depend on.
    for (int type = 0; type < 12; ++type)
        DrawPointTypeIcon(icons[static_cast<std::size_t>(type)], static_cast<YEnvelopePointType>(type), kInk);
    const auto alphaAt = [&](YEnvelopePointType type, int x, int y) {
        // The row comes first and the column second, so a call with x 24 and y 34 reads the pixel
        // at index 24 of row 34.
        return icons[static_cast<std::size_t>(type)].GetRow(y)[static_cast<std::size_t>(x)].alpha;
    };

    EXPECT_TRUE(std::ranges::equal(icons[5].GetPixels(), icons[6].GetPixels())) << "Smooth 1 and Smooth 2 look alike";
    EXPECT_EQ(alphaAt(YEnvelopePointType::Mode1, 24, 34), 255) << "the dot on the curve at x = 0.5";
    EXPECT_EQ(alphaAt(YEnvelopePointType::Free1, 45, 37), 255) << "the Bezier control point's dot";
    EXPECT_EQ(alphaAt(YEnvelopePointType::Saw, 24, 34), 0) << "periodic types have no dot";
    EXPECT_GT(alphaAt(YEnvelopePointType::Stairs, 45, 3), 0);
    EXPECT_GT(alphaAt(YEnvelopePointType::Mode3, 45, 3), 0) << "Mode 3 is closed to the corner";
    EXPECT_EQ(alphaAt(YEnvelopePointType::Mode2, 45, 3), 0) << "the other curves end at x 44";
    EXPECT_EQ(alphaAt(YEnvelopePointType::Mode1, 0, 0), 0);
}

} // namespace

namespace
{

TEST_F(EnvelopeEditorTest, TheUnitsMenuLabelsTheAxisWithWholeUnits)
{
    // Picks a row of the units menu by way of the point menu. Three callbacks run in turn: open
    // the units menu, click the middle of the wanted row, then confirm the point menu. All must be
    // registered before the right click, which returns only at the end.
    const auto chooseUnits = [this](int row) {
        WhenWaiting([this] {
            YControl& menu = ActiveWindow();
            Click(Find(Find(menu, "SnaptogridX"), "Menu"));
        });
        WhenWaiting([this, row] {
            auto& units = dynamic_cast<YMenu&>(ActiveWindow());
            const YRect item = units.GetItemRect(row);
            Click(units, YPoint{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
        });
        WhenWaiting([this] { Click(Find<YButton>(ActiveWindow(), "okbutton")); });
        RightClick(Editor(), At(0.5, 0.05));
    };

    chooseUnits(6); // "Disable", then 3, 4, ...: the sixth row after it is 8
    EXPECT_EQ(envelope.overrideUnitsX, 8);
    ASSERT_NE(Editor().xAxisOverrideRenderer, nullptr);
    // The cast to a reference throws if the renderer is of another type, so a wrong one fails the
    // test here.
    const auto& marks = dynamic_cast<const YAxisRendererList&>(*Editor().xAxisOverrideRenderer).GetMarks();
    ASSERT_EQ(marks.size(), 8U);
    EXPECT_EQ(marks.front().label.GetText(), "1");

    chooseUnits(0);
    EXPECT_EQ(envelope.overrideUnitsX, 0);
    EXPECT_EQ(Editor().xAxisOverrideRenderer, nullptr) << "the editor's own labels again";
}

} // namespace

namespace
{

/// An envelope editor at the gallery's two scales.
class EnvelopePointScaleTest : public StyledTest, public testing::WithParamInterface<int>
{
protected:
    EnvelopePointScaleTest() : StyledTest(GetParam() / 100.0)
    {
        MakeAdsr(envelope);
        window.SetClientControl(&control);
        Show();
    }

    /// Where a point lies in the graph editor, to the nearest pixel.
    YPoint CentreOf(const Point& point) const
    {
        // Rounded instead of cut off, because the dot is measured from this pixel: a start one
        // pixel off the centre would make opposite directions unequal.
        const YEnvelopeGraph& graph = control.GetGraph();
        return {static_cast<int>(std::lround(graph.GetMappingX().ToPixel(point.x))),
                static_cast<int>(std::lround(graph.GetMappingY().ToPixel(point.y)))};
    }

    /// How many pixels of a selected point's dot lie from its centre on in one direction, the centre included.
    int DotReach(YPoint centre, YPoint step)
    {
        int reach = 0;
        // The limit of 20 ends the walk even if the green goes on. A centre that is not green
        // gives 0.
        for (YPoint at = centre; reach < 20; at = {at.x + step.x, at.y + step.y}, ++reach)
        {
            const YColor pixel = PixelAt(control.GetGraphEditor(), at);
            // Accepts clear green within limits instead of one exact value, so slightly blended
            // pixels of the dot still count.
            if (pixel.green <= 200 || pixel.red >= 100 || pixel.blue >= 100)
                break;
        }
        return reach;
    }

    YEnvelope envelope;
    YLock lock;
    YEnvelopeEditorControl& control = window.AddChild<YEnvelopeEditorControl>("envelope", &envelope, &lock);
};

INSTANTIATE_TEST_SUITE_P(Scales, EnvelopePointScaleTest, testing::Values(100, 150), testing::PrintToStringParamName());

TEST_P(EnvelopePointScaleTest, PointDotsGrowWithTheStyleAndShowWholeOnTheEdge)
{
    // The attack's peak lies on the top edge of the drawing area.
    envelope.points[1].SetFlags(Point::Selected);
    envelope.points[2].SetFlags(Point::Selected);
    YGraphEditor& editor = control.GetGraphEditor();
    editor.Invalidate();
    screen.Settle();

    const YPoint inside = CentreOf(envelope.points[2]);
    // Both walks include the centre, so one is taken off: three pixels each way make 3 + 3 - 1 =
    // 5. At 150 the expected 7.5 allows 7 or 8.
    const int width = DotReach(inside, {-1, 0}) + DotReach(inside, {1, 0}) - 1;
    // Five pixels across at 100 %, and as much more as the text grows.
    EXPECT_NEAR(width, 5 * GetParam() / 100.0, 1.0);

    const YPoint top = CentreOf(envelope.points[1]);
    // The comparison below says something about the edge only if the centre lies exactly on it. A
    // dot cut off there would reach 1 pixel upwards but 3 downwards at scale 100.
    ASSERT_EQ(top.y, editor.GetDrawingArea().top);
    EXPECT_EQ(DotReach(top, {0, -1}), DotReach(top, {0, 1})) << "as high above the edge as below it";
}

} // namespace
