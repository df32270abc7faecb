/*
 * Checks two panels that divide their space: a tab set that shows one of several pages, and a
 * splitter whose bars can be dragged. Both fixtures fix the style's metrics before they build the
 * control, so that the expected edges can be worked out by hand. The tests then click, drag, press
 * keys or load a saved state, and read the resulting rectangles, the selected index and the change
 * count. Rectangles include their right and bottom pixels, so a width is right - left + 1.
 */
#include "gui/controls/panels/YSplitter.h"
#include "gui/controls/panels/YTabSet.h"
#include "support/gui/controls/ControlTest.h"

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;

class TabSetTest : public ControlTest
{
protected:
    // Set before any tab set is made, because the edges in the tests are computed from them: a tab
    // is its text width plus 4 and 4, and neighbours share 2 pixels.
    TabSetTest()
    {
        Style().SetMetric(YStdMetric::TabSetLeftSize, 4);
        Style().SetMetric(YStdMetric::TabSetRightSize, 4);
        Style().SetMetric(YStdMetric::TabSetOverlapSize, 2);
    }

    YTabSet& Open(int stripWidth, bool fitsAll, std::initializer_list<int> widths)
    {
        // The strip itself gets exactly stripWidth pixels: the borders are added on both sides,
        // and the 1 is taken off because the right edge is inclusive.
        auto& tabs = Watch(Place<YTabSet>({0, 0, stripWidth + 2 * FixedStyle::kBorder - 1, 23}, "tabs", fitsAll));
        for (const int width : widths)
        {
            // Each call appends its pages, so an index into pages equals a tab index just while a
            // test opens one tab set.
            pages.push_back(&Place<YControl>({0, 30, 99, 99}));
            tabs.AddTab(YString::FromInt(width), pages.back(), width);
        }
        Show();
        return tabs;
    }

    /// The left and right edges of all tabs, from the start of the strip.
    static std::vector<int> EdgesOf(const YTabSet& tabs)
    {
        std::vector<int> edges;
        for (int index = 0; index < tabs.GetTabCount(); ++index)
        {
            const YRect rect = tabs.GetTabRect(index).Translated({-tabs.contentRect.left, 0});
            edges.insert(edges.end(), {rect.left, rect.right});
        }
        return edges;
    }

    std::vector<YControl*> pages;
};

TEST_F(TabSetTest, LaysTabsOutInThreeWays)
{
    // Natural widths: 50 + 4 + 4 = 58 covers 0..57. The next tab starts 2 pixels back at 56 and is
    // 60 + 8 = 68 wide, which ends at 123.
    EXPECT_THAT(EdgesOf(Open(300, false, {50, 60})), ElementsAre(0, 57, 56, 123));
    // Fitted with equal widths, the tabs ignore their texts: each is 102 wide, they start 99
    // apart, and the last ends on the strip's last pixel.
    EXPECT_THAT(EdgesOf(Open(300, true, {10, 20, 30})), ElementsAre(0, 101, 99, 200, 198, 299));
    YTabSet& proportional = Open(200, true, {50, 30});
    proportional.equalWidths = false;
    // Without equal widths the longer text gets more of the strip, 112 pixels against 92.
    EXPECT_THAT(EdgesOf(proportional), ElementsAre(0, 111, 109, 200));
}

TEST_F(TabSetTest, ClicksAndArrowsSwitchThePages)
{
    int mode = 7;
    YTabSet& tabs = Open(300, true, {10, 20, 30});
    tabs.SetValue(&mode);
    // Binding a variable corrects it at once: 7 is past the end and becomes the last index, 2.
    EXPECT_EQ(mode, 2);

    Click(tabs, tabs.GetTabRect(1).GetTopLeft());
    EXPECT_EQ(mode, 0) << "The overlap belongs to the earlier tab.";
    // On the first tab Left is handled but does not wrap round. If it did, the next Right would
    // lead to 0 and not to 1.
    EXPECT_TRUE(PressKey(YKey::Left));
    PressKey(YKey::Right);
    EXPECT_EQ(mode, 1);
    // The click took the value from 2 to 0 and Right from 0 to 1; neither the binding nor the idle
    // Left counts.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(!pages[0]->visible && pages[1]->visible && !pages[2]->visible);

    int shortcuts = 0;
    // All three pages listen for F2, yet one answer is expected: hidden pages must not react to
    // shortcuts.
    for (YControl* page : pages)
        page->onKeyboardShortcut.Connect(&window, [&shortcuts] { ++shortcuts; }, {.key = YKey::F2});
    EXPECT_TRUE(PressKey(YKey::F2));
    EXPECT_EQ(shortcuts, 1);

    RightClick(tabs);
    // When all tabs fit there is nothing to choose from a list, so no menu opens.
    EXPECT_EQ(menu, nullptr);
    // The owner of the bound variable may write an index that no tab has. Layout and painting have
    // to get through that before the tab set goes.
    mode = 99;
    window.UpdateLayout();
    screen.Settle();
    window.DeleteChildren();
}

