/*
 * Puts knobs, trackers, switchers, selectors and value buttons through scripted mouse, wheel and
 * key input and checks the variable behind them. A control holds a YValue, which points at a
 * number or index of the fixture, so an input travels from the control through the value into that
 * variable, and the test reads it there. What an input opens turns up in the fixture as entry or
 * menu, and changes counts what a watched control reports. Later steps of a test build on the
 * value and the pointer position that earlier ones left, so their order matters.
 */
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/values/ValueItems.h"
#include "gui/controls/values/YKnob.h"
#include "gui/controls/values/YSelector.h"
#include "gui/controls/values/YSwitcher.h"
#include "gui/controls/values/YTracker.h"
#include "gui/controls/values/YValueButton.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "support/gui/controls/ControlTest.h"
#include "values/choices/YValueList.h"
#include "values/numbers/YValueNumber.h"

namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

// Both points count from the control's own corner. In a control 150 wide the first falls on the
// dial of a knob or the bar of a tracker, the second on the text at the right, so they tell a drag
// from a click that opens the text entry.
constexpr YPoint kOnDial{10, 10};
constexpr YPoint kOnText{130, 10};

class ValueControlsTest : public ControlTest
{
protected:
    /// Shows a watched control of 150 x 30.
    template <typename T, typename... Values>
    T& ShowNew(Values... values)
    {
        // The rectangle includes its last pixel: 20 to 169 is 150 wide and 100 to 129 is 30 high.
        // The arguments are taken by value and moved on because a unique_ptr cannot be copied.
        T& control = Watch(Place<T>({20, 100, 169, 129}, "control", std::move(values)...));
        control.CalculateMinimalSize();
        Show();
        return control;
    }

    /// 0..1000, in steps of 1. Its default is what the variable holds now.
    static std::unique_ptr<YValue> Number(double& variable)
    {
        return std::make_unique<YValueNumber<double>>(&variable, 0, 1000);
    }

    std::unique_ptr<YValue> Choice(const YString& names = "One,Two,Three")
    {
        return std::make_unique<YValueList>(&index, names.Split(u','));
    }

    // The values made above point at these, so a test can also write here directly and then call
    // Actualise to tell the control.
    double number = 500;
    double upper = 800;
    int index = 0;
};

TEST_F(ValueControlsTest, DragStepsWithThePointerHeldInPlace)
{
    auto& knob = ShowNew<YKnob>(Number(number));
    Press(knob, kOnDial);
    // Ten pixels up at 4 steps per pixel make 500 into 540; the 3 pixels sideways add nothing. The
    // pointer is then back where the press was.
    MoveBy({3, -10});
    EXPECT_DOUBLE_EQ(number, 540);
    EXPECT_EQ(knob.GetMousePositionInControl(), kOnDial);
    EXPECT_EQ(ShownCursor(), YStdCursor::Hollow);
    EXPECT_EQ(knob.GetContent().GetText(), knob.GetValueObject()->GetText());

    // With Ctrl a pixel is worth one step, so two moves of 10 down take 540 to 520. Two moves are
    // made so that a mistake in carrying the distance from one to the next would show in tablet
    // mode.
    Hold(YModifiers::Ctrl);
    windows.tabletMode = true;
    MoveBy({0, 10});
    MoveBy({0, 10});
    EXPECT_DOUBLE_EQ(number, 520);

    // Escape belongs to the running drag: it puts back the number from before the press and leaves
    // the window open.
    PressKey(YKey::Escape);
    PressKey(YKey::Backspace);
    EXPECT_DOUBLE_EQ(number, 500);
    // The three moves count as three changes, and the two keys add two more.
    EXPECT_EQ(changes, 5);
    EXPECT_TRUE(window.shown);

    // The drag outlives both keys, so one fine pixel gives 501. After the release the same
    // movement does nothing.
    MoveBy({0, -1});
    Release();
    MoveBy({0, -5});
    EXPECT_DOUBLE_EQ(number, 501);
}

