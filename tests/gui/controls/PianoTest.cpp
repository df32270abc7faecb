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
    const std::pair<YPoint, int> presses[] = {{{10, 5}, 1},     {{10, low}, 0},   {{14, low}, 1},
                                              {{120, low}, 12}, {{120, low}, 12}, {{50, low + 5}, 12}};
    for (const auto& [point, wanted] : presses)
    {
        Click(piano, point);
        EXPECT_EQ(note, wanted);
    }
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(clicks, 6);

    piano.BindNote(60);
    EXPECT_EQ(piano.GetScrollPosition(), 450);
    window.DeleteChildren();
}

TEST_F(PianoTest, MarksToggleAndShow)
{
    bool marks[12] = {};
    auto& piano = Watch(Place<YPiano>({0, 0, 109, 55}, "piano"));
    piano.octaves = 1;
    piano.marks = marks;
    piano.markColor = YColor::FromRGB(200, 0, 0);
    piano.SetScrollControlsVisible(false);
    EXPECT_EQ(piano.GetContentSize(), (YSize{110, 56}));
    Show();

    const YPoint d{22, 35};
    Click(piano, d);
    EXPECT_TRUE(marks[2]);
    EXPECT_LT(PixelAt(piano, d).green, 10);
    Click(piano, d);
    EXPECT_FALSE(marks[2]);
    EXPECT_GT(PixelAt(piano, d).green, 200);
    EXPECT_EQ(changes, 2);
    window.DeleteChildren();
}

TEST_F(PianoTest, ScrollsWithinItsKeys)
{
    auto& withBar = Place<YPiano>({0, 0, 299, 79}, "bar");
    auto& withButtons = Place<YPiano>({0, 100, 299, 179}, "buttons", true);
    withBar.SetScrollPosition(200);
    withButtons.CalculateMinimalSize();
    Show();

    Wheel(withBar, -3);
    EXPECT_EQ(withBar.GetScrollPosition(), 200 - 66);
    withBar.SetScrollPosition(2000);
    EXPECT_EQ(withBar.GetScrollPosition(), 801);

    Click(Find(withButtons, "Left"));
    Click(Find(withButtons, "Right"));
    EXPECT_EQ(withButtons.GetScrollPosition(), 55);
    withButtons.SetScrollPosition(2000);
    EXPECT_EQ(withButtons.GetScrollPosition(), 1100 - withButtons.contentRect.GetWidth());
}

} // namespace
