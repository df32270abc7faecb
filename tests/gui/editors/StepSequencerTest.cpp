/*
 * Drives the step sequencer window with simulated mouse and keyboard input and checks the sequence
 * it edits, its axes and its pixels. The first fixture owns the sequence and hands it to the
 * editor, so an edit in the window shows up directly in the levels, shapes and count that a test
 * reads. After writing the sequence itself, a test calls the editor's matching change method or
 * invalidates the graph before it relies on what the window shows. The second fixture opens the
 * same window at two display scales and looks for the ink of its level labels.
 */
#include "core/random/YRandomGenerator.h"
#include "dsp/signal/generator/YStepSequence.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/values/YTracker.h"
#include "gui/editors/steps/YStepSequencerEditor.h"
#include "gui/graphs/axes/YAxisRenderer.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/window/control/YCaptionButton.h"
#include "support/ExpectError.h"
#include "support/gui/styles/StyledTest.h"

namespace
{

class StepSequencerTest : public StyledTest
{
protected:
    StepSequencerTest()
    {
        // The levels repeat every four steps as -0.75, -0.25, 0.25 and 0.75. No step starts at
        // 0.5, 0 or -0.5, the levels that the first test clicks, so an edit that has no effect is
        // noticed there.
        sequence.count = 16;
        for (int index = 0; index < 16; ++index)
            sequence.items[static_cast<std::size_t>(index)] = static_cast<float>((index % 4) - 1.5) / 2.0f;
        // The editor works on the fixture's own count and levels, not on a copy; the tests read
        // its results from the sequence.
        editor.emplace("StepSequencerEditor", "Step sequencer", sequence.count, sequence.items, &sequence,
                       &typeChanges);
        editor->onChange.Connect(&window, [this] { ++changes; });
        typeChanges.Connect(&window, [this] { ++typeChangeCount; });
        editor->ShowModeless(&window);
    }

    // The editor goes first, while the sequence, the event and the window it was shown on still
    // exist.
    ~StepSequencerTest() override { editor.reset(); }

    YGraphEditor& Bars() const { return editor->GetGraphEditor(); }

    /// The middle of step `index`, at a level of -1..1.
    YPoint StepAt(int index, double level) const
    {
        const YRect& area = Bars().GetDrawingArea();
        const double width = area.GetWidth() / static_cast<double>(sequence.count);
        // With 16 steps in an area 320 wide, a step is 20 wide and the middle of step 3 lies 70
        // from the left edge. Level 0.5 is 0.75 of the way up: 75 rows above the bottom in an area
        // of 101 rows. Level -1 gives the bottom row itself.
        return {area.left + static_cast<int>((index + 0.5) * width),
                area.bottom - static_cast<int>((level + 1.0) / 2.0 * (area.GetHeight() - 1))};
    }

    /// The pixel row on which the level axis draws the line of a label, such as "-60%".
    int LevelLineRow(const YString& label) const
    {
        // A mark's position is a fraction counted from the bottom: 0.2 is 20 rows up when top and
        // bottom are 100 apart. The result is rounded where StepAt truncates, so the two can
        // differ by a row for the same level.
        const YRect& area = Bars().GetDrawingArea();
        for (const YAxisMark& mark : editor->GetLevelAxis().GetMarks())
        {
            if (mark.label.GetText() == label)
                return area.bottom - static_cast<int>(std::lround(mark.position * (area.bottom - area.top)));
        }
        throw std::invalid_argument(label.ToUtf8());
    }

    // Finds the button by name among the owner's caption buttons and returns the control that the
    // style has for it. An unknown name throws, which fails the test.
    YControl& CaptionButton(YControl& owner, const char* name)
    {
        for (const YCaptionButton& button : owner.GetCaptionButtons())
        {
            if (button.name == name)
                return *style.GetCaptionButtonControl(button);
        }
        throw std::invalid_argument(name);
    }