TEST_F(ValueControlsTest, LosingTheCaptureEndsTheDrag)
{
    auto& rotator = ShowNew<YRotator>(Number(number));
    Press(rotator);
    // Going to the host takes the capture away while the button is still down. The move that
    // follows must count as plain hovering, with the cursor for that and no change.
    screen.SwitchToHost();
    Show();
    MoveBy({0, -5});
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(ShownCursor(), YStdCursor::ArrowUD);
}

TEST_F(ValueControlsTest, KeysWheelAndRightButton)
{
    auto& rotator = ShowNew<YRotator>(Number(number));
    // Each key starts from the result of the one before. The second Up comes at the maximum and
    // has to stay at 1000, and Home then leaves 0 for the wheel below.
    const std::pair<YKey, double> steps[] = {{YKey::Up, 501},   {YKey::Right, 502}, {YKey::Left, 501},
                                             {YKey::Down, 500}, {YKey::End, 1000},  {YKey::Up, 1000},
                                             {YKey::Home, 0}};
    for (const auto& [key, expected] : steps)
    {
        EXPECT_TRUE(PressKey(key));
        EXPECT_DOUBLE_EQ(number, expected);
    }
    Wheel(rotator, 2);
    EXPECT_DOUBLE_EQ(number, 2);
    // The value was made while the variable held 500, so that is the default to which the right
    // button returns.
    RightClick(rotator);
    EXPECT_DOUBLE_EQ(number, 500);
    // NaN compares false with everything, so a plain range check could let it through; here it has
    // to end at the maximum.
    rotator.SetNormalized(std::nan(""));
    EXPECT_DOUBLE_EQ(number, 1000);
}

TEST_F(ValueControlsTest, WithoutAValueNothingHappens)
{
    for (const char* name : {"knob", "rotator", "tracker", "switcher"})
    {
        // A value of type none leaves the control without a value object, so each handler has to
        // cope with its absence, and SaveState answers false as there is nothing to store.
        auto& control = Watch(
            Load<YControlValue>(std::string("<") + name + " sizex=150 sizey=30><value type=none/></" + name + ">"));
        Show();
        Drag(control, kOnDial, {5, 5});
        Click(control, kOnText);
        RightClick(control);
        Wheel(control, 1);
        PressKey(YKey::Up);
        YXMLItem state;
        EXPECT_FALSE(control.SaveState(state));
        control.LoadState(state);
        // The control goes before the next kind is loaded, so two of them do not share the window.
        delete &control;
    }
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(entry);
}

TEST_F(ValueControlsTest, KnobsTextOpensTheEntry)
{
    auto& knob = ShowNew<YKnob>(Number(number));
    Click(knob, kOnDial);
    EXPECT_FALSE(entry);
    Click(knob, kOnText);
    EXPECT_EQ(ShownCursor(), YStdCursor::Link);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->caption, "Enter new value");

    // Text beyond the range is brought to its end, 1000, and counts as one change, not as one for
    // the raw number and one for the corrected one.
    entry->enter("2000");
    screen.Settle();
    EXPECT_DOUBLE_EQ(number, 1000);
    EXPECT_EQ(changes, 1);

    const YSize text = knob.GetContentSize();
    // The longer label makes the content wider, while a height below twice the old one shows that
    // it stays on a single line.
    knob.SetContent("A long label");
    EXPECT_GT(knob.GetContentSize().width, text.width);
    EXPECT_LT(knob.GetContentSize().height, 2 * text.height);
}

