/*
 * Drives a text edit through simulated keys, mouse, clipboard and XML, then checks its text,
 * selection, pixels and change count. Most tests start with Open, which shows and focuses an edit,
 * so the key presses that follow reach it. Expected mouse points come from the style's font
 * through After, not from fixed pixel numbers. The later tests cover the multi-line variant and
 * the on-screen keyboard, which works either in its own window on a copy or embedded in the same
 * window as the edit.
 */
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/edit/YKeyboardControl.h"
#include "gui/controls/edit/YMultiLineEdit.h"
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/window/clipboard/YClipboard.h"
#include "support/gui/controls/ControlTest.h"

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;
using Range = YEdit::Range;
constexpr YModifiers kCtrl = YModifiers::Ctrl;
constexpr YModifiers kShift = YModifiers::Shift;

class EditTest : public ControlTest
{
protected:
    // The order matters: the edit is measured and shown before it takes the focus, and the keys
    // that a test presses next rely on that focus. T picks the single-line or the multi-line edit,
    // while the caller can hold either as a YEdit.
    template <typename T = YEdit>
    T& Open(const YString& text, YSize size = {200, 24})
    {
        T& edit = Watch(Place<T>(YRect::FromSize({10, 10}, size), "edit", text));
        edit.CalculateMinimalSize();
        Show();
        edit.SetFocus();
        return edit;
    }

    const YFont& Font() const { return Style().GetFont(YStdFont::Normal); }

    /// Just inside the character that follows `before`.
    YPoint After(const YEdit& edit, const YString& before, int line = 0) const
    {
        // The extra pixel puts the point inside the next character instead of on the border
        // between two, and the 2 pixels down keep it within the wanted line.
        return edit.contentRect.GetTopLeft() +
               YPoint{Font().GetTextWidth(before) + 1, line * Font().GetLineHeight() + 2};
    }

    // Sets the width of the text area, not of the control. The difference between the two is kept
    // as the frame: a control of 300 with a content of 290 and a wanted width of 100 becomes 110.
    static void SetTextWidth(YEdit& edit, int width)
    {
        edit.SetSize({edit.size.width - edit.contentRect.GetWidth() + width, edit.size.height});
    }
};

TEST_F(EditTest, TypesErasesAndReplacesTheSelection)
{
    YEdit& edit = Open("");
    Type("hello");
    PressKey(YKey::Left);
    PressKey(YKey::Backspace);
    PressKey(YKey::Home);
    PressKey(YKey::Delete);
    EXPECT_EQ(edit.GetText(), "elo");
    // Five typed characters, one Backspace and one Delete make seven changes; the moves of the
    // caret add none.
    EXPECT_EQ(changes, 7);

    // The caret stands at 0, so this Backspace has nothing to erase. The two shifted moves then
    // select "el", and typing "g" replaces both characters at once.
    PressKey(YKey::Backspace);
    PressKey(YKey::Right, kShift);
    PressKey(YKey::Right, kShift);
    // A Range holds a start and a length, not a start and an end.
    EXPECT_EQ(edit.GetSelection(), (Range{0, 2}));
    Type("g");
    PressKey(YKey::Tab, kCtrl);
    EXPECT_EQ(edit.GetText(), "g\to");

    PressKey(YKey{'A'}, kCtrl);
    // An arrow without Shift drops the selection and leaves the caret at its near end, here 0.
    PressKey(YKey::Left);
    EXPECT_EQ(edit.GetSelection(), (Range{0, 0}));
}

TEST_F(EditTest, AnEmptySelectionIsNone)
{
    YEdit& edit = Open("abc");
    PressKey(YKey::End);
    // At the end of the text Shift+Right has nothing to take in. If the empty selection that
    // results counted as one, the typing after it could go wrong.
    PressKey(YKey::Right, kShift);
    Type("de");
    EXPECT_EQ(edit.GetText(), "abcde");

    // A drag of one pixel stays within "c", so it starts and ends at position 2. Backspace must
    // therefore erase the "b" before the caret, as it does without a selection.
    Drag(edit, After(edit, "ab"), {1, 0});
    PressKey(YKey::Backspace);
    EXPECT_EQ(edit.GetText(), "acde");
}