    // Edited in place by the editor, so it has to outlive it.
    YStepSequence sequence;
    YEvent<YOnItemParams<int>> typeChanges;
    std::optional<YStepSequencerEditor> editor;
    int changes = 0;
    int typeChangeCount = 0;
};

TEST_F(StepSequencerTest, BarsFollowTheMouseAndSelectedShapesGoWithThem)
{
    Click(Bars(), StepAt(3, 0.5));
    // One row stands for 2 / (height - 1) of level, so a tolerance of 0.02 covers one row in an
    // area of 101 rows.
    EXPECT_NEAR(sequence.items[3], 0.5, 0.02);
    EXPECT_EQ(sequence.types[3], 0) << "no shape selected";

    Click(Find<YButton>(*editor, "Type5"));
    // Drag takes an offset as its last argument, not an end point, hence the subtraction.
    Drag(Bars(), StepAt(5, -0.5), StepAt(7, -0.5) - StepAt(5, -0.5));
    // The graph sets the bar under each position that the mouse reports: the press and the end of this drag.
    for (const int step : {5, 7})
    {
        EXPECT_NEAR(sequence.items[static_cast<std::size_t>(step)], -0.5, 0.02) << step;
        EXPECT_EQ(sequence.types[static_cast<std::size_t>(step)], 5) << step;
    }
    // Two in all, matching steps 5 and 7, which took a new shape; the earlier click on step 3 left
    // its type at 0.
    EXPECT_EQ(typeChangeCount, 2);

    Click(Find<YButton>(*editor, "Type5"));
    Click(Bars(), StepAt(9, 0.0), MouseButton::Right);
    EXPECT_EQ(sequence.types[9], 0) << "clicking the selected shape again deselects it";
    EXPECT_FLOAT_EQ(sequence.items[9], -1.0f) << "the right button resets to the base, -1 while based on 0%";
    EXPECT_GT(changes, 0);
}

TEST_F(StepSequencerTest, TheBaseSwitchMovesTheAxisAndTheBase)
{
    // Marks 20% apart: 0% to 100% makes six of them, and -100% to 100% makes eleven after the
    // switch.
    EXPECT_EQ(editor->GetLevelAxis().GetMarks().size(), 6U);
    EXPECT_DOUBLE_EQ(editor->GetGraph().base, -1.0);
    Click(CaptionButton(*editor, "StepBaseLowest"));
    EXPECT_FALSE(sequence.baseLowest);
    EXPECT_EQ(editor->GetLevelAxis().GetMarks().size(), 11U);
    EXPECT_DOUBLE_EQ(editor->GetGraph().base, 0.0);
    // The switch moves the base from -1 to 0 but leaves the range of the graph alone, so stored
    // levels keep their meaning.
    EXPECT_DOUBLE_EQ(Bars().GetRange().yMinimum, -1.0);
}

// A click on a line of the level axis sets the level that the line reads, and the step is drawn from the base to that
// line: from the bottom while based on 0%, from the middle otherwise.
TEST_F(StepSequencerTest, AClickOnALevelLineSetsItsLevelAndTheStepIsDrawnToIt)
{
    struct Case
    {
        bool baseLowest;
        const char* line;
        const char* baseLine;
        float level;
    };
    // Based on 0%, a label p stands for level 2p - 1: 20% is -0.6 and 80% is 0.6. Based in the
    // middle, the label is the level: -60% is -0.6.
    const Case cases[] = {
        {true, "20%", "0%", -0.6f},
        {true, "80%", "0%", 0.6f},
        {false, "-60%", "0%", -0.6f},
        {false, "60%", "0%", 0.6f},
    };
    constexpr int kClicked = 3;
    constexpr int kBeyond = 6; ///< pixels past the level, away from the base
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.line);
        // The button toggles, so it is clicked just where the base differs: before the third case,
        // and not again for the fourth.
        if (sequence.baseLowest != test.baseLowest)
            Click(CaptionButton(*editor, "StepBaseLowest"));
        ASSERT_EQ(sequence.baseLowest, test.baseLowest);
        const auto base = static_cast<float>(editor->GetGraph().base);
        // With every level at the base the bars have no length, so the probed pixels show the
        // empty graph first.
        sequence.items.fill(base);

        const int row = LevelLineRow(test.line);
        const int baseRow = LevelLineRow(test.baseLine);
        const int x = StepAt(kClicked, 0.0).x;
        // A row inside the bar from the base to the level, and one past its end.
        const int inside = (row + baseRow) / 2;
        // Rows grow downwards. A level above the base has the smaller row, so "past its end" is 6
        // rows further up; for -60% it is 6 rows further down.
        const int outside = row + (row < baseRow ? -kBeyond : kBeyond);
        // The levels were filled behind the editor's back, so the graph is repainted before the
        // reference colours are read.
        Bars().Invalidate();
        screen.Settle();
        const YColor emptyInside = PixelAt(Bars(), {x, inside});
        const YColor emptyOutside = PixelAt(Bars(), {x, outside});

        Click(Bars(), YPoint{x, row});
        EXPECT_NEAR(sequence.items[kClicked], test.level, 0.02);
        MoveTo(Find(*editor, "Count")); // away from the value hint beside the mouse
        EXPECT_NE(PixelAt(Bars(), {x, inside}), emptyInside);
        EXPECT_EQ(PixelAt(Bars(), {x, outside}), emptyOutside);
    }
}

TEST_F(StepSequencerTest, TheCountKeepsItsRangeAndRelabelsTheAxis)
{
    // The axis marks the borders of the steps, counted from 0, so it has one mark more than there
    // are steps.
    EXPECT_EQ(editor->GetStepAxis().GetMarks().size(), 17U);
    auto& count = Find<YTracker>(*editor, "Count");
    count.SetFocus();
    // End takes the tracker to its maximum, which is 32 steps.
    PressKey(YKey::End);
    EXPECT_EQ(sequence.count, 32);
    EXPECT_EQ(editor->GetStepAxis().GetMarks().size(), 33U);
    EXPECT_EQ(editor->GetStepAxis().GetMarks().back().label.GetText(), "32");

    std::int32_t tooMany = 40;
    std::array<float, 32> values{};
    // The constructor takes the count by reference and writes the limited value back: 40 becomes
    // 32, the size of the array.
    const YStepSequencerEditor clamped("steps", "Steps", tooMany, values);
    EXPECT_EQ(tooMany, 32);
}