TEST_F(ValueControlsTest, TrackerFollowsThePointer)
{
    auto& tracker = ShowNew<YTracker>(Number(number));
    // The bar covers 100 pixels for 0..1000, so 25 pixels in means 250. Moving 40 left puts the
    // pointer at -15, which is held at 0.
    Press(tracker, YPoint{25, 5});
    EXPECT_DOUBLE_EQ(number, 250);
    MoveBy({-40, 0});
    EXPECT_DOUBLE_EQ(number, 0);
    PressKey(YKey::Escape);
    EXPECT_DOUBLE_EQ(number, 500);
    // The pointer is at -15, so 145 more bring it to 130, past the bar and over the text. The
    // value stops at 1000, and releasing there opens no entry since the press began on the bar.
    MoveBy({145, 0});
    Release();
    EXPECT_DOUBLE_EQ(number, 1000);
    EXPECT_FALSE(entry);

    // One notch down takes 4 off 1000. The click on the text must not move the value to the
    // pointer, which would give 1000 again.
    Wheel(tracker, -1);
    Click(tracker, kOnText);
    EXPECT_DOUBLE_EQ(number, 996);
    EXPECT_TRUE(entry);
    RightClick(tracker, kOnDial);
    EXPECT_DOUBLE_EQ(number, 500);
}

TEST_F(ValueControlsTest, EveryButtonEndsTheFineDragThatItBegan)
{
    auto& tracker = ShowNew<YTracker>(Number(number));
    Hold(YModifiers::Ctrl);
    for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
    {
        const double before = number;
        // With Ctrl the press does not jump to the pointer, which would give 100 here. Escape
        // undoes the 3 steps, the next 10 count from the old number, and the 5 after the release
        // are ignored, so the rounds end at 510, 520 and 530.
        Press(tracker, kOnDial, button);
        MoveBy({0, -3});
        PressKey(YKey::Escape);
        MoveBy({0, -10});
        Release(button);
        MoveBy({0, 5});
        EXPECT_DOUBLE_EQ(number, before + 10);
    }
}

TEST_F(ValueControlsTest, TrackersOfAColumnTakeTheWidestTextOfAnyOfThemAsTheTextsChange)
{
    // The fields of a column, and twins of the same texts that share with none.
    double wide = 5;
    double narrow = 5;
    const auto numbers = [](double& variable, double maximum) {
        return std::make_unique<YValueNumber<double>>(&variable, 0, maximum);
    };
    // Three ranges give three text widths, so it shows whose width the column has taken.
    std::vector<YTracker*> column{&window.AddChild<YTracker>("thousand", numbers(number, 1000)),
                                  &window.AddChild<YTracker>("million", numbers(wide, 1e6)),
                                  &window.AddChild<YTracker>("ten", numbers(narrow, 10))};
    YTracker& thousandAlone = window.AddChild<YTracker>("thousand alone", numbers(number, 1000));
    YTracker& millionAlone = window.AddChild<YTracker>("million alone", numbers(wide, 1e6));
    YTracker& tenAlone = window.AddChild<YTracker>("ten alone", numbers(narrow, 10));
    Show();
    YTracker::ShareTextWidth(column);
    const auto widths = [&] {
        std::vector<int> all;
        for (const YTracker* tracker : column)
            all.push_back(tracker->GetWidestTextWidth());
        return all;
    };
    const int thousand = thousandAlone.GetWidestTextWidth();
    const int million = millionAlone.GetWidestTextWidth();
    // The comparisons below mean something only if the three texts differ in width, so the test
    // stops here if they do not.
    ASSERT_LT(tenAlone.GetWidestTextWidth(), thousand);
    ASSERT_LT(thousand, million);
    EXPECT_THAT(widths(), ElementsAre(million, million, million));

    // A text set anew beyond the ends widens the column once the tracker has been told, and narrows it again.
    number = 1e9;
    // Both trackers of this number are told, the twin to measure the new text by itself and the
    // one in the column to pass its width to the others.
    thousandAlone.Actualise();
    column[0]->Actualise();
    const int beyond = thousandAlone.GetWidestTextWidth();
    ASSERT_GT(beyond, million);
    EXPECT_THAT(widths(), ElementsAre(beyond, beyond, beyond));
    number = 500;
    column[0]->Actualise();
    EXPECT_THAT(widths(), ElementsAre(million, million, million));

    // A tracker that goes takes its width along, and one that joins another column leaves this one.
    delete column[1];
    column.erase(column.begin() + 1);
    EXPECT_THAT(widths(), ElementsAre(thousand, thousand));
    // A group of one takes the "ten" tracker out of the old column, so it falls back to its own
    // width and the other one keeps its own.
    YTracker::ShareTextWidth(std::span(&column[1], 1));
    EXPECT_THAT(widths(), ElementsAre(thousand, tenAlone.GetWidestTextWidth()));
}