TEST_F(TabSetTest, ACheckMarkTogglesWithoutSelecting)
{
    bool isOn = false;
    int checked = -1;
    YTabSet& tabs = Open(300, true, {10, 20});
    tabs.GetTab(1).check = &isOn;
    tabs.onTabCheck.Connect(&window, [&checked](const YOnItemParams<int>& params) { checked = params.item; });
    // The check mark was attached after the tabs were first shown, so the tab set is redrawn
    // before checkRect is used as a click target.
    tabs.Redraw();
    Click(tabs, tabs.GetTab(1).checkRect.GetTopLeft());
    EXPECT_TRUE(isOn);
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(tabs.GetValue(), 0);
}

TEST_F(TabSetTest, ScrollsByButtonsAndToTheChoiceOfTheMenu)
{
    // Five tabs of 68 pixels with overlaps of 2 need 332, so a strip of 250 has to scroll. At the
    // start there is nothing to go back to, and "Down" is off.
    YTabSet& tabs = Open(250, false, {60, 60, 60, 60, 60});
    EXPECT_FALSE(Find(tabs, "Down").enabled);
    const int cutTab = tabs.HitTestTab(tabs.contentRect.GetBottomRight());
    Click(Find(tabs, "Up"));
    // One click reveals the tab after the cut one completely, with its right edge on the strip's
    // edge, instead of moving by a fixed number of pixels.
    EXPECT_EQ(tabs.GetTabRect(cutTab + 1).right, tabs.contentRect.right);

    RightClick(tabs);
    Pick(4);
    // Choosing the last tab scrolls it fully into view, which is also the end of the way, so "Up"
    // goes off.
    EXPECT_EQ(tabs.GetTabRect(4).right, tabs.contentRect.right);
    EXPECT_FALSE(Find(tabs, "Up").enabled);
    RightClick(tabs);
    Pick(4);
    EXPECT_EQ(changes, 2);

    const int firstShown = tabs.HitTestTab(tabs.contentRect.GetTopLeft());
    Click(Find(tabs, "Down"));
    // Going back aligns at the other side: the tab before the first shown one now starts at the
    // left edge.
    EXPECT_EQ(tabs.GetTabRect(firstShown - 1).left, tabs.contentRect.left);
}

