/*
 * Lays out and paints short pieces of markup and compares sizes, pen positions, rectangles and
 * colours with values worked out by hand. Expected text sizes come from the drawer's own font.
 * Paint empties the records and draws once, so the tests read the calls of that one pass by index,
 * in drawing order. The last test draws real pixels into a picture instead.
 */
#include "gui/richtext/YSTML.h"
#include "gui/richtext/items/Colors.h"
#include "support/gui/graphics/Pictures.h"
#include "support/gui/richtext/SampleDrawer.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
// The overrides record without calling SampleDrawer's, so these calls leave no pixels. Entry n of
// a rectangle list and of its colour list belong to the same call, but gradient n has two colours,
// at 2n and 2n + 1.
class RecordingDrawer : public SampleDrawer
{
public:
    void AlphaMask(const YRect& rect, const YAlphaMask&, YPoint, YColor color, YColorOp) override
    {
        glyphs.push_back(rect);
        glyphColors.push_back(color);
    }

    void FillRectangle(const YRect& rect, YColor color, YColorOp) override
    {
        fills.push_back(rect);
        fillColors.push_back(color);
    }

    void FillRectangleGradient(const YRect& rect, YColor from, YColor to, YGradientDirection, YColorOp) override
    {
        gradients.push_back(rect);
        gradientColors.insert(gradientColors.end(), {from, to});
    }

    std::vector<YRect> glyphs;
    std::vector<YColor> glyphColors;
    std::vector<YRect> fills;
    std::vector<YColor> fillColors;
    std::vector<YRect> gradients;
    std::vector<YColor> gradientColors;
};

class RichTextTest : public testing::Test
{
protected:
    int Width(const char* text) const { return drawer.GetStdFont().GetTextWidth(text); }
    YSize Measure(const char* markup, int width) const { return YSTML(markup).Measure(drawer, width); }

    void Paint(const char* markup, YSize size)
    {
        drawer.glyphs = drawer.fills = drawer.gradients = {};
        drawer.glyphColors = drawer.fillColors = drawer.gradientColors = {};
        YSTML(markup).Paint(drawer, YRect::FromSize(size));
    }

    /// Where the pen was for a glyph that is an x.
    YPoint PenOf(std::size_t glyph) const
    {
        // The recorded mask starts at the glyph's ink, so taking off the offset of x gives the
        // pen. Blanks leave no entry: in "x x" glyph 1 is the second x.
        return drawer.glyphs.at(glyph).GetTopLeft() - drawer.GetStdFont().GetGlyph(u'x').offset;
    }

    RecordingDrawer drawer;
    // Initialised from drawer, so it has to stay declared after it.
    const int line = drawer.GetStdFont().GetLineHeight();
};

TEST_F(RichTextTest, BreaksLines)
{
    EXPECT_EQ(Measure("xxx xxx", Width("xxx x")), (YSize{Width("xxx"), 2 * line}));
    EXPECT_EQ(Measure("xxxxx", Width("xx")), (YSize{Width("xx"), 3 * line}));
    // Where not even one letter fits, the result is a single line of width 0.
    EXPECT_EQ(Measure("xxx xxx", 1), (YSize{0, line}));
    EXPECT_EQ(Measure("x&#10;&#10;xx", 100), (YSize{Width("xx"), 3 * line}));
    EXPECT_EQ(Measure("x\nxx", 100), (YSize{Width("xx"), 2 * line}));
    EXPECT_EQ(Measure("x  x", 100), (YSize{Width("x  x"), line}));
    EXPECT_EQ(Measure("<p singleline=1>xx xx&#10;xxxxxxxxx", 1), (YSize{Width("xx xx"), line}));
    EXPECT_EQ(Measure("x<img bitmap=yes><img number=5>", 100), (YSize{Width("x") + 30, 24}));
    // The picture is 30 wide and does not fit beside the x within 31, so it moves whole to a
    // second line, 24 high.
    EXPECT_EQ(Measure("x<img bitmap=yes>", 31), (YSize{30, line + 24}));
}

TEST_F(RichTextTest, FindsTheNarrowestWidthForAHeight)
{
    const YSTML document("xx xxxx xx xx");
    EXPECT_EQ(document.GetMinimalWidth(drawer), Width("xxxx"));
    EXPECT_EQ(document.GetWidthForHeight(drawer, line), Width("xx xxxx xx xx"));
    // A break after the first word would leave the wider "xxxx xx xx" below, so "xx xxxx" over "xx
    // xx" needs the least width.
    EXPECT_EQ(document.GetWidthForHeight(drawer, 2 * line), Width("xx xxxx"));
    EXPECT_TRUE(document.IsMultiLine());
    EXPECT_FALSE(YSTML("<li><p singleline=1>x</li>").IsMultiLine());

    // Percentages of an unlimited width must not overflow.
    EXPECT_EQ(YSTML("<tr><td width=50% padding=0>xx xx</td></tr>").GetWidthForHeight(drawer, line), 2 * Width("xx xx"));
}

