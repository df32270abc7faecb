/*
 * Checks how a content made of text, image, rich text or a custom object measures itself, trades
 * width for height, draws, and shares its data between copies. The fixture draws into a recorder
 * that keeps rectangles, texts and colors instead of pixels, so the tests compare layout numbers.
 * Rectangles include their right and bottom edges, so the usual box {0, 0, 100, 59} is 101 by 60,
 * and the margins leave {4, 5, 96, 54} of it. Expected sizes are sums of the font's own measures
 * and the fixed margins, gaps and image sizes, so they do not depend on a particular font.
 */
#include "gui/window/content/YContent.h"

#include "core/object/YException.h"
#include "data/xml/YXMLItem.h"
#include "gui/richtext/YSTML.h"
#include "support/gui/graphics/Pictures.h"
#include "support/gui/richtext/SampleDrawer.h"

#include <gmock/gmock.h>

#include <utility>

using testing::ElementsAre;

namespace
{
/// Margins are 4 and 5, gaps 2 and 3, and icons 10 x 10.
class RecordingDrawer : public SampleDrawer
{
public:
    // Keeps the rectangle that the text is laid out in, not the extent of the letters, so a test
    // that needs the letters' position has to work it out from the alignment.
    void AlignedTextOut(const YFont&, const YRect& rect, const YString& text, TextLayoutFlags, YColor color,
                        YColorOp) override
    {
        texts.push_back(text);
        rects.push_back(rect);
        lastColor = color;
        lastClip = GetClipRect();
    }

    // Samples only the top left pixel, so a test that checks a color has to set that one.
    void BitBltAligned(const YRect& rect, const YBitmap& source, const YRect&, YImageAlignment, std::uint8_t,
                       YColorOp) override
    {
        rects.push_back(rect);
        lastColor = source.GetColorAt(0, 0);
    }

    std::vector<YRect> rects;
    std::vector<YString> texts;
    YColor lastColor;
    YRect lastClip;
};

// An object that is as high as it is wide, so that reflowing gives numbers that are easy to
// follow. It draws nothing.
class Square : public YContentObject
{
public:
    std::unique_ptr<YContentObject> Clone() const override { return std::make_unique<Square>(*this); }
    void Draw(const YContent&, YDrawer&, const YRect&) const override {}
    YSize Measure(const YContent&, const YDrawer&) const override { return {side, side}; }
    bool IsReflowable(const YContent&) const override { return true; }
    int GetWidthForHeight(const YContent&, const YDrawer&, int height) const override { return height; }
    int GetHeightForWidth(const YContent&, const YDrawer&, int width, int& used) const override { return used = width; }
    int GetWidth(const YContent&, const YDrawer&) const override { return side; }
    int GetHeight(const YContent&, const YDrawer&) const override { return side; }

    int side = 6;
};

class YContentTest : public testing::Test
{
protected:
    int Width(const char* text) const { return drawer.GetStdFont().GetTextWidth(text); }

    // Clears the rectangles but not the texts, which a test that counts texts has to clear itself.
    // A text's rectangle comes before that of its image.
    std::vector<YRect> Draw(const YContent& content)
    {
        drawer.rects.clear();
        content.Draw(drawer, {0, 0, 100, 59});
        return drawer.rects;
    }