TEST_F(EditTest, SelectsWithTheMouseAndShowsIt)
{
    YEdit& edit = Open(u"one caf\u00E9s-two");
    // The top row of the content lies above the letter, so a new colour there comes from the
    // selection's background and not from the glyph.
    const YPoint aboveText{After(edit, "one c").x, edit.contentRect.top};
    const YColor plain = PixelAt(edit, aboveText);
    DoubleClick(edit, After(edit, "one ca"));
    // The word runs from 4 to 8: the accented letter belongs to it, and the hyphen ends it.
    EXPECT_EQ(edit.GetSelection(), (Range{4, 5}));
    EXPECT_NE(PixelAt(edit, aboveText), plain);
    EXPECT_EQ(ShownCursor(), YStdCursor::IBeam);

    // Dragging backwards from 3 to 1 gives the ordered range {1, 2}, but the anchor stays at 3.
    // The Shift-click at 6 then selects from that anchor, which gives {3, 3}.
    Drag(edit, After(edit, "one"), After(edit, "o") - After(edit, "one"));
    EXPECT_EQ(edit.GetSelection(), (Range{1, 2}));
    Hold(kShift);
    Click(edit, After(edit, "one ca"));
    EXPECT_EQ(edit.GetSelection(), (Range{3, 3}));
    EXPECT_EQ(changes, 0);
}

TEST_F(EditTest, TheCaretBlinksOnlyWithTheFocusAndStaysInView)
{
    YEdit& edit = Open("0123456789 0123456789 0123456789", {100, 24});
    auto& other = Place<YEdit>({10, 50, 99, 73}, "other");
    window.UpdateLayout();
    const YPoint caret = edit.contentRect.GetTopLeft();
    const YColor on = PixelAt(edit, caret);
    Wait(200);
    // The caret is drawn at the left edge of the content, so its blinking shows as a change of
    // this one pixel.
    EXPECT_NE(PixelAt(edit, caret), on);

    PressKey(YKey::End);
    // End scrolls the text to bring the caret into view. The left edge now yields a later
    // position, and one pixel further left yields the one before it, so a character starts exactly
    // at the edge.
    const int first = edit.PositionFromPoint(caret);
    EXPECT_GT(first, 15);
    EXPECT_EQ(edit.PositionFromPoint(caret - YPoint{1, 0}), first - 1);

    PressKey(YKey::Tab);
    EXPECT_TRUE(other.HasFocus());
    EXPECT_FALSE(edit.timerRunning);
}

TEST_F(EditTest, TheFilterAndTheLengthLimitTypingAndPasting)
{
    YEdit& edit = Open("123456");
    edit.SetCursorPos(6);
    edit.SetMaxLength(5);
    edit.SetFilter(YCharFilter::IntegerFilter);
    // The text already exceeds the new limit of 5. It ends up cut to "12345", and the typed digit
    // finds no room.
    Type("7");
    EXPECT_EQ(edit.GetText(), "12345");

    edit.SetText("1");
    Type("x2");
    // The filter works before the limit does. Without the letter and the line break the paste is
    // "-3456", and the three free places after "12" take "-34". Cutting first would have left just
    // "-3".
    YClipboard::SetText("-a3\n456");
    PressKey(YKey{'V'}, kCtrl);
    EXPECT_EQ(edit.GetText(), "12-34");
    EXPECT_EQ(edit.GetCursorPos(), 5);

    edit.SetMaxLength(100);
    edit.SetFilter(YCharFilter::AllFilter);
    edit.SelectAll();
    PressKey(YKey{'V'}, kCtrl);
    // With every character allowed, a single-line edit turns the pasted line break into a space.
    EXPECT_EQ(edit.GetText(), "-a3 456");
}

TEST_F(EditTest, AReadOnlyEditOnlySelectsAndCopies)
{
    YEdit& edit = Open("fixed");
    edit.SetReadOnly(true);
    PressKey(YKey{'A'}, kCtrl);
    PressKey(YKey{'C'}, kCtrl);
    Type("x");
    // Keys that would change the text are reported as not handled, while selecting and copying
    // still work. The button that opens the keyboard is hidden too.
    EXPECT_FALSE(PressKey(YKey::Delete));
    EXPECT_FALSE(PressKey(YKey{'V'}, kCtrl));
    EXPECT_EQ(YClipboard::GetText(), "fixed");
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(Find(edit, "Key").visible);
}

