/*
 * Pins down font metrics, line fitting, layout and text drawing with exact pixel numbers. The
 * fixture holds the embedded font at size 16, and its constants give the widths and the line
 * height from which the expected positions are worked out. Layout tests turn each visited
 * character into a short "character@x,y" text, so one string comparison covers wrapping, alignment
 * and order. The last test draws onto real canvases and compares pixels instead.
 */
#include "GraphicsTest.h"
#include "gui/graphics/fonts/TextLayout.h"

#include <climits>

namespace
{
using enum TextLayoutFlags;
using Fit = YFont::Fit;

/// The digits of the embedded font are all equally wide.
class TextTest : public testing::Test
{
protected:
    /// Each drawn character with its pen position.
    std::string Placed(const YString& text, YSize size, TextLayoutFlags flags) const
    {
        return PlacedIn(text, YRect::FromSize(size), flags);
    }

    std::string PlacedIn(const YString& text, const YRect& rect, TextLayoutFlags flags) const
    {
        YString placed;
        TextLayout(font, rect, text, flags).ForEachCharacter([&](char16_t character, YPoint pen) {
            // Blanks show as underscores, so they stay readable and Trim removes just the
            // separator at the end.
            placed += FormatText("{0}@{1},{2} ", character == u' ' ? u'_' : character, pen.x, pen.y);
        });
        return placed.Trim().ToUtf8();
    }