    RecordingDrawer drawer;
    // Initialized from the drawer, which therefore has to be declared before it.
    const int line = drawer.GetStdFont().GetLineHeight();
};

TEST_F(YContentTest, MeasuresItsNaturalSize)
{
    // Without any width the side margins are dropped as well, while the vertical ones still count:
    // 5 + 5 = 10.
    EXPECT_EQ(YContent().Measure(drawer), (YSize{0, 10}));
    EXPECT_EQ(YContent("").Measure(drawer), (YSize{0, line + 10}));
    // This bitmap is 30 x 24, which gives 30 + 8 by 24 + 10.
    EXPECT_EQ(YContent(YStdBitmap::Yes).Measure(drawer), (YSize{38, 34}));
    // The icon adds its 10 and the gap of 2 to the width, and the margins add 8.
    EXPECT_EQ(YContent("ab c", YStdIcon::Eye).Measure(drawer), (YSize{Width("ab c") + 12 + 8, line + 10}));
    EXPECT_EQ(YContent("ab c", YStdBitmap::Yes, YImagePosition::Right).Measure(drawer),
              (YSize{Width("ab c") + 2 + 30 + 8, std::max(line, 24) + 10}));
    // Stacked, the icon adds 10 and the gap 3 to the height, and nothing to the width while the
    // text is wider.
    EXPECT_EQ(YContent("ab c", YStdIcon::Eye, YImagePosition::Above).Measure(drawer),
              (YSize{Width("ab c") + 8, line + 13 + 10}));
    EXPECT_EQ(YContent::FromSTML("ab c<p>d").Measure(drawer), (YSize{Width("ab c") + 8, 2 * line + 10}));

    // Empty text still keeps the gap, 10 + 2 + 8 = 20, and counts as a line in the natural height.
    // The height for a given width leaves that line out: 10 + 10 = 20.
    const YContent empty("", YStdIcon::Eye);
    EXPECT_EQ(empty.Measure(drawer), (YSize{20, line + 10}));
    EXPECT_EQ(empty.GetHeightForWidth(drawer, 100), 20);
}

TEST_F(YContentTest, TradesWidthForHeight)
{
    const YContent wrapping("xx xxxx xx", YStdIcon::Eye);
    int used = 0;
    EXPECT_TRUE(wrapping.IsReflowable());
    // The narrowest width is the longest word plus 20 for the icon, gap and margins.
    EXPECT_EQ(wrapping.GetWidth(drawer), Width("xxxx") + 20);
    // This width is one letter short of the whole text, so the last word wraps. The width reported
    // as used is then that of the longer line, and asking for the width at that height leads back
    // to it.
    EXPECT_EQ(wrapping.GetHeightForWidth(drawer, Width("xx xxxx x") + 20, &used), 2 * line + 10);
    EXPECT_EQ(used, Width("xx xxxx") + 20);
    EXPECT_EQ(wrapping.GetWidthForHeight(drawer, 2 * line + 10), used);

    // Without an image the text is a label by default: it stays on one line, and spare height does
    // not make it narrower.
    const YContent label("xx xxxx xx");
    EXPECT_FALSE(label.IsReflowable());
    EXPECT_EQ(label.GetWidthForHeight(drawer, 1000), Width("xx xxxx xx") + 8);
}

TEST_F(YContentTest, DrawsTextAndImageInTheirPlaces)
{
    using enum YImagePosition;
    // The icon takes 4 to 13, the gap 14 and 15, and the text starts at 16. In the stacked cases
    // the gap is three rows, as in 15 to 17 before the text at 18.
    EXPECT_THAT(Draw({"x", YStdIcon::Eye, Left}), ElementsAre(YRect{16, 5, 96, 54}, YRect{4, 5, 13, 54}));
    EXPECT_THAT(Draw({"x", YStdIcon::Eye, Right}), ElementsAre(YRect{4, 5, 84, 54}, YRect{87, 5, 96, 54}));
    EXPECT_THAT(Draw({"x", YStdIcon::Eye, Above}), ElementsAre(YRect{4, 18, 96, 54}, YRect{4, 5, 96, 14}));
    EXPECT_THAT(Draw({"x", YStdIcon::Eye, Below}), ElementsAre(YRect{4, 5, 96, 41}, YRect{4, 45, 96, 54}));
    // While drawing, the clip is the whole box including its margins; afterwards the drawer's full
    // clip is back.
    EXPECT_EQ(drawer.lastClip, (YRect{0, 0, 100, 59}));
    EXPECT_EQ(drawer.GetClipRect(), drawer.GetRect());

    YContent icon(YStdIcon::Eye);
    icon.Edit().alignment = YAlignment::Center;
    // The inner area is 93 x 50, so the icon starts at 4 + (93 - 10) / 2 = 45 and 5 + (50 - 10) /
    // 2 = 25.
    EXPECT_THAT(Draw(icon), ElementsAre(YRect{45, 25, 54, 34}));
    icon.Edit().alignment = YAlignment::Right | YAlignment::Top;
    EXPECT_THAT(Draw(icon), ElementsAre(YRect{87, 5, 96, 54}));
}

TEST_F(YContentTest, CutsALineThatIsTooWideAtItsEndRatherThanOnBothSides)
{
    const YRect box{0, 0, 100, 59};
    const YString name = "8% Sine power 4, 92% Sine square";
    const YContent label(name, YContent::kCenteredLabelFlags);
    drawer.texts.clear();
    Draw(label);
    ASSERT_EQ(drawer.texts.size(), 1u);
    const YString& shown = drawer.texts[0];
    EXPECT_TRUE(shown.EndsWith(YString(u'\u2026'))) << shown.ToUtf8();
    // Apart from the ellipsis, what is shown must be the beginning of the name, so the cut is at
    // the end only.
    EXPECT_TRUE(name.StartsWith(shown.Left(shown.GetLength() - 1))) << shown.ToUtf8();
    EXPECT_LE(drawer.GetStdFont().GetTextWidth(shown), box.GetWidth()) << "within the margins, which it may take";
    EXPECT_EQ(label.GetShownText(drawer, box), shown);

    // What fits, text that may wrap, and what is not plain text are drawn whole.
    drawer.texts.clear();
    const YContent fitting("Sine", YContent::kCenteredLabelFlags);
    const YContent wrapping(name, TextLayoutFlags::TopLeft);
    Draw(fitting);
    Draw(wrapping);
    EXPECT_THAT(drawer.texts, ElementsAre(YString("Sine"), name));
    EXPECT_EQ(fitting.GetShownText(drawer, box), fitting.GetText());
    EXPECT_EQ(wrapping.GetShownText(drawer, box), name);
    EXPECT_EQ(YContent::FromSTML(name).GetShownText(drawer, box), YString());

    // A box too narrow for one letter beside the ellipsis shows nothing rather than a stray ellipsis.
    drawer.texts.clear();
    drawer.rects.clear();
    label.Draw(drawer, {0, 0, 12, 59});
    EXPECT_THAT(drawer.texts, ElementsAre(YString()));
    EXPECT_EQ(label.GetShownText(drawer, {0, 0, 12, 59}), YString());
}

TEST_F(YContentTest, CutsALineWithinTheClipAndBesideItsImageAtEveryAlignment)
{
    using enum YImagePosition;
    const YRect clip{0, 0, 100, 59};
    const YString name = "8% Sine power 4, 92% Sine square";
    for (const YImagePosition position : {Left, Right})
    {
        for (const TextLayoutFlags alignment :
             {TextLayoutFlags::TopLeft, TextLayoutFlags::HCenter, TextLayoutFlags::Right})
        {
            YContent content(name, YStdIcon::Eye, position);
            content.Edit().textFlags = YContent::kLabelFlags | alignment;
            Draw(content);
            ASSERT_EQ(drawer.texts.size(), 1u);
            // Takes the text and empties the list at once, so that the next round again finds
            // exactly one.
            const YString shown = std::exchange(drawer.texts, {})[0];
            const YRect& text = drawer.rects[0];
            const YRect& image = drawer.rects[1];
            const int width = drawer.GetStdFont().GetTextWidth(shown);
            // Works out where the line starts from the alignment, as the recorder only knows the
            // rectangle. A centered line wider than its rectangle would stick out on both sides.
            int left = text.left;
            if (alignment == TextLayoutFlags::HCenter)
                left = text.left + (text.GetWidth() - width) / 2;
            else if (alignment == TextLayoutFlags::Right)
                left = text.right - width;
            const auto where = testing::Message() << static_cast<int>(position) << "/" << static_cast<int>(alignment);
            EXPECT_TRUE(shown.EndsWith(YString(u'\u2026')) && shown.GetLength() > 1) << where << shown.ToUtf8();
            EXPECT_GE(left, clip.left) << where;
            EXPECT_LE(left + width, clip.right) << where;
            EXPECT_TRUE(position == Left ? left >= image.right : left + width <= image.left)
                << where << ": the line runs into its image";
        }
    }
}

TEST_F(YContentTest, FadesTextAndTintsMasks)
{
    YContent text("x");
    text.Edit().textColor = kOpaqueWhite;
    text.Edit().textAlpha = 100;
    Draw(text);
    EXPECT_EQ(drawer.lastColor, kOpaqueWhite.WithAlpha(100));

    YAlphaMask mask;
    mask.SetSize({2, 2});
    // The mask value becomes the alpha of the tint, so 128 gives red at alpha 128.
    mask.SetValue(0, 0, 128);
    Draw(YContent(&mask, YStdColor::Red));
    EXPECT_EQ(drawer.lastColor, drawer.GetStdColor(YStdColor::Red).WithAlpha(128));
}

TEST_F(YContentTest, CopiesOnlyWhenEdited)
{
    Square borrowed;
    YContent original;
    // Passed as a plain pointer, the object is borrowed, so it must outlive the contents that
    // refer to it.
    original.Edit().SetObject(&borrowed);
    original.Edit().userValue = YVariant::FromInt(7);
    YContent copy = original;
    EXPECT_EQ(&copy.GetData(), &original.GetData());

    // Editing gives the copy data of its own, so the original keeps its margins. Both still refer
    // to the borrowed square, and its new side of 9 shows in each: 9 x 9 without margins and 17 x
    // 19 with them.
    copy.Edit().SetMargins(0, 0);
    borrowed.side = 9;
    EXPECT_EQ(copy.Measure(drawer), (YSize{9, 9}));
    EXPECT_EQ(copy->userValue.AsInt(), 7);
    EXPECT_EQ(original.Measure(drawer), (YSize{17, 19}));

    original.Edit().SetObject(std::make_unique<Square>());
    copy = original;
    copy.Edit().SetMargins(1, 2);
    // The original lets go of the owned square, yet the copy must go on working: 20 - 2 leaves a
    // width of 18, and 18 + 4 = 22.
    original = {};
    EXPECT_EQ(copy.GetHeightForWidth(drawer, 20), 22);

    // The draw provider takes the square's place and has no size, so only the vertical margins of
    // 2 + 2 remain.
    copy.Edit().SetDrawProvider([](const YContent&, YDrawer&, const YRect&) {});
    EXPECT_EQ(copy.Measure(drawer), (YSize{0, 4}));
}

TEST_F(YContentTest, AsksItsProvidersAtEveryUse)
{
    YString shown = "ab";
    const YBitmap* picture = nullptr;
    YContent content;
    // The providers refer to local variables, so changing those changes the content without
    // another edit, in copies too.
    content.Edit().SetTextProvider([&shown](const YContent&) { return shown; });
    content.Edit().SetImageProvider([&picture](const YContent&) { return picture; });
    EXPECT_EQ(content.Measure(drawer), (YSize{Width("ab") + 8, line + 10}));
    // A null picture counts as no image, so no gap is left for it either.
    EXPECT_THAT(Draw(content), ElementsAre(YRect{4, 5, 96, 54}));

    const YBitmap bitmap({7, 3});
    picture = &bitmap;
    shown = "abcd";
    const YContent copy = content;
    EXPECT_EQ(copy.GetText(), "abcd");
    EXPECT_EQ(copy.Measure(drawer), (YSize{7 + 2 + Width("abcd") + 8, line + 10}));
    // The picture is 7 wide and takes 4 to 10, so the text starts at 4 + 7 + 2 = 13.
    EXPECT_THAT(Draw(copy), ElementsAre(YRect{13, 5, 96, 54}, YRect{4, 5, 10, 54}));

    content.Edit().SetText("fixed");
    EXPECT_EQ(content.GetText(), "fixed");
}

TEST_F(YContentTest, LoadsItsAttributes)
{
    YXMLItem item("static");
    item.SetAttribute("text", "plain");
    item.SetAttribute("bitmap", "notice");
    item.SetAttribute("borderx", "1");
    item.SetAttribute("spacebetweentextandbitmap", "9");
    YContent content("");
    content.Edit().LoadAttributes(item);
    // The 39 is the bitmap's 30 and the gap of 9, and the 2 is the side margins of 1 each. The
    // vertical margins keep their 5, so the height is 24 + 10.
    EXPECT_EQ(content.Measure(drawer), (YSize{Width("plain") + 39 + 2, 34}));

    // The item still has its plain text, but the rich text wins and GetText turns empty.
    item.SetAttribute("stml", "a label stays on one line");
    content.Edit().LoadAttributes(item);
    EXPECT_TRUE(content->GetRichText() && content.GetText().IsEmpty() && !content.IsReflowable());

    item.SetAttribute("alignment", "middle");
    EXPECT_THROW(content.Edit().LoadAttributes(item), YException);
}
} // namespace