TEST_F(EditTest, EnterGoesOnUnlessSomebodyListens)
{
    YEdit& edit = Open("");
    // An unhandled Enter can be used elsewhere in the window. Connecting a receiver to enterEvent
    // is what makes the edit consume the key.
    EXPECT_FALSE(PressKey(YKey::Enter));
    int entered = 0;
    edit.enterEvent.Connect(&window, [&entered] { ++entered; });
    EXPECT_TRUE(PressKey(YKey::Enter));
    EXPECT_EQ(entered, 1);
}

TEST_F(EditTest, TheContextMenuCutsToTheClipboard)
{
    YEdit& edit = Open("one two");
    RightClick(edit, After(edit, ""));
    // Choices 0 and 2 need a selection, so they are off here. Choice 2 later cuts the selected
    // "one " and choice 3 empties the whole text, which gives the two changes counted below.
    EXPECT_THAT(menu->enabledChoices, ElementsAre(false, true, false, true));
    Pick(0);
    edit.SetSelection(0, 4);
    RightClick(edit, After(edit, ""));
    Pick(2);
    EXPECT_EQ(edit.GetText(), "two");
    EXPECT_EQ(YClipboard::GetText(), "one ");

    RightClick(edit, After(edit, ""));
    Pick(3);
    EXPECT_EQ(edit.GetText(), "");
    EXPECT_EQ(changes, 2);

    // The edit may go while its menu is open.
    RightClick(edit, After(edit, ""));
    window.DeleteChildren();
}

TEST_F(EditTest, AFailedPasteIsReportedAndChangesNothing)
{
    YEdit& edit = Open("text");
    const std::uint8_t bytes[] = {1};
    // The clipboard holds data but no text. The selection must survive the attempt, so the old
    // text may not be removed before the paste is known to work.
    YClipboard::SetData(YClipboard::RegisterFormat("NoText"), bytes);
    edit.SelectAll();
    PressKey(YKey{'V'}, kCtrl);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(edit.GetText(), "text");
}

TEST_F(EditTest, AMaskedTextNeverLeavesTheEdit)
{
    YEdit& edit = Open("secret");
    edit.showChar = u'*';
    EXPECT_EQ(edit.GetDisplayText(), "******");
    // Positions follow the drawn mask characters, so the width of five asterisks leads to position
    // 5 whatever the real letters measure.
    EXPECT_EQ(edit.PositionFromPoint(After(edit, "*****")), 5);

    edit.SelectAll();
    // Even with everything selected, copying is refused, the menu looks as it does without a
    // selection, and the saved state carries no text.
    EXPECT_FALSE(edit.CopyToClipboard());
    RightClick(edit, After(edit, ""));
    EXPECT_THAT(menu->enabledChoices, ElementsAre(false, true, false, true));
    YXMLItem state;
    edit.SaveState(state);
    EXPECT_FALSE(state.HasAttribute("text"));
}

TEST_F(EditTest, SplitsLines)
{
    YEdit& edit = Open<YMultiLineEdit>("", {300, 100});
    // An empty text still has one line, so the caret has a line to stand on.
    EXPECT_THAT(edit.GetLines(), ElementsAre(Range{0, 0}));

    SetTextWidth(edit, Font().GetTextWidth("00000 00") + 1);
    edit.SetText("00000 00000\n");
    // The space at 5 and the line break at 11 belong to no line. The break at the end opens an
    // empty last line at 12.
    EXPECT_THAT(edit.GetLines(), ElementsAre(Range{0, 5}, Range{6, 5}, Range{12, 0}));
    edit.SetText("0000000000");
    // Without a space to break at, the text is split where the room ends: seven zeros, then three.
    EXPECT_THAT(edit.GetLines(), ElementsAre(Range{0, 7}, Range{7, 3}));

    edit.SetText("00\n0");
    SetTextWidth(edit, 2);
    // Each line takes at least one character even when none fits; otherwise splitting could never
    // get to the end.
    EXPECT_EQ(edit.GetLines()[1], (Range{1, 1}));
    SetTextWidth(edit, 100);
    edit.SetWrapLines(false);
    EXPECT_THAT(edit.GetLines(), ElementsAre(Range{0, 2}, Range{3, 1}));
}

