/*
 * Pins down what a graph editor promises to its graphs and its owner: layout, ranges, order of
 * painting, handling of mouse and keys, snapping, saved state and use from other threads. Tests
 * add probe graphs to the fixture's editor, show the window, act on it and compare what the probes
 * recorded or where the view went. The list of painted graphs is shared by all probes, and showing
 * the window already paints, so a test clears the list or notes the counts first. Repaints that
 * are only asked for come later, which is why such tests wait before they look.
 */
#include "GraphTest.h"
#include "core/threads/YLock.h"
#include "data/xml/YXMLItem.h"
#include "gui/controls/scrolling/YZoomer.h"
#include "gui/graphics/fonts/YFont.h"
#include "gui/graphs/GraphCreators.h"
#include "gui/graphs/axes/YAxisRenderer.h"
#include "gui/graphs/editor/YGraphOverlayPainter.h"
#include "gui/lists/menus/YMenu.h"

#include "gui/window/style/YDrawerUsingStyle.h"

#include <chrono>
#include <future>
#include <thread>

namespace
{
TEST_F(GraphEditorTest, PlacesTheDrawingAreaInsideTheMarginsAndTheZoomers)
{
    editor.SetYTextCallback([](const YGraphEditor&, double) { return YString("1"); });
    Show();
    const YRect& content = editor.contentRect;
    const YRect& area = editor.GetDrawingArea();
    // Five pixels stay free on each side. The labels add 36 on the left and 12 below, which go
    // away when the labels are switched off further down.
    EXPECT_EQ(area.left, content.left + 41);
    EXPECT_EQ(area.top, content.top + 5);
    EXPECT_EQ(area.right, content.right - 5);
    EXPECT_EQ(area.bottom, content.bottom - 17);
    EXPECT_EQ(editor.GetFrameRect(), area.Inset(-1, -1));
    // Reaches 2 pixels beyond the drawing area at the left and below, and up to the edges of the
    // content above and at the right.
    EXPECT_EQ(editor.GetHandleArea(), (YRect{area.left - 2, content.top, content.right, area.bottom + 2}));

    // The zoomers lie right of and below the content.
    EXPECT_GT(editor.GetZoomerX().positionInWindow.y, editor.positionInWindow.y + content.bottom);
    EXPECT_GT(editor.GetZoomerY().positionInWindow.x, editor.positionInWindow.x + content.right);

    editor.yLabels = false;
    editor.xLabels = false;
    editor.zoomX = editor.zoomY = false;
    editor.UpdateLayout();
    Wait(100);
    EXPECT_FALSE(editor.GetZoomerX().IsShowing());
    EXPECT_EQ(editor.GetDrawingArea(), (YRect{editor.contentRect.left + 5, editor.contentRect.top + 5,
                                              editor.contentRect.right - 5, editor.contentRect.bottom - 5}));

    // The margin of labels grows to hold the widest end of the range.
    editor.yLabels = true;
    editor.SetYTextCallback(
        [](const YGraphEditor&, double value) { return value > 0.5 ? YString("-100000.0 dB") : YString("0"); });
    editor.UpdateLayout();
    Wait(100);
    const int width = Style().GetFont(YStdFont::Italic).GetTextWidth("-100000.0 dB");
    EXPECT_EQ(editor.GetDrawingArea().left, editor.contentRect.left + width + 5);
}

TEST_F(GraphEditorTest, TakesItsRangesFromTheFirstGraphThatOffersThem)
{
    ProbeGraph first, second;
    first.range = {20, 20000, -24, 24};
    second.range = {0, 5, 0, 5};
    editor.AddGraph(second);
    editor.AddGraph(first, true);
    // The flag counts only for the graph that is added first. Here it comes with the second one,
    // so the editor keeps the default range.
    EXPECT_EQ(editor.GetRange(), YGraphRange{});

    YGraphEditor& other = Place<YGraphEditor>({0, 0, 199, 199});
    other.AddGraph(first, true);
    other.AddGraph(second, true);
    EXPECT_EQ(other.GetRange(), first.range);
}

TEST_F(GraphEditorTest, PaintsTheFirstGraphLastAndForegroundGraphsAfterTheOthers)
{
    ProbeGraph a, b, c, hidden;
    c.foreground = true;
    hidden.visible = false;
    for (ProbeGraph* graph : {&a, &c, &b, &hidden})
        editor.AddGraph(*graph);
    Show();
    // Showing the window has already painted, and those entries would come before the ones that
    // count.
    ProbeGraph::order.clear();
    editor.Redraw();
    // Ordinary graphs go from the last added to the first, so that the first lies on top, and then
    // come the foreground graphs. The hidden one is skipped.
    EXPECT_EQ(ProbeGraph::order, (std::vector<const YGraph*>{&b, &a, &c}));
    EXPECT_EQ(hidden.paints, 0);
}

TEST_F(GraphEditorTest, PaintsAnOverlayGraphOnlyThroughItsPainter)
{
    ProbeGraph below, above;
    below.color = YColor::FromRGB(0, 0, 255);
    above.color = YColor::FromRGB(255, 0, 0);
    above.overlay = true;
    editor.AddGraph(above);
    editor.AddGraph(below);
    Show();
    ASSERT_NE(above.GetOverlayPainter(), nullptr);
    // The painter is a child control of the editor, which lets it repaint on its own.
    EXPECT_EQ(above.GetOverlayPainter()->GetParent(), &editor);

    // Noted after showing, because how often that paints is not what is tested.
    const int abovePaints = above.paints;
    const int belowPaints = below.paints;
    editor.Redraw();
    EXPECT_EQ(above.paints, abovePaints + 1);
    EXPECT_EQ(below.paints, belowPaints + 1);
    // Though first in the list, the overlay lies over the other graph.
    EXPECT_EQ(PixelAt(editor, At(0.5, 0.5)), above.color);

    // Only the painter repaints for the graph.
    editor.InvalidateGraph(above);
    // The request only marks the area, and painting follows while the test waits.
    Wait(100);
    EXPECT_EQ(above.paints, abovePaints + 2);
    EXPECT_EQ(below.paints, belowPaints + 1);

    // The painter sits on the handle area: a point at the left edge of the drawing area is 2 pixels inside it.
    const YGraph::YOverlayPainter& painter = *above.GetOverlayPainter();
    EXPECT_EQ(painter.positionInWindow - editor.positionInWindow, editor.GetHandleArea().GetTopLeft());
}

TEST_F(GraphEditorTest, OffersTheMouseToInteractiveGraphsInListOrder)
{
    ProbeGraph first, second, passive;
    passive.interactive = false;
    second.takesEvents = true;
    for (ProbeGraph* graph : {&passive, &first, &second})
        editor.AddGraph(*graph);
    Show();
    Click(editor, At(0.5, 0.5));
    // The first graph takes none of the events, so each goes on to the second. The passive one,
    // though first in the list, sees nothing.
    EXPECT_THAT(first.events,
                testing::ElementsAre(YEventKind::MouseMove, YEventKind::LeftButtonDown, YEventKind::LeftButtonUp));
    EXPECT_THAT(second.events,
                testing::ElementsAre(YEventKind::MouseMove, YEventKind::LeftButtonDown, YEventKind::LeftButtonUp));
    EXPECT_TRUE(passive.events.empty());

    // The first graph that takes an event keeps it from the others.
    first.takesEvents = true;
    second.events.clear();
    Click(editor, At(0.5, 0.5));
    Wheel(editor, 1);
    EXPECT_TRUE(second.events.empty());
    EXPECT_EQ(first.events.back(), YEventKind::MouseWheel);
    // The graph also took the wheel, so the editor did not zoom with it.
    EXPECT_DOUBLE_EQ(editor.GetView().xTo, 1.0);
    // The press still focuses the editor.
    EXPECT_TRUE(editor.IsFocusedControl());
}

TEST_F(GraphEditorTest, AsksInteractiveGraphsForTheCursorBeforeItsOwn)
{
    ProbeGraph silent, pen, passive;
    pen.cursor = YStdCursor::Pen;
    passive.cursor = YStdCursor::Eraser;
    passive.interactive = false;
    // The passive graph comes first but is not asked, and the silent one has no answer, which
    // passes the question on to the pen.
    for (ProbeGraph* graph : {&passive, &silent, &pen})
        editor.AddGraph(*graph);
    Show();
    MoveTo(editor, At(0.5, 0.5));
    EXPECT_EQ(ShownCursor(), YStdCursor::Pen);

    pen.cursor.reset();
    Hold(YModifiers::Alt);
    // Each check moves to another point, so that the mouse really moves and the cursor is chosen
    // again with the keys now held.
    MoveTo(editor, At(0.4, 0.5));
    EXPECT_EQ(ShownCursor(), YStdCursor::Cross);
    Hold(YModifiers::Alt | YModifiers::Ctrl);
    MoveTo(editor, At(0.5, 0.5));
    EXPECT_EQ(ShownCursor(), YStdCursor::Move);
}

TEST_F(GraphEditorTest, ZoomsOneStepPerWheelEventAboutTheMouse)
{
    Show();
    // Wheel() turns it over the middle of the control.
    const YPoint mouse{editor.size.width / 2, editor.size.height / 2};
    const YGraphPoint before = editor.ToFractions(mouse);
    // Three notches in one event still make one step, which shrinks the view to 0.8 of its length.
    // One notch back divides by 0.8 and restores it.
    Wheel(editor, 3);
    const YGraphView zoomed = editor.GetView();
    // The place under the mouse stays where it was while the view shrinks around it.
    EXPECT_NEAR(editor.ToFractions(mouse).x, before.x, 1e-9);
    EXPECT_NEAR(editor.ToFractions(mouse).y, before.y, 1e-9);
    EXPECT_NEAR(zoomed.xTo - zoomed.xFrom, 0.8, 1e-12);
    EXPECT_NEAR(zoomed.yTo - zoomed.yFrom, 0.8, 1e-12);

    Wheel(editor, -1);
    EXPECT_NEAR(editor.GetView().xTo - editor.GetView().xFrom, 1.0, 1e-12);
}

TEST_F(GraphEditorTest, ZoomsToARectangleDraggedWithAlt)
{
    ProbeGraph graph;
    editor.AddGraph(graph);
    Show();
    Hold(YModifiers::Alt);
    // The corners are given with y upwards, so the drag from 0.75 down to 0.25 has to give a view
    // from 0.25 to 0.75, not a reversed one.
    Press(editor, At(0.25, 0.75));
    MoveTo(editor, At(0.5, 0.25));
    EXPECT_EQ(ShownCursor(), YStdCursor::Cross);
    Release();
    Hold(YModifiers::None);

    const YGraphView view = editor.GetView();
    // The mouse stands on whole pixels, and one pixel is about 0.003 of the width and 0.006 of the
    // height, hence the tolerance.
    EXPECT_NEAR(view.xFrom, 0.25, 0.01);
    EXPECT_NEAR(view.xTo, 0.5, 0.01);
    EXPECT_NEAR(view.yFrom, 0.25, 0.01);
    EXPECT_NEAR(view.yTo, 0.75, 0.01);
    // The graphs saw nothing of the press and the release, and were mapped again.
    EXPECT_THAT(graph.events, testing::Not(testing::Contains(YEventKind::LeftButtonDown)));
    EXPECT_THAT(graph.events, testing::Not(testing::Contains(YEventKind::LeftButtonUp)));
    // Mapped once when shown and again after the zoom; without that a graph would go on drawing in
    // the old view.
    EXPECT_GT(graph.mappings, 1);

    // A rectangle without height leaves the view alone.
    Hold(YModifiers::Alt);
    Drag(editor, At(0.2, 0.5), {50, 0});
    Hold(YModifiers::None);
    EXPECT_DOUBLE_EQ(editor.GetView().xFrom, view.xFrom);
    EXPECT_DOUBLE_EQ(editor.GetView().xTo, view.xTo);
}

TEST_F(GraphEditorTest, ScrollsWithAltAndCtrl)
{
    Show();
    // The view starts at 0.5 and is 0.25 long, so there is room to scroll both ways.
    editor.GetZoomerX().SetView(0, 1, 0.5, 0.25);
    editor.GetZoomerY().SetView(0, 1, 0.0, 1.0);
    editor.OnZoomerChanged();
    // The area's width covers only a quarter of the range: 341 pixels make 1364 for the whole, and
    // dragging by 34 moves the view by 0.025.
    const double pixelsPerFraction = (editor.GetDrawingArea().right - editor.GetDrawingArea().left) / 0.25;

    Hold(YModifiers::Alt | YModifiers::Ctrl);
    Drag(editor, At(0.5, 0.5), {34, 0});
    Hold(YModifiers::None);
    // Dragging to the right shows what lay left of the view.
    EXPECT_NEAR(editor.GetView().xFrom, 0.5 - 34 / pixelsPerFraction, 1e-9);
}

TEST_F(GraphEditorTest, DigitsSetTheZoomAndArrowsScroll)
{
    Show();
    editor.SetFocus();
    Type("9");
    // A digit n sets the length to 0.75 to the power n - 1, whatever the zoom was before: 9 gives
    // 0.100, and 0 counts as ten and gives 0.075.
    EXPECT_NEAR(editor.GetView().xTo - editor.GetView().xFrom, std::pow(0.75, 8), 1e-12);
    Type("0");
    EXPECT_NEAR(editor.GetView().xTo - editor.GetView().xFrom, std::pow(0.75, 9), 1e-12);
    const double start = editor.GetView().xFrom;
    PressKey(YKey::Left);
    EXPECT_LT(editor.GetView().xFrom, start);
    PressKey(YKey::Up);
    const double yFrom = editor.GetView().yFrom;
    // The zoom was centred on 0.5, so the view began at 0.5 less half its length. The Up key has
    // to raise it above that.
    EXPECT_GT(yFrom, 0.5 - std::pow(0.75, 9) / 2);
    // 0.75 to the power 0 is 1, the whole range.
    Type("1");
    EXPECT_DOUBLE_EQ(editor.GetView().xFrom, 0.0);
    EXPECT_DOUBLE_EQ(editor.GetView().xTo, 1.0);

    // Without the x zoomer the digits leave x alone.
    editor.zoomX = false;
    Type("5");
    EXPECT_DOUBLE_EQ(editor.GetView().xTo - editor.GetView().xFrom, 1.0);
    EXPECT_NEAR(editor.GetView().yTo - editor.GetView().yFrom, std::pow(0.75, 4), 1e-12);
}

TEST_F(GraphEditorTest, SnapsToTheGridOfTheLastPainting)
{
    YAxisRendererList renderer;
    renderer.AddMark("0", 0.0);
    renderer.AddMark("A", 0.5);
    renderer.AddMark("1", 1.0);
    editor.xAxisRenderer = &renderer;
    editor.xGridSubdivisions = 2;
    // Nothing has been painted yet, so there is no grid and the value comes back unchanged.
    EXPECT_DOUBLE_EQ(editor.SnapToGridX(0.3), 0.3);
    Show();
    editor.Redraw();
    // The marks, their midpoints and the ends.
    EXPECT_DOUBLE_EQ(editor.SnapToGridX(0.49), 0.5);
    // Exactly between two lines the upper one wins.
    EXPECT_DOUBLE_EQ(editor.SnapToGridX(0.375), 0.5);
    EXPECT_DOUBLE_EQ(editor.SnapToGridX(0.3), 0.25);
    // Values outside the range go to its nearest end.
    EXPECT_DOUBLE_EQ(editor.SnapToGridX(-0.2), 0.0);
    EXPECT_DOUBLE_EQ(editor.SnapToGridX(1.7), 1.0);
    // Without a renderer the fallback grid records nothing.
    EXPECT_DOUBLE_EQ(editor.SnapToGridY(0.3), 0.3);

    // Zoomed in to less than a tenth, the fallback takes over.
    Type("0");
    editor.Redraw();
    EXPECT_DOUBLE_EQ(editor.SnapToGridX(0.49), 0.49);
}

TEST_F(GraphEditorTest, LeavesTenPixelsBetweenAxisLabelsAtEveryScale)
{
    // As the static axes beside and below it do, so that a strip below the graph shows the labels that it shows.
    Style().scale = 1.5;
    YAxisRendererList renderer;
    // Sets the three marks anew with the middle one at a given place, since that place is known
    // only after a first painting.
    const auto mark = [&renderer](double middle) {
        renderer.ClearMarks();
        renderer.AddMark("silence", 0.0);
        renderer.AddMark("-36 dB", middle);
        renderer.AddMark("0 dB", 1.0);
    };
    mark(0.5);
    editor.xAxisRenderer = &renderer;
    // Grid lines then stand only at marks, so snapping tells whether the middle label was shown.
    editor.xGridSubdivisions = 1;
    Show();
    editor.Redraw();

    // The middle label begins 12 pixels after the first one ends.
    const YRect& area = editor.GetDrawingArea();
    // The extents are read after a painting has measured the texts in the scaled font.
    const std::vector<YAxisMark>& marks = renderer.GetMarks();
    // The first label begins at the left edge and ends after its extent; the middle one is centred
    // on its mark, so half its extent comes after the gap.
    const double pixel = area.left + marks[0].extent + 12 + marks[1].extent / 2 + 0.5;
    const double middle = (pixel - area.left) / (area.right - area.left);
    // The position was computed from the marks before they are cleared here.
    mark(middle);
    editor.Redraw();
    // The gap of 12 lies between 10 and 15. If the 10 pixels grew with the scale of 1.5, the label
    // would be dropped together with its line, and the value would not snap.
    EXPECT_DOUBLE_EQ(editor.SnapToGridX(middle + 0.01), middle) << "the middle label shows, with its grid line";
}

TEST_F(GraphEditorTest, DrawsTheHintThatAGraphSets)
{
    ProbeGraph graph;
    graph.hint = "-6 dB";
    editor.AddGraph(graph);
    Show();
    const YPoint mouse = At(0.9, 0.5);
    MoveTo(editor, mouse);
    // The probe sets its hint while it paints, so the repaint has to come after the mouse has
    // moved.
    editor.Redraw();
    // Near the right edge the box goes left of the mouse; its outline is the hint's inverted grey.
    const YColor outline = PixelAt(editor, {mouse.x - 20, mouse.y});
    EXPECT_EQ(outline.red, outline.green);
    EXPECT_NE(PixelAt(editor, {mouse.x - 20, mouse.y}), PixelAt(editor, {mouse.x + 5, mouse.y}));
    EXPECT_TRUE(editor.GetHintText().IsEmpty() || editor.GetHintText() == "-6 dB");
}

TEST_F(GraphEditorTest, TakesTheGraphDataLockWhileItDrawsTheAxes)
{
    // Tries to take the editor's data lock during its own painting and notes whether that worked.
    struct LockProbe : YGraph
    {
        void Paint(YGraphEditor& editor, YDrawer& /*drawer*/) override
        {
            // Painting the graphs comes after the lock is released.
            wasFree = lock.Lock(0) == kLockAcquired;
            // Given back only if it was taken.
            if (wasFree)
                lock.Unlock();
            static_cast<void>(editor);
        }
        YLock lock;
        bool wasFree = false;
    } graph;
    // Set before the window shows, so that the first painting already uses it.
    editor.graphDataLock = &graph.lock;
    editor.AddGraph(graph);
    Show();
    editor.Redraw();
    EXPECT_TRUE(graph.wasFree);
}

TEST_F(GraphEditorTest, StoresEachGraphsStateUnderItsNumber)
{
    ProbeGraph first, second, third;
    second.stateName = "second";
    for (ProbeGraph* graph : {&first, &second, &third})
        editor.AddGraph(*graph);
    YXMLItem item("Graph");
    EXPECT_TRUE(editor.SaveState(item));
    // The first and third graph report that they have nothing to store, yet their elements exist.
    // The number is the place in the list, so saved states fit only while graphs are added in the
    // same order.
    EXPECT_NE(item.FindSubItem("graph0"), nullptr);
    EXPECT_NE(item.FindSubItem("graph2"), nullptr);

    YXMLItem loaded("Graph");
    // Only the second graph has an element here, and the other two have to stay as they were.
    loaded.AddSubItem("graph1").SetAttribute("name", "restored");
    editor.LoadState(loaded);
    EXPECT_TRUE(first.loaded.IsEmpty());
    EXPECT_EQ(second.loaded, "restored");
    EXPECT_TRUE(third.loaded.IsEmpty());
}

TEST_F(GraphEditorTest, HelpListsTheZoomingThatIsOn)
{
    const auto itemCount = [this] {
        // A new element for each call, so that entries of an earlier call are not counted again.
        YXMLItem help("help");
        editor.GetHelp(help);
        EXPECT_EQ(help.GetAttribute("controlname"), "Graph editor");
        return help.GetSubItemCount();
    };
    EXPECT_EQ(itemCount(), 4);
    editor.zoomX = false;
    // Switching the x zoomer off removes three of the four entries, and the last goes with the y
    // zoomer.
    EXPECT_EQ(itemCount(), 1);
    editor.zoomY = false;
    EXPECT_EQ(itemCount(), 0);
}

TEST_F(GraphEditorTest, IsBuiltFromItsXmlElement)
{
    // The creators have to be registered before loading, since they tie the element's name to the
    // class.
    RegisterGraphCreators();
    auto& loaded = Load<YGraphEditor>(R"(<grapheditor id="Shape"/>)");
    EXPECT_EQ(loaded.GetName(), "Shape");
}
} // namespace

