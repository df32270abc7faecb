/*
 * Checks how the layouts divide an area among controls, and how much room they report to need. A
 * test adds controls of known sizes, calls Place with an area and compares the controls'
 * rectangles and the rest that Place returns. Measure runs the separate calculation of the minimal
 * size and packs its result into an array for comparison. Rectangles include their right and
 * bottom edges, so {0, 0, 99, 99} is 100 pixels wide.
 */
#include "ProbeControl.h"
#include "data/xml/YXMLItem.h"
#include "gui/window/control/YSpacer.h"
#include "gui/window/layouts/YLayoutCorner.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "gui/window/layouts/YLayoutOccupyBorder.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/layouts/YLayoutSwitch.h"

namespace
{
/// Keeps an area of 1200 pixels, like flowing text.
class FlowingControl : public YControl
{
public:
    explicit FlowingControl(YControl* parent) : YControl(parent)
    {
        controlType = YControlType::Static;
        plastic = true;
    }

    // The length is raised to at least 1, so an empty area does not divide by zero. A width of 60
    // gives a height of 20.
    int ComputePlasticSize(YDirection, int length) const override { return 1200 / std::max(length, 1); }
};

/// The style's spacing is 4.
class LayoutsTest : public WindowTest
{
protected:
    // Makes a child of the window and puts it into the layout. With the default ratio of 0 it does
    // not ask for spare room.
    YControl& Add(YLayout& layout, YSize size, YPoint ratio = {0, 0})
    {
        YControl& child = Make(size, ratio);
        layout.AddLoaded(child);
        return child;
    }

    // Leaves the child outside any layout, for tests that place it in a span or a corner
    // themselves.
    YControl& Make(YSize size, YPoint ratio = {0, 0})
    {
        YControl& child = window.AddChild<YControl>();
        child.size = child.minimalSize = size;
        child.layoutRatio = ratio;
        return child;
    }

    FlowingControl& AddFlowing(YLayout& layout, YPoint ratio)
    {
        FlowingControl& child = window.AddChild<FlowingControl>();
        child.layoutRatio = ratio;
        layout.AddLoaded(child);
        return child;
    }

    static YRect RectOf(const YControl& child) { return YRect::FromSize(child.position, child.size); }

