#include "GraphicsTest.h"
#include "gui/graphics/kernels/Rows.h"

#include <vector>

namespace
{
TEST(ColorTest, EveryOperationGivesItsBytesAsAFillAndAsABlit)
{
    const char* const expected[] = {"C878285A", "5C84AB5A", "5855275A", "1E8CFAA0", "5C84ABFA", "63788B5A",
                                    "6C80955A", "DBD0C45A", "B520005A", "FF99335A", "C576275A", "4A39925A",
                                    "E958165A", "9E7A295A", "D8B7675A", "8342255A", "E604225A", "C878285A"};
    const YColor color = YColor::FromRGB(30, 140, 250, 160);
    for (int op = 0; op < std::ssize(expected); ++op)
    {
        Canvas canvas({2, 1}, YColor::FromRGB(200, 120, 40, 90));
        canvas.drawer.FillRectangle({0, 0, 0, 0}, color, YColorOp{op});
        canvas.drawer.PatBlt({1, 0, 1, 0}, SolidPicture({1, 1}, color.WithAlpha(255)), {0, 0, 0, 0}, 160, YColorOp{op});
        EXPECT_THAT(PixelsOf(canvas.bitmap), testing::Each(ColorFromHexText(expected[op]))) << "operation " << op;
    }
}

TEST(ColorTest, OperationsAtTheEndsOfTheirRanges)
{
    using enum YColorOp;
    const struct
    {
        YColorOp op;
        const char *pixel, *color, *expected;
    } cases[] = {
        {Alphablend, "000000FF", "FFFFFFFF", "FEFEFEFF"},
        {Alphablend, "FF0100FF", "FFFFFF00", "FE0000FF"},
        {Overlay, "11223300", "44556600", "44556600"},
        {Overlay, "000000C8", "00000064", "000000FF"},
        {Color, "808080FF", "FF0000FF", "7F7F7FFF"},
        {Add, "102030FF", "FF0000FF", "FF2030FF"},
        {Lighten, "000000FF", "400000FF", "404040FF"},
        {Darken, "000000FF", "400000FF", "000000FF"},
        {Difference, "C8C8C8FF", "0A0A0AFF", "000000FF"},
        {IncContrast, "89007FFF", "000000FF", "FE007EFF"},
        {DecContrast, "00FF80FF", "000000FF", "7E7E7EFF"},
        {LightenByContrast, "000102FF", "FFFFFFFF", "FFFFFFFF"},
        {DarkenByContrast, "FFFEFDFF", "000000FF", "000000FF"},
        {AddAndOverflow, "C8C8C8FF", "64646400", "2C2C2CFF"},
    };
    for (const auto& c : cases)
    {
        Canvas canvas({1, 1}, ColorFromHexText(c.pixel));
        canvas.drawer.Rectangle({0, 0, 0, 0}, ColorFromHexText(c.color), c.op);
        EXPECT_EQ(canvas.At(0, 0), ColorFromHexText(c.expected)) << GetEnumName(c.op);
    }
}

TEST(ColorTest, VectorRowsMatchTheReference)
{
    // Every width of a tail after whole vectors, and rows too short for one.
    using Reference = kernels::Rule<YColorOp::Alphablend>;
    std::vector<int> widths;
    for (int width = 1; width <= 17; ++width)
        widths.push_back(width);
    widths.insert(widths.end(), {63, 259});
    for (const int width : widths)
    {
        const YBitmap source = NoisePicture({width, 1}, 1);
        for (int opacity = 0; opacity <= 255; ++opacity)
        {
            // One pixel more on each side, which neither kernel may touch.
            YBitmap fast = NoisePicture({width + 2, 1}, 2u + static_cast<unsigned>(opacity));
            YBitmap plain = fast;
            const auto inner = [width](YBitmap& row) { return row.GetPixels().subspan(1, width); };
            kernels::BlendRowAlphablend(inner(fast), source.GetPixels().data(), opacity);
            kernels::BlendRowPlain<Reference>(inner(plain), source.GetPixels().data(), opacity);
            ASSERT_EQ(PixelsOf(fast), PixelsOf(plain)) << "width " << width << ", opacity " << opacity;

            const YColor color = source.GetColorAt(opacity % width, 0).WithAlpha(opacity);
            kernels::FillRowAlphablend(inner(fast), color);
            kernels::FillRowPlain<Reference>(inner(plain), color);
            ASSERT_EQ(PixelsOf(fast), PixelsOf(plain)) << "width " << width << ", opacity " << opacity;
        }
    }
}

TEST(ColorTest, ConvertsToAndFromHSV)
{
    EXPECT_EQ(HSVToBGR({0, 255, 255}), YColor::FromRGB(255, 0, 0));
    EXPECT_EQ(HSVToBGR({85, 255, 255}), YColor::FromRGB(1, 255, 0));
    EXPECT_EQ(HSVToBGR({255, 255, 255}), YColor::FromRGB(255, 0, 5));
    EXPECT_EQ(HSVToBGR({99, 0, 77}, 5), YColor::FromRGB(77, 77, 77, 5));
    EXPECT_EQ(BGRToHSV(YColor::FromRGB(0, 255, 0)), (YHSV{85, 255, 255}));
    EXPECT_EQ(BGRToHSV(YColor::FromRGB(0, 0, 255)), (YHSV{170, 255, 255}));
    EXPECT_EQ(BGRToHSV(YColor::FromRGB(200, 100, 200)), (YHSV{214, 127, 200}));

    const auto fromFloats = [](float hue, float saturation) {
        YColor color = YColor::FromRGB(1, 2, 3, 4);
        HSVFloatToBGR(color, hue, saturation, 0.5f);
        return color;
    };
    EXPECT_EQ(fromFloats(0.3f, 0.0f), YColor::FromRGB(127, 127, 127, 4));
    EXPECT_EQ(fromFloats(0.0f, 1.0f), YColor::FromRGB(128, 0, 0, 4));
    EXPECT_EQ(fromFloats(0.75f, 1.0f), YColor::FromRGB(64, 0, 128, 4));
    EXPECT_EQ(fromFloats(1.0f, 1.0f), YColor::FromRGB(1, 2, 3, 4));
}

TEST(ColorTest, ColorizesAPictureAsEachColourAlone)
{
    const YBitmap noise = NoisePicture({64, 64}, 3);
    for (const YColor tint : {YColor::FromRGB(255, 0, 0), YColor::FromRGB(40, 200, 90, 100),
                              YColor::FromRGB(128, 128, 128, 255), YColor::FromRGB(1, 2, 250, 0), YColor{}})
    {
        std::vector<YColor> colors(noise.GetPixels().begin(), noise.GetPixels().end());
        for (int grey = 0; grey < 256; ++grey)
            colors.push_back(YColor::FromRGB(grey, grey, grey, grey));
        std::vector<YColor> expected;
        for (const YColor color : colors)
            expected.push_back(ColorizeWithSaturation(color, tint));
        ColorizeWithSaturation(colors, tint);
        EXPECT_EQ(colors, expected) << ColorToHexText(tint).ToUtf8();
    }
}

TEST(ColorTest, ReadsAndWritesTexts)
{
    EXPECT_EQ(ColorToHexText(YColor::FromRGB(0x03, 0x20, 0xA0)), "0320A0FF");
    EXPECT_EQ(ColorFromHexText("F02010"), YColor::FromRGB(0xF0, 0x20, 0x10));
    EXPECT_EQ(ColorFromHexText("f0201080"), YColor::FromRGB(0xF0, 0x20, 0x10, 0x80));
    EXPECT_EQ(ColorFromHexText("ff?"), YColor::FromRGB(0, 0, 255));
    EXPECT_EQ(ColorFromHexText("-1"), kOpaqueWhite);
    EXPECT_EQ(ColorFromHexText(""), kOpaqueBlack);

    EXPECT_EQ(ColorOpFromText(""), YColorOp::Alphablend);
    EXPECT_EQ(ColorOpFromText("none"), YColorOp::None);
    EXPECT_EQ(ColorOpFromText("ADDANDOVERFLOW"), YColorOp::AddAndOverflow);
    EXPECT_THAT([] { ColorOpFromText("Blend"); }, ThrowsText("Invalid YColorOp identifier to parse (Blend)."));
    EXPECT_EQ(BitmapFillFromText(""), YBitmapFill::Stretch);
    EXPECT_EQ(BitmapFillFromText("VPATTERN"), YBitmapFill::VPattern);
    EXPECT_THAT([] { BitmapFillFromText("None"); }, ThrowsText("Invalid YBitmapFill identifier to parse (None)."));
}
} // namespace