TEST_F(EditTest, MovesAndScrollsThroughLines)
{
    YEdit& edit = Open<YMultiLineEdit>("000\n0\n000\n000\n000", {300, 2 * Font().GetLineHeight() + 4});
    const auto& bar = Find<YScrollBar>(edit, "VScrollBar");
    Click(edit, After(edit, "00"));
    // The lines start at 0, 4, 6, 10 and 14, and a page is two lines. PageDown goes from 2 to 8,
    // the same column two lines on. Up reaches the short line's end at 5, and Down then gives 7,
    // so the old column is not remembered. At the first and last line the key is handled but the
    // caret stays.
    const std::pair<YKey, int> steps[] = {{YKey::Up, 2},  {YKey::PageDown, 8}, {YKey::Up, 5},        {YKey::Down, 7},
                                          {YKey::End, 9}, {YKey::Home, 6},     {YKey::PageDown, 14}, {YKey::Down, 14}};
    for (const auto& [key, cursor] : steps)
    {
        EXPECT_TRUE(PressKey(key));
        EXPECT_EQ(edit.GetCursorPos(), cursor);
    }
    EXPECT_EQ(bar.GetPosition(), 3);

    Wheel(edit, 1);
    // One notch moves the top line from 3 to 2, so the second visible row is the line that starts
    // at 10, and its second character is 11.
    EXPECT_EQ(edit.PositionFromPoint(After(edit, "0", 1)), 11);
    edit.SetWrapLines(false);
    PressKey(YKey::Enter);
    Type(YString(std::u16string(60, u'0')));
    // Enter adds a sixth line, and without wrapping the sixty zeros stay on one line, which the
    // view has to follow sideways.
    EXPECT_EQ(edit.GetLines().GetCount(), 6);
    EXPECT_GT(Find<YScrollBar>(edit, "HScrollBar").GetPosition(), 0);
}

TEST_F(EditTest, TakesAnyNewTextAndKeepsItsPositionsInside)
{
    YEdit& edit = Open<YMultiLineEdit>("one\ntwo", {300, 100});
    edit.SetText("ONE\ntwo");
    YXMLItem state;
    EXPECT_TRUE(edit.SaveState(state));
    EXPECT_EQ(state.GetAttribute("text"), "ONE\ntwo");

    edit.SelectAll();
    edit.LoadState(ParseXml(R"(<edit text="a"/>)"));
    // The old selection covered seven characters; it shrinks to an empty one at the end of the new
    // text, and the lines are split anew.
    EXPECT_EQ(edit.GetSelection(), (Range{1, 0}));
    EXPECT_THAT(edit.GetLines(), ElementsAre(Range{0, 1}));
}

