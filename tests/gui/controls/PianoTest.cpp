/*
 * Checks a piano keyboard that picks a note, toggles marks or shows played keys. The piano works
 * on variables of the caller: a press writes the bound note or flips an entry of the marks array,
 * and painting reads the arrays back. The tests click at fixed points and compare the note, the
 * pixels and the scroll position. An octave is 110 pixels wide, which explains most of the
 * numbers.
 */
#include "gui/controls/piano/YPiano.h"

#include "support/gui/controls/ControlTest.h"

namespace
{

using PianoTest = ControlTest;

TEST_F(PianoTest, APressSelectsTheNoteUnderIt)
{
    int note = 5;
    int clicks = 0;
    auto& piano = Watch(Place<YPiano>({0, 0, 199, 79}, "piano"));
    piano.BindNote(&note);
    piano.clickEvent.Connect(&window, [&clicks] { ++clicks; });
    Show();

    const int low = piano.contentRect.bottom - 14;
    // Near the top x = 10 hits the black key, but lower down it hits the white key 0, and the
    // black one is met at 14. The last point meets no key and leaves the note at 12.
    const std::pair<YPoint, int> presses[] = {{{10, 5}, 1},     {{10, low}, 0},   {{14, low}, 1},
                                              {{120, low}, 12}, {{120, low}, 12}, {{50, low + 5}, 12}};
    for (const auto& [point, wanted] : presses)
    {
        Click(piano, point);
        EXPECT_EQ(note, wanted);
    }
    // The note goes 5, 1, 0, 1, 12, which is four changes. Repeating 12 or missing the keys adds
    // none, while clickEvent counts each of the six presses.
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(clicks, 6);

    piano.BindNote(60);
    // Note 60 starts at 5 * 110 = 550, so a position of 450 puts it 100 pixels into the view, the
    // middle of the 200-pixel piano.
    EXPECT_EQ(piano.GetScrollPosition(), 450);
    // The window belongs to the fixture and outlives this function, while the note and the counter
    // are locals. The piano is removed while they still exist.
    window.DeleteChildren();
}

TEST_F(PianoTest, MarksToggleAndShow)
{
    // One entry for each of the 12 keys of the single octave set below; the piano keeps the
    // pointer and writes through it.
    bool marks[12] = {};
    auto& piano = Watch(Place<YPiano>({0, 0, 109, 55}, "piano"));
    piano.octaves = 1;
    piano.marks = marks;
    piano.markColor = YColor::FromRGB(200, 0, 0);
    piano.SetScrollControlsVisible(false);
    // Without scroll controls the content of one octave is exactly as large as the control, so
    // points in the piano match points on the keys.
    EXPECT_EQ(piano.GetContentSize(), (YSize{110, 56}));
    Show();

    const YPoint d{22, 35};
    Click(piano, d);
    EXPECT_TRUE(marks[2]);
    // Green tells the two states apart: the mark colour has none of it, and an unmarked white key
    // is bright.
    EXPECT_LT(PixelAt(piano, d).green, 10);
    Click(piano, d);
    EXPECT_FALSE(marks[2]);
    EXPECT_GT(PixelAt(piano, d).green, 200);
    EXPECT_EQ(changes, 2);
    window.DeleteChildren();
}

TEST_F(PianoTest, PlayedKeysShowBelowMarks)
{
    bool marks[12] = {};
    bool played[12] = {};
    marks[2] = true;
    // Notes 1, 2 and 4 are C sharp, D and E; D is marked as well, so it has to choose between both
    // colours.
    for (const int note : {1, 2, 4})
        played[note] = true;
    auto& piano = Place<YPiano>({0, 0, 109, 55}, "piano");
    piano.octaves = 1;
    piano.marks = marks;
    piano.played = played;
    piano.markColor = YColor::FromRGB(200, 0, 0);
    piano.playColor = YColor::FromRGB(0, 0, 200);
    piano.SetScrollControlsVisible(false);
    Show();

    // Below the black keys: C, D (marked and played), E (played). Above them: C sharp (played), which is darker.
    const YColor c = PixelAt(piano, {5, 35});
    const YColor d = PixelAt(piano, {22, 35});
    const YColor e = PixelAt(piano, {40, 35});
    const YColor cSharp = PixelAt(piano, {14, 5});
    EXPECT_GT(c.green, 200);
    EXPECT_TRUE(d.red > 150 && d.blue < 20) << "the mark wins";
    EXPECT_TRUE(e.blue > 150 && e.red < 20);
    // The colour on a black key is a darker form of playColor: its blue lies between 80 and 140
    // instead of near 200.
    EXPECT_TRUE(cSharp.blue > 80 && cSharp.blue < 140 && cSharp.red < 20);
}

TEST_F(PianoTest, HelpNamesItsInputs)
{
    auto& piano = window.AddChild<YPiano>("piano", true);
    YXMLItem help;
    piano.GetHelp(help);
    EXPECT_EQ(help.GetAttribute("controlname"), "Piano");
    EXPECT_EQ(help.GetAttribute("control"), "Piano provides easy way to mark a set of keys for some purpose.");
    ASSERT_EQ(help.GetSubItemCount(), 2);
    EXPECT_EQ(help.GetSubItem(1).GetText(),
              "<control>Mouse-wheel</control> or <control>border buttons</control> scroll the piano if it cannot fit.");
    // The border button has no help of its own and refers to the piano's.
    EXPECT_TRUE(Find(piano, "Left").useParentHelp);
}

TEST_F(PianoTest, ScrollsWithinItsKeys)
{
    auto& withBar = Place<YPiano>({0, 0, 299, 79}, "bar");
    auto& withButtons = Place<YPiano>({0, 100, 299, 179}, "buttons", true);
    withBar.SetScrollPosition(200);
    withButtons.CalculateMinimalSize();
    Show();

    Wheel(withBar, -3);
    // A notch moves 22 pixels, and a negative turn goes towards the low keys.
    EXPECT_EQ(withBar.GetScrollPosition(), 200 - 66);
    withBar.SetScrollPosition(2000);
    // A position past the end is limited so that the last keys stay at the right edge; the keys
    // are 1100 pixels wide in all.
    EXPECT_EQ(withBar.GetScrollPosition(), 801);

    Click(Find(withButtons, "Left"));
    Click(Find(withButtons, "Right"));
    // After one click left and one right the view stands at 55, half an octave.
    EXPECT_EQ(withButtons.GetScrollPosition(), 55);
    withButtons.SetScrollPosition(2000);
    EXPECT_EQ(withButtons.GetScrollPosition(), 1100 - withButtons.contentRect.GetWidth());
}

} // namespace