TEST_F(TabSetTest, LoadsTabsAndItsState)
{
    auto& tabs = Watch(Load<YTabSet>(
        R"(<tabset fitallbuttons="1"><items><item text="a" size="33"/><x/><ITEM text="b"/><item/></items></tabset>)"));
    // The unknown element is skipped, the tag's case does not matter, and an item without
    // attributes still makes a tab.
    ASSERT_EQ(tabs.GetTabCount(), 3);
    EXPECT_EQ(tabs.GetTab(0).width, 33);
    // A saved index outside the tabs is brought to the nearest one: 99 to 2 and -5 to 0. Restoring
    // is not reported as a change, not even later when the screen has settled.
    for (const auto& [saved, selected] : {std::pair{"99", 2}, {"-5", 0}, {"1", 1}})
    {
        tabs.LoadState(ParseXml(std::string(R"(<tabs selected=")") + saved + R"("/>)"));
        YXMLItem state;
        EXPECT_TRUE(tabs.SaveState(state));
        EXPECT_EQ(state.GetAttributeInt("selected", -1), selected);
    }
    screen.Settle();
    EXPECT_EQ(changes, 0);
}

class SplitterTest : public ControlTest
{
protected:
    /// 301 x 101, with bars of 5 and two rows of two cells.
    YSplitter& Open(const std::string& firstCell = "")
    {
        Style().SetMetric(YStdMetric::VSplitterSize, 5);
        Style().SetMetric(YStdMetric::HSplitterSize, 5);
        // The text of firstCell goes straight into the first container's tag, so it has to consist
        // of complete attributes.
        auto& splitter =
            Load<YSplitter>(R"(<splitter sizex="301" sizey="101" columns="2" rows="2"><container id="a" )" + firstCell +
                            R"(/><container/><container/><container id="d"/></splitter>)");
        Show();
        return splitter;
    }

    YRect RectOf(const YString& cell) { return Find(window, cell).GetRectInParent(); }
};

TEST_F(SplitterTest, DraggingMovesBarsDownToTheMinima)
{
    YSplitter& splitter = Open(R"(minclientsizex="30")");
    // One bar of 5 leaves 296 by 96 for two columns and two rows, so a cell is 148 by 48. The bars
    // take 148..152 across and 48..52 down.
    EXPECT_EQ(RectOf("a"), (YRect{0, 0, 147, 47}));
    EXPECT_EQ(RectOf("d"), (YRect{153, 53, 300, 100}));
    const std::pair<YPoint, YStdCursor> cursors[] = {
        {{150, 10}, YStdCursor::ArrowLR}, {{10, 50}, YStdCursor::ArrowUD}, {{150, 50}, YStdCursor::Size}};
    for (const auto& [point, cursor] : cursors)
    {
        MoveTo(splitter, point);
        EXPECT_EQ(ShownCursor(), cursor);
    }

    // Where the bars cross, both move together: cell d starts 20 further right and 10 higher.
    Drag(splitter, {150, 50}, {20, -10});
    EXPECT_EQ(RectOf("d"), (YRect{173, 43, 300, 100}));
    Drag(splitter, {170, 10}, {-170, 30});
    // Away from the crossing just one bar follows, and the 30 pixels down are ignored. The bar
    // stops at the cell's minimum: 30 is the last pixel, so the smallest width is 31.
    EXPECT_EQ(RectOf("a"), (YRect{0, 0, 30, 37}));

    Press(splitter, YPoint{33, 10});
    // Leaving for the host ends the drag, so the move after it must not shift the bar although no
    // release was seen.
    screen.SwitchToHost();
    MoveBy({50, 0});
    EXPECT_EQ(RectOf("a").right, 30);
}

TEST_F(SplitterTest, SavedSizesAreWeights)
{
    YSplitter& splitter = Open(R"(minclientsizex="59")");
    // Saved sizes are shares of the present room, not pixels: 50 of 200 parts of 296 is 74. A
    // share of zero or a huge negative one falls back to the cell's minimum of 60.
    const std::pair<const char*, int> widths[] = {
        {R"(columns0="50" columns1="150")", 74}, {R"(columns0="0" columns1="150")", 60}, {R"(columns0="-1e300")", 60}};
    for (const auto& [saved, width] : widths)
    {
        splitter.LoadState(ParseXml(std::string("<splitter ") + saved + "/>"));
        splitter.UpdateLayout();
        EXPECT_EQ(RectOf("a").GetWidth(), width) << saved;
    }
    YXMLItem state;
    EXPECT_TRUE(splitter.SaveState(state));
    EXPECT_EQ(state.GetAttribute("row1"), "48");

    splitter.CalculateMinimalSize();
    // The first column's minimum, the bar and one pixel for the column that sets no minimum.
    EXPECT_EQ(splitter.minimalSize.width, 60 + 5 + 1);
    // Two columns have the indices 0 and 1, so column 2 is refused with an exception.
    EXPECT_THROW(splitter.SetCell({2, 0}, nullptr), YException);
}

TEST_F(TabSetTest, HelpNamesEachInputAndSoDoesTheSplitters)
{
    // Joins the control's name, the number of inputs and the first input's text, so that one
    // comparison covers all three.
    const auto firstInputOf = [](const YControl& control) {
        YXMLItem help;
        control.GetHelp(help);
        return help.GetAttribute("controlname") + " " + YString::FromInt(help.GetSubItemCount()) + " " +
               help.GetSubItem(0).GetText();
    };
    YTabSet& tabs = Open(100, false, {});
    EXPECT_EQ(firstInputOf(tabs), "Tab-set 4 <control>Left mouse button</control> selects a tab.");
    EXPECT_TRUE(Find(tabs, "Up").useParentHelp);
    EXPECT_EQ(firstInputOf(window.AddChild<YSplitter>("splitter")),
              "Splitter 2 <control>Drag a separator</control> to resize a row or column.");
}

} // namespace