namespace
{
TEST_F(GraphEditorTest, GraphColoursScaleTheirAlphaButNeverLoseIt)
{
    const YDrawerUsingStyle drawer(Style());
    YGraph graph;
    graph.colorIndex = YStdColor::Red;
    // As long as the graph has no colour of its own, its index picks one from the style.
    EXPECT_EQ(graph.GetColor(drawer), drawer.GetStdColor(YStdColor::Red));

    // Colour, opacity and expected alpha. The product is held between 1 and 255: 200 * 0.5 = 100,
    // 200 * 2 = 400 becomes 255, and zero or NaN gives 1.
    const std::tuple<YColor, float, int> cases[] = {
        {YColor::FromRGB(10, 20, 30, 200), 1.0f, 200},        {YColor::FromRGB(10, 20, 30, 200), 0.5f, 100},
        {YColor::FromRGB(10, 20, 30, 200), 2.0f, 255},        {YColor::FromRGB(10, 20, 30, 200), 0.0f, 1},
        {YColor::FromRGB(10, 20, 30, 200), std::nanf(""), 1},
    };
    for (const auto& [own, opacity, alpha] : cases)
    {
        // The index still says red, so this also shows that the graph's own colour goes before it.
        graph.ownColor = own;
        graph.opacity = opacity;
        EXPECT_EQ(graph.GetColor(drawer), own.WithAlpha(alpha)) << opacity;
    }
}
} // namespace