TEST_F(ValueControlsTest, RangeKeepsItsEndsApartAndInOrder)
{
    auto& tracker = ShowNew<YTracker>(Number(number), Number(upper));
    // The right button moves the upper end. At 20 pixels it becomes 200, below the lower end at
    // 500, so the two trade places and the pair reads 200, 500.
    Press(tracker, YPoint{20, 5}, MouseButton::Right);
    EXPECT_THAT((std::array{number, upper}), ElementsAre(200, 500));
    // Escape restores both ends, not just the one that was dragged, since the crossing had changed
    // both.
    PressKey(YKey::Escape);
    Release(MouseButton::Right);
    EXPECT_THAT((std::array{number, upper}), ElementsAre(500, 800));

    // Alt sends the key to the upper end, 800 to 801, and without it the lower end moves, 500 to
    // 499.
    PressKey(YKey::Up, YModifiers::Alt);
    PressKey(YKey::Down);
    EXPECT_THAT((std::array{number, upper}), ElementsAre(499, 801));
    RightClick(tracker, kOnText);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->caption, "Enter new maximum value");
    entry->enter("900");
    EXPECT_DOUBLE_EQ(upper, 900);
}

TEST_F(ValueControlsTest, RangeIsDescribedSavedAndLoaded)
{
    auto& tracker = Watch(
        Load<YTracker>("<tracker><value type=int max=50 value=30/><maxvalue type=int max=50 value=10/></tracker>"));
    int loads = 0;
    // Connected after loading the description, so the count covers LoadState alone.
    tracker.changeCallback.Connect(&window, [&] { ++loads; });
    EXPECT_EQ(tracker.GetContent().GetText(), "10 .. 30");

    YXMLItem state;
    EXPECT_TRUE(tracker.SaveState(state));
    EXPECT_EQ(state.GetRequiredSubItem("MaxValue").GetAttribute("value"), "30");
    // The saved 9999 is cut to the maximum of 50. Two ends are set, yet changeCallback fires once,
    // and changes stays 0 as loading is not an input.
    tracker.LoadState(ParseXml("<state value=5><MaxValue value=9999/></state>"));
    screen.Settle();
    EXPECT_EQ(tracker.GetContent().GetText(), "5 .. 50");
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(changes, 0);
}

TEST_F(ValueControlsTest, SwitcherStepsAndOffersItsItems)
{
    auto& switcher = ShowNew<YSwitcher>(Choice());
    // Holding the button repeats the step. From 0 it reaches the last item, 2, after two changes,
    // and the repeats that follow there report none.
    Press(Find(switcher, "Up"));
    Wait(1000);
    Release();
    EXPECT_EQ(index, 2);
    EXPECT_EQ(changes, 2);
    // The button steps from 2 to 1 and the key from 1 to 0, without opening the menu.
    Click(Find(switcher, "Down"));
    switcher.SetFocus();
    PressKey(YKey::Down);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(menu, nullptr);

    Click(switcher, kOnDial);
    ASSERT_NE(menu, nullptr);
    EXPECT_THAT(menu->texts, ElementsAre("One", "Two", "Three"));
    Pick(2);
    EXPECT_EQ(switcher.GetContent().GetText(), "Three");

    // Closing the menu without a pick, asking for it twice and deleting the switcher while it is
    // asked for must not report a change.
    changes = 0;
    PressKey(YKey::Enter);
    menu->window.RequestClose();
    switcher.ShowValueMenu();
    switcher.ShowValueMenu();
    delete &switcher;
    EXPECT_EQ(changes, 0);
}