TEST_F(RichTextTest, AlignsAndJustifies)
{
    Paint("<center>x<right>x<left>x", {100, 100});
    // The odd pixel goes to the left: a letter 7 wide would start at (100 - 7 + 1) / 2 = 47, with
    // 46 pixels on its right.
    EXPECT_EQ(PenOf(0), (YPoint{(100 - Width("x") + 1) / 2, 0}));
    EXPECT_EQ(PenOf(1), (YPoint{100 - Width("x"), line}));
    EXPECT_EQ(PenOf(2), (YPoint{0, 2 * line}));

    // Five characters get 2 each, and the two spaces 1 and 2 of the remaining 3.
    Paint("x x x xxxxx x", {Width("x x x") + 13, 100});
    EXPECT_EQ(PenOf(1).x, Width("x ") + 2 * 2 + 1);
    EXPECT_EQ(PenOf(2).x, Width("x x ") + 4 * 2 + 3);

    // A line broken at a control character takes one blank off the count, so the space gets no share: the four
    // characters taken give a step of 13 / 3 = 4, and the 1 left over stays unspread.
    Paint("x x\x01xxxxx", {Width("x x") + 13, 100});
    EXPECT_EQ(PenOf(1).x, Width("x ") + 2 * 4);
}

TEST_F(RichTextTest, SizesCells)
{
    // Each inverted cell paints two gradients, so every second one stands for a cell.
    const auto widthsOf = [&](const char* markup, int width) {
        Paint(markup, {width, 100});
        std::vector<int> widths;
        for (std::size_t i = 0; i < drawer.gradients.size(); i += 2)
            widths.push_back(drawer.gradients[i].GetWidth());
        return widths;
    };
    // 200 / 3 is 66, and the last cell takes what the rounding leaves: 200 - 2 * 66 = 68.
    EXPECT_THAT(widthsOf("<tr><td invert=1><td invert=1><td invert=1>", 200), ElementsAre(66, 66, 68));
    // Padding at both ends and two gaps, 5 each, take 20 of the 220. Half of the remaining 200
    // goes to the first cell, and the other two share the rest.
    EXPECT_THAT(widthsOf("<tr cellspaces=5 padding=5><td invert=1 width=50%><td invert=1><td invert=1>", 220),
                ElementsAre(100, 50, 50));

    drawer.scale = 2;
    // At scale 2 the width of 10 becomes 20, and padding adds 4. The icon's cell is 10 wide plus 3
    // * 2 on each side, 22. The last cell gets 100 - 24 - 19 - 22 = 35.
    EXPECT_THAT(widthsOf("<tr><td invert=1 width=10><td invert=1 width=MaxStdIconSizeX padding=0>"
                         "<td invert=1 autosize=1 padding=3><img icon=eye><td invert=1>",
                         100),
                ElementsAre(20 + 4, 19, 10 + 4 * 3, 35));
    EXPECT_EQ(Measure("<tr height=9><td width=5>", 100), (YSize{14, 18}));

    // Lengths lie within 0..32767, however the markup gives them.
    for (const char* hostile : {"<tr padding=-30000 cellspaces=-30000><td padding=-30000 border=-2>x",
                                "<tr padding=98304 cellspaces=65535><td padding=65534 border=65535>x"})
    {
        const YSize size = Measure(hostile, 100);
        EXPECT_GE(size.width, 0) << hostile;
        EXPECT_GE(size.height, 0) << hostile;
    }
    EXPECT_EQ(Measure("<tr padding=-5><td padding=-5 border=-1>x", 100), Measure("<tr padding=0><td padding=0>x", 100));
    EXPECT_EQ(Measure("<li>xx</li>", 100), (YSize{10 + 8 + Width("xx") + 4, line + 4}));
}

TEST_F(RichTextTest, PlacesCellContentInATallRow)
{
    Paint("<tr height=100%><td>x<td valign=center>x<td valign=bottom>x", {90, 41});
    EXPECT_EQ(PenOf(0).y, 2);
    // The row covers pixels 0 to 40, so its middle is 20. With 2 pixels of room at the bottom, the
    // lowest text starts at 41 - 2 - line.
    EXPECT_EQ(PenOf(1).y, 20 - (line - 1) / 2);
    EXPECT_EQ(PenOf(2).y, 39 - line);
}