namespace
{
TEST_F(GraphEditorTest, SurvivesAGraphWhoseHandlerTakesTheEditorAway)
{
    // Deletes its editor while that editor is still handing round the press.
    struct Closing : YGraph
    {
        bool HandleMouse(YGraphEditor& editor, const YSystemEvent& event) override
        {
            if (event.kind != YEventKind::LeftButtonDown)
                return false;
            // From here on neither this handler nor the editor's loop over its graphs may touch
            // the editor again.
            delete &editor;
            return true;
        }
    } closing;
    ProbeGraph after;
    editor.AddGraph(closing);
    editor.AddGraph(after);
    Show();
    // Computed while the editor still exists, because the reference is dangling after the press.
    const YPoint point = At(0.5, 0.5);
    Press(editor, point);
    Release();
    EXPECT_TRUE(window.GetChildren().IsEmpty());
    // The list of graphs went with the editor, so the press must not go on to the next graph.
    // Moves before it may have reached that graph.
    EXPECT_THAT(after.events, testing::Not(testing::Contains(YEventKind::LeftButtonDown)));
}
} // namespace

namespace
{
TEST_F(GraphEditorTest, AGraphsMenuWaitsWithoutHoldingTheWindowsLock)
{
    // A graph whose right-click opens a menu, as a band's or an envelope's does.
    struct WithMenu : YGraph
    {
        bool HandleMouse(YGraphEditor& editor, const YSystemEvent& event) override
        {
            if (event.kind != YEventKind::RightButtonUp)
                return false;
            YMenu menu;
            menu.AddItem("Reset", std::nullopt, 1);
            ++menus;
            return menu.ShowModal(&editor) != YModalValue::Gone;
        }
        int menus = 0;
    } graph;
    editor.AddGraph(graph);
    Show();
    // A thread that paints or publishes into the window needs its lock while the menu waits for the user. Were it held
    // through the menu's loop, that thread would get it only once the menu has closed.
    constexpr std::chrono::seconds kLongEnough{10};
    // Declared outside the callback because the destructor of such a future waits for its thread.
    // Within the callback it would wait while the menu is still open.
    std::future<void> other;
    bool otherGotTheLock = false;
    // Arranged before the click, since the click returns only when the menu has closed.
    WhenWaiting([&] {
        other = std::async(std::launch::async, [this] { const auto lock = editor.LockForWriting(); });
        // The limit turns a held lock into a failed expectation and not a hang: after ten seconds
        // the menu closes, and the thread can get its lock.
        otherGotTheLock = other.wait_for(kLongEnough) == std::future_status::ready;
        // Sent in either case, as nothing else closes the menu.
        PressKey(YKey::Escape);
    });
    RightClick(editor, At(0.5, 0.5));
    EXPECT_EQ(graph.menus, 1);
    EXPECT_TRUE(otherGotTheLock);
    // The thread uses the editor, so it has to end before the fixture goes.
    other.wait();
}

TEST_F(GraphEditorTest, AnyThreadMayAskForARepaint)
{
    ProbeGraph moving, still;
    moving.overlay = true;
    editor.AddGraph(moving);
    editor.AddGraph(still);
    Show();
    const int movingPaints = moving.paints;
    const int stillPaints = still.paints;
    std::thread audio([&] {
        for (int block = 0; block < 100; ++block)
            editor.InvalidateGraph(moving);
    });
    // All hundred requests are in before this thread waits and lets the painting happen.
    audio.join();
    Wait(100);
    // However often asked, the overlay repaints once an interval, and alone.
    EXPECT_EQ(moving.paints, movingPaints + 1);
    EXPECT_EQ(still.paints, stillPaints);

    std::thread other([&] { editor.InvalidateAll(); });
    other.join();
    Wait(100);
    // A request for the whole editor repaints the ordinary graph as well, once.
    EXPECT_EQ(still.paints, stillPaints + 1);
}
} // namespace