    YFont font = EmbeddedFont(16);
    static constexpr int kDigit = 10;
    static constexpr int kBlank = 5;
    static constexpr int kLine = 19;
};

TEST_F(TextTest, FontsHaveMetricsAndCachedGlyphs)
{
    EXPECT_EQ(font.GetAscent(), 15);
    EXPECT_EQ(font.GetDescent(), 4);
    EXPECT_EQ(font.GetLineHeight(), kLine);
    EXPECT_EQ(font.GetTextWidth("12 3"), 3 * kDigit + kBlank);
    EXPECT_TRUE(font.GetGlyph(u' ').coverage.IsEmpty());

    const YGlyph& h = font.GetGlyph(u'H');
    // The same address twice shows that the glyph comes from the cache and is not rendered again.
    EXPECT_EQ(&h, &font.GetGlyph(u'H'));
    EXPECT_EQ(h.offset.y + h.coverage.GetHeight(), font.GetAscent()) << "it stands on the baseline";

    font.SetCharacterSpacing(2);
    font.SetSize(-32);
    // A size of -32 measures like twice 16, so each digit is 20 wide. The spacing of 2 is not
    // scaled and follows every character, the last one too: 2 * 22 = 44.
    EXPECT_EQ(font.GetTextWidth("12"), 2 * (2 * kDigit + 2));
}

TEST_F(TextTest, StylesAreEmulatedOnce)
{
    const int upright = font.GetGlyph(u'l').coverage.GetWidth();
    font.SetStyle(true, true);
    font.SetStyle(true, false);
    // The second SetStyle does not widen the already widened face again: 10 * 5 / 4 gives 12 in
    // whole numbers, not 15.
    EXPECT_EQ(font.GetTextWidth("1"), kDigit * 5 / 4);
    EXPECT_GT(font.GetGlyph(u'l').coverage.GetWidth(), upright + 1);
}

TEST_F(TextTest, RefusesBadSizesAndFiles)
{
    for (const double size : {1e9, double{NAN}})
        EXPECT_THAT([&] { font.SetSize(size); }, ThrowsText("Unable to accept required font size."));
    // A refused size leaves the former one in force.
    EXPECT_EQ(font.GetTextWidth("1"), kDigit);

    EXPECT_THAT([&] { font.LoadFromMemory(std::make_shared<std::vector<std::uint8_t>>(4096, 'x')); },
                ThrowsText("Invalid file contents. Unknown font file format."));
    EXPECT_THAT([&] { font.LoadFile({.path = "C:/no/such/font.ttf"}); },
                ThrowsText("Invalid file contents. Invalid font file format."));
    // After the failed loads the font has no face, and measuring with it gives an empty size
    // instead of throwing.
    EXPECT_EQ(MeasureTextExtent(font, "no face"), YSize{});
}

TEST_F(TextTest, FitsTextIntoAWidth)
{
    // A Fit starts with the number of characters taken and their width: 10 + 10 + 5 + 10 = 35 fits
    // into 39, while the fifth character would need 45.
    EXPECT_EQ(font.FitUnwrapped("12 34", 39), (Fit{4, 35}));
    // The carriage return is taken but adds no width, and the line feed ends the line.
    EXPECT_EQ(font.FitUnwrapped("1\r\n2", 99), (Fit{2, 10}));
    EXPECT_EQ(font.FitWrapped("12 34", 45), (Fit{5, 45}));
    // One pixel too few for all five, so the line breaks after the blank. The blank counts among
    // the three characters taken but not in the width of 20.
    EXPECT_EQ(font.FitWrapped("12 34", 44), (Fit{3, 20, true}));
    EXPECT_EQ(font.FitWrapped("12 34", 20), (Fit{3, 20, true}));
    // The first word does not fit whole, so it is split after one digit and the third member stays
    // false.
    EXPECT_EQ(font.FitWrapped("12 34", 19), (Fit{1, 10}));
    EXPECT_EQ(font.FitWrapped("12\n34", 99), (Fit{3, 20, true}));
    // Not even one digit fits. Nothing is taken, so a caller that loops over lines has to handle a
    // count of zero.
    EXPECT_EQ(font.FitWrapped("12", 9), Fit{});
}

TEST_F(TextTest, CutsALineThatDoesNotFitAtItsEndWithAnEllipsis)
{
    const int ellipsis = font.GetCharacterWidth(u'\u2026');
    const struct
    {
        const char* line;
        int width;
        const char16_t* shown;
    } cases[] = {
        {"12345", 5 * kDigit, u"12345"},                           // fits exactly
        {"12345", 3 * kDigit + ellipsis, u"123\u2026"},            // the digits that leave room for the ellipsis
        {"12 345", 3 * kDigit + kBlank + ellipsis, u"12 3\u2026"}, //
        {"12 345", 2 * kDigit + kBlank + ellipsis, u"12\u2026"},   // no blank before the ellipsis
        {"12345", kDigit + ellipsis - 1, u""},                     // not one digit beside the ellipsis
        {"12345", 0, u""},                                         //
        {"12\n345", 2 * kDigit, u"12\n345"},                       // the first line fits
    };
    for (const auto& [line, width, shown] : cases)
        EXPECT_EQ(FitLineToWidth(font, line, width), YString(shown)) << line << " in " << width;

    // A character beyond the first plane is two units, which are kept or cut together.
    const YString clef(u"12\U0001D11E45");
    const int high = font.GetCharacterWidth(clef[2]);
    const int low = font.GetCharacterWidth(clef[3]);
    EXPECT_EQ(FitLineToWidth(font, clef, 2 * kDigit + high + ellipsis), YString(u"12\u2026"));
    EXPECT_EQ(FitLineToWidth(font, clef, 2 * kDigit + high + low + ellipsis), YString(u"12\U0001D11E\u2026"));
}

TEST_F(TextTest, MeasuresLines)
{
    EXPECT_EQ(MeasureTextExtent(font, ""), YSize{});
    // A line break at the very end opens no further line.
    EXPECT_EQ(MeasureTextExtent(font, "123\n"), (YSize{30, kLine}));
    EXPECT_EQ(MeasureTextExtent(font, "\n\n"), (YSize{0, 2 * kLine}));
    // The blank before the line break counts: 3 * 10 + 5 = 35.
    EXPECT_EQ(MeasureTextExtent(font, "1\r\n234 \r\n5"), (YSize{35, 3 * kLine}));

    const TextLayout empty(font, {0, 0, 99, 99}, "", SingleLine);
    // Empty text still has one line, but that line adds no height.
    EXPECT_EQ(empty.GetLineCount(), 1);
    EXPECT_EQ(empty.GetTotalHeight(), 0);
}

TEST_F(TextTest, WrapsAndAligns)
{
    // All of it needs 45 pixels, so it wraps at the blank, which is not reported.
    EXPECT_EQ(Placed("12 345", {44, 99}, TopLeft), "1@0,0 2@10,0 3@0,19 4@10,19 5@20,19");
    EXPECT_EQ(Placed("123", {25, 99}, Right), "1@5,0 2@15,0 3@15,19");
    EXPECT_EQ(Placed("12", {9, 99}, TopLeft), "");
    // VCenter wins over Bottom: of 24 - 19 = 5 spare rows 2 go above, where Bottom would put all
    // 5. The single spare column goes to the left.
    EXPECT_EQ(Placed("1", {11, 24}, HCenter | VCenter | Bottom), "1@1,2");
    EXPECT_EQ(Placed("1\r\n2", {99, 50}, Bottom), "1@0,12 2@0,31");
    // Three lines need 57 rows. Text that is too tall starts at the top instead of above it, and
    // the third line, which would begin at 38, is dropped.
    EXPECT_EQ(Placed("1\n2\n3", {99, 20}, VCenter), "1@0,0 2@0,19");
    // The first line is placed even where there is no height at all.
    EXPECT_EQ(Placed("1\n2", {99, 0}, Bottom), "1@0,0");
    // A single line is not wrapped, so centring lets it stick out on both sides: (10 - 20) / 2 =
    // -5.
    EXPECT_EQ(Placed("12\n3", {10, 99}, SingleLine | HCenter), "1@-5,0 2@5,0");
    // The blank at the end is not reported but still takes its 5 pixels: 30 - 15 = 15.
    EXPECT_EQ(Placed("1 ", {30, 99}, SingleLine | Right), "1@15,0");
}

TEST_F(TextTest, AlignsToTheFootOfTheLastCoordinateWithoutOverflowing)
{
    const YRect farDown{0, 1, 99, INT_MAX};
    // The rectangle is INT_MAX high and starts at 1, so adding its top before subtracting the line
    // height would overflow.
    EXPECT_EQ(PlacedIn("1", farDown, Bottom), FormatText("1@0,{0}", INT_MAX - kLine + 1).ToUtf8());
    EXPECT_EQ(PlacedIn("1", farDown, VCenter), FormatText("1@0,{0}", 1 + (INT_MAX - kLine) / 2).ToUtf8());
    // Nothing fits, so all the height is spare.
    EXPECT_EQ(PlacedIn("12", YRect{0, 1, 8, INT_MAX}, Bottom), "");
}

TEST_F(TextTest, JustifiesOnlyWrappedLines)
{
    // 13 spare pixels: 2 after each of the five characters, and the other 3 shared by the two blanks.
    EXPECT_EQ(Placed("1 2 3 45 6", {53, 99}, Justify),
              "1@0,0 _@12,0 2@20,0 _@32,0 3@41,0 4@0,19 5@10,19 _@20,19 6@25,19");
    EXPECT_EQ(Placed("1 2\n3", {53, 99}, Justify), "1@0,0 _@10,0 2@15,0 3@0,19");
}

TEST_F(TextTest, TheShadowIsTheInvertedTextOnePixelFurther)
{
    const YColor color = YColor::FromRGB(255, 200, 0);
    const auto drawn = [&](const YFont& with, std::uint8_t halo, bool addsShadowByHand) {
        Canvas canvas({40, 24}, YColor::FromRGB(90, 90, 90));
        if (addsShadowByHand)
            canvas.drawer.AlignedTextOut(with, {1, 1, 40, 24}, "Hg", TopLeft, YColor::FromRGB(0, 55, 255, 128));
        canvas.drawer.textHaloAlpha = halo;
        canvas.drawer.AlignedTextOut(with, {0, 0, 39, 23}, "Hg", TopLeft, color);
        return PixelsOf(canvas.bitmap);
    };
    EXPECT_EQ(drawn(font, 128, false), drawn(font, 0, true));
    EXPECT_NE(drawn(font, 128, false), drawn(font, 0, false));

    const YFont tiny = EmbeddedFont(8);
    ASSERT_EQ(tiny.GetLineHeight(), 10);
    // With a line height of 10 the halo setting changes nothing.
    EXPECT_EQ(drawn(tiny, 128, false), drawn(tiny, 0, false));
}
} // namespace