    /// Used width and height, free width and height, then the trails from the left clockwise.
    using Extent = std::array<int, 8>;
    static Extent Measure(YLayout& layout, YSize free = {})
    {
        YLayoutExtent e{.used = {}, .free = free};
        layout.MeasureMinimal(e);
        return {e.used.width, e.used.height, e.free.width, e.free.height,
                e.trailLeft,  e.trailTop,    e.trailRight, e.trailBottom};
    }
};

TEST_F(LayoutsTest, SidesDockAStripAndHandTheRestOn)
{
    auto& left = window.AddLayout<YLayoutLeft>();
    YControl& narrow = Add(left, {30, 10});
    Add(left, {90, 90}).visible = false;
    YControl& wide = Add(left, {50, 20});
    // Adds 3 to the gap after this control: it ends at 19, and 4 + 3 pixels later the next one
    // starts at 27. The hidden control between them takes neither room nor spacing.
    narrow.layoutData = 3;
    EXPECT_EQ(left.Place({10, 10, 209, 109}), (YRect{64, 10, 209, 109}));
    EXPECT_EQ(RectOf(narrow), (YRect{10, 10, 39, 19}));
    EXPECT_EQ(RectOf(wide), (YRect{10, 27, 59, 46}));
    EXPECT_EQ(Measure(left), (Extent{54, 0, 0, 37, 4, 0, 0, 0}));

    auto& bottom = window.AddLayout<YLayoutBottom>();
    Add(bottom, {30, 10});
    YControl& filler = Add(bottom, {5, 20}, {100, 0});
    EXPECT_EQ(bottom.Place({0, 0, 99, 99}), (YRect{0, 0, 99, 75}));
    EXPECT_EQ(RectOf(filler), (YRect{34, 80, 99, 99}));
    // The strip needs 20 + 4 = 24 rows. As 23 are free already, just 1 row of the spacing is left
    // as the trail.
    EXPECT_EQ(Measure(bottom, {0, 23}), (Extent{0, 24, 39, 0, 0, 0, 0, 1}));

    EXPECT_EQ(window.AddLayout<YLayoutTop>().Place({1, 2, 3, 4}), (YRect{1, 2, 3, 4}));
}

TEST_F(LayoutsTest, RatiosShareTheSpareLength)
{
    auto& column = window.AddLayout<YLayoutVertical>();
    // The value is added to the style's spacing of 4, so -4 leaves no gap.
    column.space = -4;
    YControl& one = Add(column, {10, 20}, {0, 1});
    YControl& two = Add(column, {10, 10}, {0, 2});
    EXPECT_EQ(column.Place({0, 0, 9, 100}), YRect{});
    // The ratios divide the whole 101 rows: a third is 33, and the last control gets the other 68.
    EXPECT_EQ(one.size.height, 33);
    EXPECT_EQ(RectOf(two), (YRect{0, 33, 9, 100}));
    // For the first control to have its 20 rows as a third, the column needs 60.
    EXPECT_EQ(Measure(column), (Extent{10, 0, 0, 60, 0, 0, 0, 0}));

    one.collapsed = true;
    one.collapsedSize = {0, 7};
    column.Place({0, 0, 9, 100});
    // A collapsed control keeps its 7 rows and no longer shares by ratio.
    EXPECT_EQ(RectOf(two), (YRect{0, 7, 9, 100}));
}

TEST_F(LayoutsTest, PlasticChildrenFollowTheRoomTheyGet)
{
    auto& column = window.AddLayout<YLayoutVertical>();
    YControl& text = AddFlowing(column, {100, 0});
    YControl& rest = Add(column, {}, {100, 100});
    column.Place({0, 0, 59, 99});
    // The text is 60 wide and so 1200 / 60 = 20 high. The next control starts after the spacing,
    // at 24.
    EXPECT_EQ(RectOf(text), (YRect{0, 0, 59, 19}));
    EXPECT_EQ(RectOf(rest), (YRect{0, 24, 59, 99}));

    auto& top = window.AddLayout<YLayoutTop>();
    AddFlowing(top, {100, 0});
    EXPECT_EQ(top.Place({0, 0, 39, 99}).top, 30 + 4);
    window.minimalClientSize = {120, 0};
    // With no area given, measuring takes the width from the window's minimal client size: 1200 /
    // 120 = 10.
    EXPECT_EQ(Measure(top)[1], 10 + 4);

    auto& grid = window.AddLayout<YLayoutGrid>();
    Add(grid, {10, 10}, {100, 0});
    YControl& cell = AddFlowing(grid, {100, 0});
    grid.Place({0, 0, 99, 99});
    EXPECT_EQ(RectOf(cell), (YRect{0, 14, 99, 25}));
}

TEST_F(LayoutsTest, GridSizesColumnsForTheirControlsAndSpans)
{
    auto& grid = window.AddLayout<YLayoutGrid>(3);
    grid.space = -4;
    Add(grid, {30, 10});
    YControl& second = Add(grid, {40, 12});
    YControl& stretching = Add(grid, {8, 10}, {100, 0});
    YControl& spanning = Make({101, 20});
    grid.AddSpanning(spanning, 2);

    EXPECT_EQ(Measure(grid), (Extent{0, 32, 109, 0, 0, 0, 0, 0}));
    EXPECT_EQ(grid.Place({0, 0, 199, 99}), (YRect{0, 32, 199, 99}));
    // The span needs 101 where its two columns have 30 + 40 = 70. The missing 31 are split into 16
    // and 15, with the odd pixel going to the first column.
    EXPECT_EQ(second.position.x, 30 + 16);
    // The row is 12 high, so a control of 10 is centered with 1 pixel above it.
    EXPECT_EQ(RectOf(stretching), (YRect{101, 1, 199, 10}));
    EXPECT_EQ(RectOf(spanning), (YRect{0, 12, 100, 31}));
}

TEST_F(LayoutsTest, GridStretchesAnEmptyColumnOnlyAfterAFilledOne)
{
    auto& grid = window.AddLayout<YLayoutGrid>(3);
    grid.SkipCell();
    Add(grid, {20, 10});
    grid.SkipCells(2);
    YControl& spanning = Make({10, 10}, {100, 0});
    grid.AddSpanning(spanning, 2);
    grid.Place({0, 0, 99, 99});
    // The empty column in front stays at zero width and adds just its spacing of 4. The empty one
    // behind takes the spare width, so the span reaches the right edge.
    EXPECT_EQ(RectOf(spanning), (YRect{4, 14, 99, 23}));
}

TEST_F(LayoutsTest, GridColumnsThatNoControlReachesTakeNoSpacing)
{
    // A row of a label and a field in a grid made for four such pairs: the field reaches the right edge.
    auto& grid = window.AddLayout<YLayoutGrid>(8);
    Add(grid, {30, 10});
    YControl& field = Add(grid, {50, 10}, {100, 0});
    grid.Place({0, 0, 199, 99});
    // If the six unused columns took their spacing, the field would end 24 pixels earlier.
    EXPECT_EQ(RectOf(field), (YRect{34, 0, 199, 9}));
    EXPECT_EQ(Measure(grid), (Extent{0, 14, 84, 0, 0, 4, 0, 0}));
}

TEST_F(LayoutsTest, GridRowSpansJoinTheRowsThatTheOthersSize)
{
    auto& grid = window.AddLayout<YLayoutGrid>(2);
    YControl& tall = Add(grid, {10, 90}, {0, 100});
    YXMLItem element("control");
    element.SetAttribute("vspan", "2");
    grid.LoadChildAttributes(tall, element);
    YControl& upper = Add(grid, {10, 20});
    // The span of the tall control does not move the fill position, so the cell beneath it has to
    // be skipped by hand.
    grid.SkipCell();
    YControl& lower = Add(grid, {10, 30});

    EXPECT_EQ(Measure(grid)[1], 20 + 4 + 30 + 4);
    EXPECT_EQ(grid.Place({0, 0, 99, 99}).top, 58);
    // The control gets the two rows and the gap between them, 20 + 4 + 30 = 54, although its
    // minimal height is 90.
    EXPECT_EQ(RectOf(tall), (YRect{0, 0, 9, 53}));
    EXPECT_EQ(RectOf(upper), (YRect{14, 0, 23, 19}));
    EXPECT_EQ(RectOf(lower), (YRect{14, 24, 23, 53}));

    // A span is cut off at the last row, yet it still keeps the control from sizing its row, which is then left out.
    element.SetAttribute("vspan", "3");
    grid.LoadChildAttributes(lower, element);
    lower.position = {};
    EXPECT_EQ(grid.Place({0, 0, 99, 99}).top, 24);
    EXPECT_EQ(lower.position, YPoint{});
}

TEST_F(LayoutsTest, CellsKeepTheWidthOfACollapsedControl)
{
    auto& column = window.AddLayout<YLayoutVertical>();
    YControl& folded = Add(column, {30, 20});
    folded.collapsed = true;
    folded.collapsedSize = {6, 5};
    folded.placement = YAlignment::Right;
    column.Place({0, 0, 99, 99});
    // The position goes by the collapsed width of 6, while the size for unfolding stays as it was.
    EXPECT_EQ(folded.position, (YPoint{93, 0}));
    EXPECT_EQ(folded.size, (YSize{30, 20}));
}

TEST_F(LayoutsTest, LayoutsStretchWhereAChildCanUseTheRoom)
{
    const auto make = [this](YPoint ratio, YStretch stretch = YStretch::Both) -> YControl& {
        auto& child = window.AddChild<ProbeControl>();
        child.layoutRatio = ratio;
        child.stretch = stretch;
        return child;
    };
    // Adds the children and asks the layout at once. A child counts for a direction when it has a
    // ratio there and can also stretch that way.
    const auto stretchOf = [](YLayout& layout, std::initializer_list<YControl*> children) {
        for (YControl* child : children)
            layout.AddLoaded(*child);
        return layout.GetStretchDirections();
    };
    YControl& hidden = make({100, 100});
    hidden.visible = false;

    using enum YStretch;
    EXPECT_EQ(stretchOf(window.AddLayout<YLayoutLeft>(), {&make({100, 100})}), Down);
    EXPECT_EQ(stretchOf(window.AddLayout<YLayoutBottom>(), {&make({100, 100})}), Across);
    // The first child asks for height, which a strip at the top does not pass on; the second has a
    // ratio across but can only stretch down.
    EXPECT_EQ(stretchOf(window.AddLayout<YLayoutTop>(), {&make({0, 100}), &make({100, 0}, Down)}), None);
    EXPECT_EQ(stretchOf(window.AddLayout<YLayoutVertical>(), {&make({100, 100}, Across), &make({0, 100})}), Both);
    EXPECT_EQ(stretchOf(window.AddLayout<YLayoutHorizontal>(), {&make({100, 100}, None), &hidden}), None);

    auto& grid = window.AddLayout<YLayoutGrid>(2);
    EXPECT_EQ(stretchOf(grid, {&make({100, 100}), &make({0, 0})}), Across);
    // Without this flag the grid ignores ratios for the height.
    grid.verticalFill = true;
    EXPECT_EQ(grid.GetStretchDirections(), Both);

    auto& frame = window.AddLayout<YLayoutCorner>();
    frame.AddAt(make({100, 100}), YCornerTarget::TopLeft);
    EXPECT_EQ(frame.GetStretchDirections(), None);
    frame.AddAt(make({0, 100}), YCornerTarget::Right);
    EXPECT_EQ(frame.GetStretchDirections(), Down);

    // Any page may be the one shown, with whatever ratio it has.
    auto& pages = window.AddLayout<YLayoutSwitch>();
    YControl& page = make({0, 0}, Across);
    page.visible = false;
    EXPECT_EQ(stretchOf(pages, {&page}), Across);
    EXPECT_EQ(window.GetStretchDirections(), Both);
}

TEST_F(LayoutsTest, GridSharesHeightAndEvensOutRepeatedColumns)
{
    auto& grid = window.AddLayout<YLayoutGrid>(2);
    grid.verticalFill = true;
    Add(grid, {30, 20});
    grid.SkipCell();
    YControl& tall = Add(grid, {30, 0}, {0, 1});
    YControl& beside = Add(grid, {5, 5}, {1, 0});
    YControl& last = Add(grid, {30, 0}, {0, 1});
    grid.Place({0, 0, 99, 207});
    // Of the 208 rows, 20 and two gaps of 4 are taken, and the two rows with a ratio share the
    // other 180 equally.
    EXPECT_EQ(RectOf(tall), (YRect{0, 24, 29, 113}));
    EXPECT_EQ(RectOf(last), (YRect{0, 118, 29, 207}));
    EXPECT_EQ(beside.size.width, 66);

    // Columns now repeat after one, so the second is as wide as the first, 30, and its ratio no
    // longer wins it the 66 left over.
    grid.columnSpanCount = 1;
    grid.Place({0, 0, 99, 207});
    EXPECT_EQ(beside.size.width, 30);
}

TEST_F(LayoutsTest, GridsThatShareAColumnGiveItTheWidthOfTheWidest)
{
    // Two panels one below the other, each a label and a field; a third panel's grid is destroyed with it.
    const auto share = std::make_shared<YGridColumnShare>();
    auto& first = window.AddLayout<YLayoutGrid>(2);
    Add(first, {30, 10});
    YControl& field = Add(first, {20, 10}, {100, 0});
    auto& second = window.AddLayout<YLayoutGrid>(2);
    Add(second, {50, 10});
    Add(second, {20, 10}, {100, 0});
    YControl& panel = window.AddChild<YControl>();
    auto& third = panel.AddLayout<YLayoutGrid>(2);
    // Made by hand because Add creates children of the window, and this label has to go when the
    // panel is deleted.
    YControl& wideLabel = panel.AddChild<YControl>();
    wideLabel.size = wideLabel.minimalSize = {80, 10};
    wideLabel.layoutRatio = {};
    third.AddLoaded(wideLabel);
    for (YLayoutGrid* grid : {&first, &second, &third})
        grid->ShareColumn(0, share);

    first.Place({0, 0, 199, 99});
    // The first grid's own label is 30 wide, but the shared column takes the 80 of the third grid:
    // 80 + 4 = 84.
    EXPECT_EQ(RectOf(field), (YRect{84, 0, 199, 9}));
    EXPECT_EQ(Measure(first)[2], 80 + 4 + 20);

    wideLabel.visible = false; // it keeps its column while placed, and measures as nothing
    EXPECT_EQ(Measure(first)[2], 50 + 4 + 20);
    delete &panel;
    first.Place({0, 0, 199, 99});
    // With the third grid gone, the second one's 50 is the widest.
    EXPECT_EQ(RectOf(field), (YRect{54, 0, 199, 9}));

    // Leaving the share leaves the first grid alone with its own width of 30.
    second.ShareColumn(0, nullptr);
    first.Place({0, 0, 199, 99});
    EXPECT_EQ(RectOf(field), (YRect{34, 0, 199, 9}));
}

TEST_F(LayoutsTest, GridKeepsItsFillPositionValid)
{
    auto& grid = window.AddLayout<YLayoutGrid>(2);
    // Deleting a control gives its cell back, so the next one added lands in the same place.
    // Remove does the same below.
    delete &Add(grid, {});
    YControl& a = Add(grid, {});
    YControl& b = Add(grid, {});
    grid.Remove(Add(grid, {}));
    YControl& c = Add(grid, {});
    EXPECT_EQ(grid.GetCell(0, 0), &a);
    EXPECT_EQ(grid.GetCell(0, 1), &b);
    EXPECT_EQ(grid.GetCell(1, 0), &c);

    // The second column is cut off together with the control in it, and adding goes on in the next
    // row.
    grid.SetColumnCount(1);
    EXPECT_FALSE(b.laidOut);
    YControl& d = Add(grid, {});
    EXPECT_EQ(grid.GetCell(2, 0), &d);

    grid.SetRowCount(0);
    grid.AddLoaded(a);
    EXPECT_EQ(grid.GetCell(0, 0), &a);
}

TEST_F(LayoutsTest, CornerFramesTheArea)
{
    auto& frame = window.AddLayout<YLayoutCorner>();
    YControl& replaced = Make({90, 90});
    YControl& corner = Make({20, 10});
    YControl& ruler = Make({5, 3}, {100, 100});
    frame.AddAt(replaced, YCornerTarget::TopLeft);
    frame.AddAt(corner, YCornerTarget::TopLeft);
    frame.AddAt(ruler, YCornerTarget::Top);
    // A corner holds one control, so the second puts the first out of the layout.
    EXPECT_FALSE(replaced.laidOut);
    EXPECT_EQ(Measure(frame), (Extent{24, 14, 5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(frame.Place({0, 0, 99, 99}), (YRect{24, 14, 99, 99}));
    // The ruler takes its height from the corner's 10, as that is more than its own 3.
    EXPECT_EQ(RectOf(ruler), (YRect{24, 0, 99, 9}));

    delete &corner;
    delete &ruler;
    EXPECT_EQ(frame.Place({0, 0, 99, 99}), (YRect{0, 0, 99, 99}));
}

TEST_F(LayoutsTest, SwitchHasRoomForEveryPageAndShowsOne)
{
    auto& pages = window.AddLayout<YLayoutSwitch>();
    YControl& filling = Add(pages, {50, 10}, {100, 100});
    YControl& fixed = Add(pages, {20, 30});
    pages.ShowControl(&fixed);
    EXPECT_FALSE(filling.visible);
    // Measuring takes the largest width and height over the pages, hidden ones included, so
    // changing the page needs no more room.
    EXPECT_EQ(Measure(pages), (Extent{0, 0, 50, 30, 0, 0, 0, 0}));
    EXPECT_EQ(pages.Place({0, 0, 99, 99}), (YRect{23, 33, 99, 99}));
    pages.ShowControl(&filling);
    // The page shown has a ratio both ways and uses the whole area, so nothing is left for later
    // layouts.
    EXPECT_EQ(pages.Place({0, 0, 99, 99}), YRect{});
    pages.ShowControl(nullptr);
    EXPECT_EQ(pages.Place({0, 0, 99, 99}), (YRect{0, 0, 99, 99}));
}

TEST_F(LayoutsTest, BordersAndSpacersOnlyTakeRoom)
{
    auto& border = window.AddLayout<YLayoutOccupyBorder>(8, 1, 8, 2);
    // Taking 8 from the right would put that edge at 1, left of the new left edge, so it is held
    // at 8.
    EXPECT_EQ(border.Place({0, 0, 9, 9}), (YRect{8, 1, 8, 7}));
    EXPECT_EQ(Measure(border, {20, 0}), (Extent{16, 3, 4, 3, 0, 0, 0, 0}));

    auto& spacer = window.AddChild<YSpacer>("gap", YSize{7, 9});
    spacer.CalculateMinimalSize();
    EXPECT_EQ(spacer.size, (YSize{7, 9}));
}
} // namespace