TEST_F(StepSequencerTest, RandomButtonsChangeOnlyTheStepsInUseAndCancelRestores)
{
    const YStepSequence before = sequence;
    sequence.count = 4;
    // The count was set directly, so the editor has to be told before the random buttons can
    // respect it.
    editor->OnStepCountChange();
    // A fixed seed gives the same values in each run, so the comparison with the old first level
    // cannot fail by chance.
    YRandomGenerator::Seed(11);
    Click(Find<YButton>(*editor, "RandomValues"));
    Click(Find<YButton>(*editor, "RandomShapes"));
    EXPECT_NE(sequence.items[0], before.items[0]);
    for (std::size_t index = 0; index < 4; ++index)
    {
        EXPECT_GE(sequence.items[index], -1.0f);
        EXPECT_LE(sequence.items[index], 1.0f);
    }
    // Step 10 lies beyond the four steps in use and must keep both its level and its shape.
    EXPECT_EQ(sequence.items[10], before.items[10]);
    EXPECT_EQ(sequence.types[10], 0);

    Click(Find<YButton>(*editor, "cancelbutton"));
    // Cancel returns to the state at opening, including the count that the test itself had lowered
    // to 4.
    EXPECT_EQ(sequence.count, 16);
    EXPECT_EQ(sequence.items, before.items);
    EXPECT_EQ(sequence.types, before.types);
}

TEST_F(StepSequencerTest, PresetsRoundTripAndDamagedOnesChangeNothing)
{
    sequence.types[2] = 9;
    YXMLItem preset("preset");
    editor->GetPresets().GetTarget().StorePreset(preset);
    const YStepSequence stored = sequence;
    // Levels, shapes and count are all overwritten, so a preset that misses one of them is caught.
    sequence.items.fill(0.0f);
    sequence.types.fill(0);
    sequence.count = 4;
    ASSERT_TRUE(editor->GetPresets().LoadPreset(preset));
    EXPECT_EQ(sequence.count, 16);
    EXPECT_EQ(sequence.items, stored.items);
    EXPECT_EQ(sequence.types[2], 9);
    // Loading also rebuilds the step axis; no change method is called here.
    EXPECT_EQ(editor->GetStepAxis().GetMarks().size(), 17U);

    preset.SetAttribute("Item4", "12");
    EXPECT_ERROR(editor->GetPresets().LoadPreset(preset), "The preset is damaged: \"Item4\" of \"preset\" is \"12\".",
                 InvalidData);
    // The whole array is compared, so levels read ahead of the damaged one must not have been
    // taken over either.
    EXPECT_EQ(sequence.items, stored.items);
}

} // namespace

namespace
{
/// A generator's step window at the gallery's two scales, where its picture shows every level label.
class StepSequencerScaleTest : public StyledTest, public testing::WithParamInterface<int>
{
protected:
    // The parameter is a percentage: 150 becomes a scale of 1.5.
    StepSequencerScaleTest() : StyledTest(GetParam() / 100.0)
    {
        sequence.count = 16;
        editor.emplace("StepSequencerEditor", "Step sequencer", sequence.count, sequence.items, &sequence);
        editor->ShowModeless(&window);
    }

    ~StepSequencerScaleTest() override { editor.reset(); }

    /// How many pixels of the band of rows that a level label takes, left of the drawing area, differ from the
    /// background there.
    int InkBesideLevel(const YAxisMark& mark)
    {
        YGraphEditor& bars = editor->GetGraphEditor();
        const YRect& area = bars.GetDrawingArea();
        const int row = area.bottom - static_cast<int>(std::lround(mark.position * (area.bottom - area.top)));
        // The reference pixel is in the column just left of the drawing area, at its top; the
        // count below leaves that column out.
        const YColor background = PixelAt(bars, {area.left - 1, area.top});
        int ink = 0;
        // The band is centred on the mark's line: an extent of 12 covers the 13 rows from row - 6
        // to row + 6.
        for (int y = row - mark.extent / 2; y <= row + mark.extent / 2; ++y)
        {
            for (int x = 0; x < area.left - 1; ++x)
                ink += PixelAt(bars, {x, y}) != background ? 1 : 0;
        }
        return ink;
    }

    YStepSequence sequence;
    std::optional<YStepSequencerEditor> editor;
};

INSTANTIATE_TEST_SUITE_P(Scales, StepSequencerScaleTest, testing::Values(100, 150), testing::PrintToStringParamName());

TEST_P(StepSequencerScaleTest, ShowsEveryLevelLabelWithEitherBase)
{
    for (const bool lowest : {true, false})
    {
        SCOPED_TRACE(lowest ? "based on 0%" : "based in the middle");
        sequence.baseLowest = lowest;
        // The flag was written directly, so the editor is told to rebuild the axis, and the screen
        // must settle before pixels are read.
        editor->OnStepBaseChange();
        screen.Settle();
        for (const YAxisMark& mark : editor->GetLevelAxis().GetMarks())
            EXPECT_GT(InkBesideLevel(mark), 0) << mark.label.GetText().ToUtf8();
    }
}
} // namespace