TEST_F(ValueControlsTest, LongListsAreGroupedByTheirFirstWords)
{
    const auto groups = [](const YString& items) {
        std::vector<YString> texts;
        for (const YString& text : items.Split(u','))
            texts.push_back(text);
        return GroupItemsByFirstWord(texts);
    };
    // This makes 19 items, one short of the 20 at which grouping sets in. With a twentieth the
    // groups start at Off (0), a (1), the saws (4), d (9), the sines (11) and f (13). Case does
    // not split the saws, and a bare "Saw" belongs to them.
    const YString items = "Off,a,b,c,Saw 1,saw 2,Saw 3,Saw 4,Saw,d,e,Sine 1,Sine 2,f,g,h,i,j,k";
    EXPECT_THAT(groups(items), IsEmpty());
    EXPECT_THAT(groups(items + ",l"), ElementsAre(0, 1, 4, 9, 11, 13));
    // Twenty items again, but the repeated first words "1" and "S" do not make groups, so the
    // length of the list is not enough.
    EXPECT_THAT(groups("1 a,1 b,1 c,1 d,1 e,1 f,a,b,c,d,e,f,g,h,i,j,S 1,S 2,S 3,S 4"), IsEmpty());

    auto& switcher = ShowNew<YSwitcher>(Choice(items + ",l"));
    // A long list opens in a modal window, so the answer has to be set up before the click that
    // waits for it. Items are named by their index: "12" is "Sine 2".
    WhenWaiting([&] {
        EXPECT_EQ(ActiveWindow().name, "controlMenu");
        Click(Find(ActiveWindow(), "12"));
    });
    Click(switcher, kOnDial);
    WhenWaiting([&] { PressKey(YKey::Escape); });
    Click(switcher, kOnDial);
    EXPECT_EQ(index, 12);
    EXPECT_EQ(changes, 1);
}

TEST_F(ValueControlsTest, ValueButtonOfFewItemsOpensTheMenuOrCycles)
{
    auto& button = ShowNew<YValueButton>(Choice());
    Click(button);
    ASSERT_NE(menu, nullptr);
    Pick(2);

    button.cycleMode = true;
    // Cycling wraps at both ends: forward from 2 to 0, back from 0 to 2. With Ctrl the right
    // button goes from 2 to 0 instead of back to 1.
    Click(button);
    EXPECT_EQ(index, 0);
    RightClick(button);
    EXPECT_EQ(index, 2);
    Hold(YModifiers::Ctrl);
    RightClick(button);
    EXPECT_EQ(index, 0);
}

TEST_F(ValueControlsTest, ValueButtonOfANumberIsDraggedOverItsBar)
{
    auto& button = ShowNew<YValueButton>(Number(number));
    // 500 of 1000 fills half of 150 pixels, so the bar's edge lies between columns 75 and 76.
    EXPECT_LT(PixelAt(button, {75, 3}).red, PixelAt(button, {76, 3}).red);
    Drag(button, kOnDial, {0, -10});
    EXPECT_DOUBLE_EQ(number, 540);
    DoubleClick(button);
    EXPECT_TRUE(entry);
    // The presses of the double click begin a drag too; the capture must be gone once the entry is
    // open.
    EXPECT_EQ(screen.GetCapturingWindow(), nullptr);
}

TEST_F(ValueControlsTest, EachKindTakesARowOfTheGrid)
{
    using enum YValueControlKind;
    // Asked for a knob, this variant makes a tracker, with its label in the first column and
    // itself in the second. A real knob sits in the first column.
    YControl* const tracker = YControlValue::CreateByKindWithoutKnob(window, Knob, "First", "a", Number(number));
    YControl* const knob = YControlValue::CreateByKind(window, Knob, "Second", "b", Number(number));
    YControl* const button = YControlValue::CreateByKind(window, ValueButton, "Third", "c", Number(number));
    // A kind outside the enumeration yields null instead of a control.
    EXPECT_EQ(YControlValue::CreateByKind(window, YValueControlKind{3}, "", "d", Number(number)), nullptr);

    const auto& grid = dynamic_cast<YLayoutGrid&>(*window.GetLastLayout());
    EXPECT_EQ(tracker->controlType, YControlType::Tracker);
    EXPECT_EQ(grid.GetCell(0, 0), &Find<YStatic>(window, "aLabel"));
    EXPECT_EQ(grid.GetCell(0, 1), tracker);
    EXPECT_EQ(grid.GetCell(1, 0), knob);
    EXPECT_EQ(grid.GetCell(2, 0), button->labelControl.Get());
    EXPECT_EQ(grid.GetCell(2, 1), button);
}

