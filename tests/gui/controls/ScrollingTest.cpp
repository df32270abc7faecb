/*
 * Checks three controls that build on each other: a scroll bar, a zoomer that contains one, and a
 * scroller that moves a container by its bars. The bar works with whole units and a page, and its
 * last position is maximum - page + 1. The zoomer maps a view of real numbers onto such a bar and
 * follows it back. Input comes through simulated presses, keys and wheel turns, and the tests also
 * check that loading a state or setting a view is not reported as a change.
 */
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/controls/scrolling/YScroller.h"
#include "gui/controls/scrolling/YZoomer.h"
#include "support/gui/controls/ControlTest.h"

namespace
{
using testing::DoubleNear;
using testing::ElementsAre;

class ScrollingTest : public ControlTest
{
protected:
    /// A track of 100 pixels for the units 1000..1099, and a page of 20 that starts at 1040.
    YScrollBar& ShowBar()
    {
        // The control is 120 pixels wide, and an arrow of 10 at each end leaves 100 for the track.
        // One pixel is thus one unit, and the thumb starts at x = 10 + 40 = 50. The step is 3.
        auto& bar = Watch(Place<YScrollBar>({0, 0, 119, 15}, "bar", YDirection::Across, 1000, 1099, 1040, 20, 3));
        Show();
        return bar;
    }
};

// Compares the start and size of the view with a tolerance, because repeated zooming and stepping
// leave small rounding errors.
testing::Matcher<const YZoomer&> Views(double start, double size)
{
    return testing::AllOf(testing::Property(&YZoomer::GetViewStart, DoubleNear(start, 1e-6)),
                          testing::Property(&YZoomer::GetViewSize, DoubleNear(size, 1e-6)));
}

TEST_F(ScrollingTest, RangeLimitsThePageAndThePosition)
{
    constexpr int kMost = std::numeric_limits<int>::max();
    auto& bar = ShowBar();
    const auto after = [&bar](int minimum, int maximum, int position, int page) {
        bar.SetRange(minimum, maximum, position, page);
        // The flag is converted so that all three results fit one array of int.
        return std::array{bar.GetPosition(), bar.GetPageSize(), int{bar.enabled}};
    };
    // With 0..100 and a page of 10, the last position is 100 - 10 + 1 = 91, so 95 is pulled back.
    EXPECT_THAT(after(0, 100, 95, 10), ElementsAre(91, 10, true));
    // A page larger than the range shrinks to its 10 units; nothing is left to scroll, and the bar
    // is disabled.
    EXPECT_THAT(after(0, 9, 3, 20), ElementsAre(0, 10, false));
    // A maximum below the minimum is an empty range: the position is the minimum and the page 0.
    EXPECT_THAT(after(5, 4, 7, 1), ElementsAre(5, 0, false));
    // This range has more units than an int can count, yet the last position must come out as
    // kMost - kMost + 1 = 1. Paging on from there must stop without overflowing.
    EXPECT_THAT(after(-kMost, kMost, kMost, kMost), ElementsAre(1, kMost, true));
    bar.PageForward();
    EXPECT_EQ(bar.GetPosition(), 1);
}

TEST_F(ScrollingTest, ArrowsAndTrackActOnceForAPress)
{
    auto& bar = ShowBar();
    // The arrows at 3 and 115 move by the step of 3, the track at 100 and 15 by the page of 20.
    // The bar keeps its state between the rows, so each result builds on the one before.
    const std::pair<int, int> presses[] = {{3, 1037}, {115, 1040}, {100, 1060}, {15, 1040}};
    for (const auto& [x, expected] : presses)
    {
        // The button is held while the mouse moves one pixel; that must not repeat the action or
        // begin a drag of the thumb.
        Drag(bar, {x, 5}, {1, 0});
        EXPECT_EQ(bar.GetPosition(), expected);
    }
    EXPECT_EQ(changes, 4);
}

TEST_F(ScrollingTest, ThumbIsDraggedUntilTheMouseIsLost)
{
    auto& bar = ShowBar();
    Press(bar, YPoint{55, 5});
    // The press is 5 pixels into the thumb, and 10 pixels right mean 10 units. Leaving the bar
    // downwards by 40 does not end the drag.
    MoveBy({10, 40});
    EXPECT_EQ(bar.GetPosition(), 1050);
    EXPECT_EQ(ShownCursor(), YStdCursor::Move);
    MoveBy({200, 0});
    // Far past the track the position stops at 1099 - 20 + 1 = 1080.
    EXPECT_EQ(bar.GetPosition(), 1080);

    screen.SwitchToHost();
    Show();
    // The drag ended when the mouse was lost, so a plain move over the arrow changes the cursor
    // and not the position.
    MoveTo(bar, YPoint{3, 5});
    EXPECT_EQ(bar.GetPosition(), 1080);
    EXPECT_EQ(ShownCursor(), YStdCursor::Link);
}

TEST_F(ScrollingTest, ShortThumbGrowsInsideTheTrack)
{
    auto& bar = ShowBar();
    // One unit of 1000 would be a tenth of a pixel, so the thumb is held at 21. Its start then has
    // 80 pixels to travel and not 100: position 500 gives 10 + 80 * 500 / 999 = 50.
    const std::tuple<int, int, int> thumbs[] = {{0, 10, 30}, {500, 50, 70}, {999, 90, 110}};
    for (const auto& [position, start, end] : thumbs)
    {
        bar.SetRange(0, 999, position, 1);
        EXPECT_EQ(bar.UpdateThumb(10, 21), (YRect{start, 0, end, 15}));
    }
}

TEST_F(ScrollingTest, KeysAndWheelMoveTheBar)
{
    auto& bar = ShowBar();
    // Arrow keys of both directions work whatever way the bar lies: Down steps forward on this
    // horizontal one.
    const std::pair<YKey, int> keys[] = {{YKey::Left, 1037}, {YKey::Right, 1040},    {YKey::PageUp, 1020},
                                         {YKey::Down, 1023}, {YKey::PageDown, 1043}, {YKey::End, 1080},
                                         {YKey::Home, 1000}};
    for (const auto& [key, expected] : keys)
    {
        EXPECT_TRUE(bar.HandleEvent({.kind = YEventKind::KeyDown, .key = key}));
        EXPECT_EQ(bar.GetPosition(), expected);
    }

    // Turning the wheel up moves a horizontal bar forward, 3 notches of 3 units, but a vertical
    // one back.
    Wheel(bar, 3);
    EXPECT_EQ(bar.GetPosition(), 1009);
    bar.SetOrientation(YDirection::Down);
    // A notch is 120. Half a notch still moves a whole step of 3, and one and a half move 4, as
    // 4.5 is cut.
    bar.HandleEvent({.kind = YEventKind::MouseWheel, .wheelDelta = 60});
    EXPECT_EQ(bar.GetPosition(), 1006);
    bar.HandleEvent({.kind = YEventKind::MouseWheel, .wheelDelta = -180});
    EXPECT_EQ(bar.GetPosition(), 1010);
}

TEST_F(ScrollingTest, BarIsDescribedSavedAndLoaded)
{
    EXPECT_FALSE(Load<YScrollBar>("<scrollbar/>").IsHorizontal());
    // The value 256 still gives a horizontal bar, just as 0 does.
    auto& bar = Watch(Load<YScrollBar>("<scrollbar vertical=256 mmin=5 mmax=50 pagesize=7 position=9 increase=2/>"));
    EXPECT_TRUE(bar.IsHorizontal());
    YXMLItem state;
    EXPECT_TRUE(bar.SaveState(state));

    // The page alone changes here, and as it fills the whole range the bar is disabled. Loading
    // the earlier state must undo that completely, without a reported change.
    bar.LoadState(ParseXml("<state pagesize=500/>"));
    EXPECT_FALSE(bar.enabled);
    bar.LoadState(state);
    screen.Settle();
    EXPECT_THAT((std::array{bar.GetMinimum(), bar.GetMaximum(), bar.GetPageSize(), bar.GetPosition(), bar.step}),
                ElementsAre(5, 50, 7, 9, 2));
    EXPECT_EQ(changes, 0);
}

TEST_F(ScrollingTest, ZoomButtonsWorkWithinTheLimits)
{
    auto& zoomer = Watch(Load<YZoomer>("<zoomer vertical=0 minpagesize=0.7 sizex=300 sizey=20/>"));
    double end = 0;
    zoomer.boundEnd = &end;
    zoomer.CalculateMinimalSize();
    Show();
    EXPECT_FALSE(Find(zoomer, "ZoomOut").enabled);

    Click(Find(zoomer, "ZoomIn"));
    // Zooming in keeps the centre: the size goes from 1 to 0.8 and the start to 0.1. The bound
    // variable receives the end, 0.1 + 0.8.
    EXPECT_THAT(zoomer, Views(0.1, 0.8));
    EXPECT_DOUBLE_EQ(end, 0.9);
    Click(Find(zoomer, "ZoomOut"));
    EXPECT_THAT(zoomer, Views(0, 1));

    // The requested zoom goes below the minimum page of 0.7, so the view stops at the limit and no
    // further zooming in is offered.
    zoomer.SetZoom(0.1);
    EXPECT_FALSE(Find(zoomer, "ZoomIn").enabled);
    Click(Find(zoomer, "ZoomDefault"));
    EXPECT_THAT(zoomer, Views(0, 1));
    // The three button clicks count; SetZoom called from code does not.
    EXPECT_EQ(changes, 3);

    YXMLItem help;
    zoomer.GetHelp(help);
    EXPECT_EQ(help.GetAttribute("controlname"), "Zoomer");
    ASSERT_EQ(help.GetSubItemCount(), 3);
    EXPECT_EQ(help.GetSubItem(0).GetText(), "<control>Plus (+) button</control> zooms-in.");
}

TEST_F(ScrollingTest, ViewAndBarFollowEachOther)
{
    auto& zoomer = Place<YZoomer>({0, 0, 299, 19}, "zoomer", YDirection::Across, 10.0, 20.0, YZoomButtons::None, 1e-8);
    auto& bar = Find<YScrollBar>(zoomer, "ScrollBar");
    Show();
    EXPECT_TRUE(bar.enabled);

    zoomer.SetView(10, 20, 15, 2);
    // The bar divides the range into about 2^30 units: the middle of 10..20 lies at half of them,
    // and a view of 2 takes a fifth.
    EXPECT_EQ(bar.GetPosition(), 536'870'911);
    EXPECT_EQ(bar.GetPageSize(), 214'748'365);
    zoomer.StepForward(true);
    screen.Settle();
    EXPECT_THAT(zoomer, Views(15.3, 2));

    YXMLItem state;
    EXPECT_TRUE(zoomer.SaveState(state));
    zoomer.ZoomInAt(16.3);
    // The given point stays where it is in the view. 16.3 is the centre of 15.3..17.3, so with a
    // size of 1.6 the view starts at 16.3 - 0.8 = 15.5, and zooming out leads back.
    EXPECT_THAT(zoomer, Views(15.5, 1.6));
    zoomer.ZoomOutAt(16.3);
    EXPECT_THAT(zoomer, Views(15.3, 2));
    zoomer.SetViewStart(99);
    // The view may not leave the range, so its last start is 20 - 2 = 18.
    EXPECT_THAT(zoomer, Views(18, 2));
    zoomer.LoadState(state);
    EXPECT_THAT(zoomer, Views(15.3, 2));

    zoomer.SetView(3, 3, 0, 0);
    // An empty range leaves the smallest page: 1e-8 of the 2^30 units is 10.7, rounded to 11.
    EXPECT_EQ(bar.GetPageSize(), 11);
}

TEST_F(ScrollingTest, ScrollerMovesWhatDoesNotFit)
{
    auto& scroller = Place<YScroller>({0, 0, 249, 149}, "scroller", YScrollBars::Both);
    auto& item = scroller.GetContainer().AddChild<YControl>("item");
    item.size = {100, 400};
    Show();
    scroller.Actualise();
    const YSize room = scroller.clientRect.GetSize();
    const int top = item.positionInWindow.y;
    EXPECT_FALSE(scroller.GetHorizontalBar().enabled);
    // The item is narrower than the room, so the container fills the width and just the height of
    // 400 has to be scrolled.
    EXPECT_EQ(scroller.GetContainer().size, (YSize{room.width, 400}));

    Wheel(scroller, -2);
    // A notch moves the content by 16 pixels. The item moves against the wheel's scrolling, so its
    // position in the window falls.
    EXPECT_EQ(item.positionInWindow.y, top - 32);
    Wheel(scroller, -100);
    // A turn far beyond the end stops at the last position of the bar, 400 - room + 1 by its usual
    // rule.
    EXPECT_EQ(item.positionInWindow.y, top - (400 - room.height + 1));

    scroller.LoadAttributes(ParseXml("<scroller hscrollbar=0/>"));
    // Without a horizontal bar the scroller has to be as wide as its content, 100; the height can
    // still be scrolled and asks for nothing.
    EXPECT_EQ(scroller.GetContentSize(), (YSize{100, 0}));
}
} // namespace