TEST_F(RichTextTest, PaintsObjects)
{
    // The line of a rule has as much room above it as below it.
    Paint("<hline size=2><hline alpha=0><rectangle width=10 height=4 align=center><rectangle width=25% align=right>",
          {100, 100});
    // The first rule takes 6 + 2 + 6 pixels of height. The second is not painted, its alpha being
    // 0, but still takes 6 + 1 + 6, so the first rectangle starts at 14 + 13 = 27.
    EXPECT_THAT(drawer.fills, ElementsAre(YRect{6, 6, 93, 7}, YRect{44, 27, 53, 30}, YRect{75, 31, 99, 31}));

    Paint("<indicator width=100% height=10 min=-1 max=1 value=7>", {101, 100});
    // The value of 7 is held to the maximum of 1. Zero lies in the middle, at 50, so the bar runs
    // from there to 100 in two halves, and the mark at zero covers 49 to 51.
    EXPECT_THAT(drawer.gradients, ElementsAre(YRect{50, 1, 100, 4}, YRect{50, 5, 100, 8}));
    EXPECT_THAT(drawer.fills, ElementsAre(YRect{49, 2, 51, 7}));

    Paint("<indicator width=100% height=10 min=1 max=1>", {101, 100});
    EXPECT_TRUE(drawer.gradients.empty() && drawer.fills.empty());
}

TEST_F(RichTextTest, InvertsAndShades)
{
    const YColor text = drawer.GetStdColor(YStdColor::Text);
    const YColor negative = YColor::FromRGB(25, 25, 25);

    Paint("<tr><td invert=1>x<ci>x</ci><p invert=1>x<p fill=102030>x", {100, 100});
    // Inversions nest: the second and third x are inverted twice and so return to the plain text
    // colour.
    EXPECT_THAT(drawer.glyphColors, ElementsAre(negative, text, text, text));
    // The cell, the inverted paragraph and the filled one paint two gradients each, so their first
    // colours stand at 0, 4 and 8.
    EXPECT_EQ(drawer.gradientColors.at(4), negative);
    EXPECT_EQ(drawer.gradientColors.at(8), InvertColorValue(YColor::FromRGB(0x10, 0x20, 0x30)));

    Paint("<p invert=1><ci>x", {100, 100});
    EXPECT_THAT(drawer.glyphColors, ElementsAre(text));
    EXPECT_THAT(drawer.fillColors, ElementsAre(negative));

    Paint("<p fillalpha=50><ci>x</ci><alpha value=127>x<p fill=FFFFFF00>", {100, 100});
    const YColor shade = YColor::FromRGB(214, 214, 214, 0x50);
    // fillalpha is hexadecimal, while the alpha tag's value is decimal. The two gradients mirror
    // each other, and the last paragraph adds none because its fill has an alpha of 00.
    EXPECT_THAT(drawer.gradientColors, ElementsAre(text.WithAlpha(0x50), shade, shade, text.WithAlpha(0x50)));
    EXPECT_THAT(drawer.fills, ElementsAre(YRect{0, 0, Width("x") - 1, line - 1}));
    EXPECT_THAT(drawer.glyphColors, ElementsAre(negative, text.WithAlpha(127)));
}

/// Saves build/pictures/rich-text.png, for the faults that only an eye finds.
TEST(ContactSheetTest, ShowsEveryElement)
{
    SampleDrawer drawer({460, 430});
    YSTML(
        "<tagset name=\"key\"><b><cred></tagset><center><l3>Rich text</l3> <s>in every form</s></center><hline> "
        "<justify>The <key>gain</key> of a band is set in <i>decibels</i>, from <cblue>-24</cblue> to "
        "<cgreen>+24</cgreen>. Press <ci> Ctrl </ci> and click <img icon=pencil> to type a value; "
        "<alpha value=110>faded words</alpha> and <l1>larger ones</l1> share the baseline of a justified line. "
        "<li size=1>A list item</li><li>Another, long enough to wrap around the end of its line, so that its bullet "
        "stands in the middle of it.<li size=3>Nested</li></li> "
        "<right invert=1>Inverted, <cred>red</cred> and <ci>twice inverted</ci></right><left fill=305080>On a fill<p/> "
        "<tr border=2 borderalpha=80 padding=3 cellspaces=4><td autosize=1 valign=center fillalpha=30><img bitmap=yes> "
        "</td><td border=1><b>Title</b><p>A description in a cell that shares the spare width.</td> "
        "<td width=25% valign=bottom invert=1>Bottom</td></tr><hline size=3 color=highlight width=50% align=center> "
        "<rectangle width=40% height=16 color=40A060 bordercolor=FFFFFF align=right><p/> "
        "<indicator width=100% height=20 value=-0.6 min=-1 color=FFA028 bordercolor=C0C0C0>")
        .Paint(drawer, drawer.GetRect().Inset(10, 10));
    // Nothing checks the pixels; the test fails only if drawing or saving does.
    EXPECT_NO_THROW(SavePicture(drawer.picture, "rich-text"));
}
} // namespace