TEST_F(ValueControlsTest, HelpListsTheInputsThatApply)
{
    const auto helpOf = [](const YControl& control) {
        YXMLItem document;
        control.GetHelp(document);
        return document.GetAttribute("controlname") + " " + YString::FromInt(document.GetSubItemCount());
    };
    auto& range = window.AddChild<YTracker>("", Number(number), Number(upper));
    EXPECT_EQ(helpOf(range), "Interval tracker 7");
    // Without text entry a range loses two of its seven inputs.
    range.textEntryEnabled = false;
    EXPECT_EQ(helpOf(range), "Interval tracker 5");
    EXPECT_EQ(helpOf(window.AddChild<YTracker>("")), "Tracker 6");
    EXPECT_EQ(helpOf(window.AddChild<YRotator>("")), "Knob 6");
    EXPECT_EQ(helpOf(window.AddChild<YValueButton>("")), "Value button 5");
    EXPECT_EQ(helpOf(window.AddChild<YSwitcher>("")), "Switcher 2");
}

TEST_F(ValueControlsTest, SelectorGivesTheRemainderToItsLastCells)
{
    auto& selector = Place<YSelector>({0, 0, 9, 10}, "selector", Choice());
    Show();
    // Ten pixels for three items leave one over, so the widths are 3, 3 and 4. Upright there are
    // 11 rows, giving 3, 4 and 4, and the second cell runs from 3 to 6. An index past the last
    // item gives an empty rectangle.
    EXPECT_EQ(selector.GetItemRect(1), (YRect{3, 0, 5, 10}));
    EXPECT_EQ(selector.GetItemRect(2), (YRect{6, 0, 9, 10}));
    EXPECT_EQ(selector.GetItemRect(3), YRect{});
    selector.vertical = true;
    EXPECT_EQ(selector.GetItemRect(1), (YRect{0, 3, 9, 6}));
}

TEST_F(ValueControlsTest, SelectorMirrorsItsValue)
{
    index = 1;
    auto& selector = ShowNew<YSelector>(Choice());
    EXPECT_EQ(selector.GetIndex(), 1);
    // At 130 of 150 pixels the click hits the third cell. Right then has nowhere to go, and Left
    // returns to 1, so two changes are counted in all.
    Click(selector, kOnText);
    PressKey(YKey::Right);
    EXPECT_EQ(index, 2);
    PressKey(YKey::Left);
    EXPECT_EQ(index, 1);
    // The pointer moves within the third cell to hover it while the second stays selected, which
    // gives the three shades to compare.
    MoveBy({1, 0});
    EXPECT_LT(PixelAt(selector, {51, 1}).red, PixelAt(selector, {101, 1}).red) << "selected, hovered";
    EXPECT_LT(PixelAt(selector, {101, 1}).red, PixelAt(selector, {1, 1}).red) << "hovered, plain";

    index = 0;
    selector.Actualise();
    YXMLItem state;
    EXPECT_TRUE(selector.SaveState(state));
    EXPECT_EQ(state.GetAttribute("selected"), "0");
    // An index past the end is brought to the last item, and the two changes counted before stay
    // two.
    selector.LoadState(ParseXml("<state selected=99/>"));
    screen.Settle();
    EXPECT_EQ(index, 2);
    EXPECT_EQ(changes, 2);

    selector.gradientSelection = true;
    selector.Invalidate();
    EXPECT_NEAR(PixelAt(selector, {101, 15}).red, 150, 4);
}
} // namespace