TEST_F(EditTest, LoadsFromXml)
{
    // The selection is given by start and end, so 1 and 3 become the range {1, 2}. Of "#x" just
    // the first character serves as the mask, and the integer filter disables the keyboard's point
    // key.
    auto& edit = Load<YEdit>(R"(<edit text="1234" maxlength="5" cursorpos="3" selectionstart="1" selectionend="3" )"
                             R"(showchar="#x" filter="INT"/>)");
    EXPECT_EQ(edit.GetSelection(), (Range{1, 2}));
    EXPECT_EQ(edit.GetDisplayText(), "####");
    EXPECT_FALSE(Find(edit.CreateOnScreenKeyboard(window), ".").enabled);

    auto& notes = Load<YMultiLineEdit>(R"(<multilineedit text="abc"/>)");
    EXPECT_TRUE(notes.IsMultiLine());
    EXPECT_FALSE(notes.HasSelection());
    EXPECT_EQ(notes.layoutRatio.y, 100);

    YXMLItem help;
    notes.GetHelp(help);
    EXPECT_EQ(help.GetAttribute("controlname"), "Edit");
    EXPECT_EQ(help.GetSubItemCount(), 5);
}

TEST_F(EditTest, TheKeyboardWindowEditsACopyAndBringsItBack)
{
    YEdit& edit = Open<YMultiLineEdit>("", {300, 100});
    // Beside several lines the button stands by the first.
    EXPECT_LT(Find(edit, "Key").GetRectInParent().bottom, edit.size.height / 2);
    Click(Find(edit, "Key"));
    YControl& keyboard = ActiveWindow();
    ASSERT_EQ(keyboard.name, "Keyboard");
    EXPECT_TRUE(screen.workArea.Contains(screen.GetRect(keyboard)));
    // The keyboard starts a sentence with a capital, so "A" and the "C" after the point and space
    // are large and "B" is small. BackSpace removes the 7 again. CapsLock holds for "D" and "E";
    // "F" right after "!" is small.
    for (const char* key : {"A", "B", ".", "Spacebar", "C", "7", "BackSpace", "Enter", "Tab", "CapsLock", "D", "E",
                            "NoCapsLock", "!", "F"})
        Click(Find(keyboard, key));
    Type("g");
    // Nothing reaches the edit until the window closes. The whole text then arrives as one change,
    // with the caret at its end.
    EXPECT_EQ(edit.GetText(), "");

    Click(Find(keyboard, "Close"));
    EXPECT_EQ(edit.GetText(), "Ab. C\n\tDE!fg");
    EXPECT_EQ(edit.GetCursorPos(), 12);
    EXPECT_EQ(changes, 1);

    // The edit may go while the window is open.
    Click(Find(edit, "Key"));
    window.DeleteChildren();
}

TEST_F(EditTest, AnEmbeddedKeyboardTellsItsSecondReceiverFirst)
{
    struct Receiver : YControl
    {
        using YControl::YControl;

        bool HandleEvent(const YSystemEvent& event) override
        {
            // Noting the edit's text at the moment of each event reveals who is told first.
            seen.emplace_back(event.kind, edit->GetText());
            return true;
        }

        // Must be set before the first key is clicked, since HandleEvent follows it without a
        // check.
        const YEdit* edit = nullptr;
        std::vector<std::pair<YEventKind, YString>> seen;
    };

    YEdit& edit = Open("");
    edit.SetFilter(YCharFilter::IntegerFilter);
    YKeyboardControl& keyboard = edit.CreateOnScreenKeyboard(window);
    keyboard.CalculateMinimalSize();
    keyboard.position = {0, 40};
    keyboard.size = keyboard.minimalSize;
    auto& receiver = window.AddChild<Receiver>("receiver");
    receiver.edit = &edit;
    keyboard.secondReceiver = &receiver;
    window.UpdateLayout();
    screen.Settle();

    Click(Find(keyboard, "7"));
    Click(Find(keyboard, "BackSpace"));
    EXPECT_EQ(edit.GetText(), "");
    // The receiver sees the 7 while the edit is still empty, and the BackSpace while the 7 is
    // still there. Although it returns true, the edit gets the events as well. A character key
    // sends one event, BackSpace a press and a release.
    EXPECT_THAT(receiver.seen,
                ElementsAre(std::pair{YEventKind::Character, YString()}, std::pair{YEventKind::KeyDown, YString("7")},
                            std::pair{YEventKind::KeyUp, YString()}));
    EXPECT_EQ(changes, 2);

    // Either may go first.
    delete &receiver;
    Click(Find(keyboard, "8"));
    EXPECT_EQ(edit.GetText(), "8");
}

TEST_F(EditTest, TheKeysFollowTheFilter)
{
    // Lists the keyboard's blocks by name in child order, with "|" for a spacer, so one string
    // shows both choice and layout.
    const auto blocksFor = [](const YCharFilter::Interface* filter) {
        const YKeyboardControl keyboard(nullptr, "keys", filter, false);
        YString names;
        for (const YControl* block : keyboard.GetChildren())
            names += block->name == "spacer" ? "|" : block->name + " ";
        return names;
    };
    EXPECT_EQ(blocksFor(&YCharFilter::FloatFilter), "Numbers |SpecKeys2 ");
    EXPECT_EQ(blocksFor(&YCharFilter::LettersFilter), "SpecKeys1 Letters ||SpecKeys2 ");
    EXPECT_EQ(blocksFor(nullptr), "SpecKeys1 Letters |Numbers |SpecKeys2 |SpecChar ");
}

} // namespace
