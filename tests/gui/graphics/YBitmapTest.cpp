/*
 * Checks what a bitmap keeps and what it resets when it is created anew, copied, recoloured,
 * resized or turned into a mask. Most tests start from a picture of one colour or of repeatable
 * noise and compare all pixels afterwards. Rectangles include their right and bottom edges, so a 3
 * by 2 bitmap spans {0, 0, 2, 1}.
 */
#include "GraphicsTest.h"

namespace
{
using testing::ElementsAre;

TEST(YBitmapTest, KeepsItsPixelsOnlyWhileTheSizeStays)
{
    YBitmap bitmap = SolidPicture({3, 2}, kOpaqueWhite);
    bitmap.SetClipRect({1, -5, 9, 0});
    // The size is unchanged, so pixels and clip rectangle both survive; the clip was already cut
    // to the bitmap when it was set. A copy, in contrast, starts with the full clip.
    bitmap.Create({3, 2}, true);
    EXPECT_EQ(bitmap.GetColorAt(2, 1), kOpaqueWhite);
    EXPECT_EQ(bitmap.GetClipRect(), (YRect{1, 0, 2, 0}));
    EXPECT_EQ(YBitmap(bitmap).GetClipRect(), bitmap.GetRect());

    bitmap.Create({2, 3}, true);
    EXPECT_EQ(bitmap.GetClipRect(), (YRect{0, 0, 1, 2}));
    EXPECT_THAT(PixelsOf(bitmap), testing::Each(YColor{}));

    bitmap.Create({-1, 5});
    EXPECT_EQ(bitmap.GetSize(), YSize{});
    // In 32 bits, 65536 * 65536 wraps to 0, and so do the bytes of 1 << 30 pixels at four bytes
    // each. All three sizes must be refused before memory is taken.
    for (const YSize absurd : {YSize{65536, 65536}, YSize{20000, 20000}, YSize{1, 1 << 30}})
        EXPECT_THROW(bitmap.Create(absurd), YException);
    EXPECT_TRUE(bitmap.IsEmpty());
}

TEST(YBitmapTest, AFreshPictureInPlainMemoryIsTransparentBlackWhereverItsMemoryWasAndCopiesWhole)
{
    // The larger one comes in pages of its own; the smaller one reuses what the written one gave back.
    for (const YSize size : {YSize{3, 2}, YSize{700, 500}})
    {
        SolidPicture(size, kOpaqueWhite).Free();
        YBitmap fresh(size);
        EXPECT_THAT(PixelsOf(fresh), testing::Each(YColor{})) << size.width;

        // The very last pixel differs from the rest, so a copy that stops short is noticed.
        fresh.GetPixels().back() = kOpaqueWhite;
        const YBitmap copy(fresh);
        EXPECT_EQ(PixelsOf(copy), PixelsOf(fresh));
    }
    EXPECT_TRUE(YBitmap(YBitmap()).IsEmpty());
}

TEST(YBitmapTest, PalettedBitmapsTakeANewPaletteAndCopyDeeply)
{
    YBitmap bitmap;
    bitmap.CreatePaletted({1, 3}, {});
    bitmap.GetIndices()[0] = 1;
    // The same size again swaps just the palette, and the index set above stays. After the flip it
    // is the last one.
    bitmap.CreatePaletted({1, 3}, {kOpaqueBlack, kOpaqueWhite});
    YBitmap copy = bitmap;
    bitmap.Free();
    copy.FlipVertical();
    EXPECT_THAT(PixelsOf(copy), ElementsAre(kOpaqueBlack, kOpaqueBlack, kOpaqueWhite));

    // The contrast change leaves a paletted bitmap as it is; otherwise black and white would both
    // have become the same grey. Colorizing does reach it.
    copy.ChangeContrastBrightness(0, 0);
    copy.ColorizeWithSaturation(YColor::FromRGB(255, 0, 0));
    EXPECT_THAT(PixelsOf(copy), ElementsAre(kOpaqueBlack, kOpaqueBlack, YColor::FromRGB(254, 0, 0)));
}

TEST(YBitmapTest, AdjustsColours)
{
    const auto adjusted = [](YColor color, const std::function<void(YBitmap&)>& adjust) {
        YBitmap bitmap = SolidPicture({1, 1}, color);
        adjust(bitmap);
        return bitmap.GetColorAt(0, 0);
    };
    const YColor grey = YColor::FromRGB(200, 200, 200, 7);
    const YColor pink = YColor::FromRGB(200, 100, 100, 7);
    // Colorizing replaces the hue and keeps the saturation, so grey stays grey while pink turns
    // into an equally pale green.
    EXPECT_EQ(adjusted(grey, [](YBitmap& b) { b.Colorize(YColor::FromRGB(0, 255, 0)); }),
              YColor::FromRGB(199, 199, 199, 7));
    EXPECT_EQ(adjusted(pink, [](YBitmap& b) { b.Colorize(YColor::FromRGB(0, 255, 0)); }),
              YColor::FromRGB(99, 199, 99, 7));
    EXPECT_EQ(adjusted(pink, [](YBitmap& b) { b.ChangeSaturation(0, 0.0f); }), grey);
    EXPECT_EQ(adjusted(grey, [](YBitmap& b) { b.ChangeSaturation(900, 1.0f); }), YColor::FromRGB(200, 0, 0, 7));
    // Contrast 510 doubles the distance from 127 and then 5 is added: 100 gives 127 - 54 + 5 = 78,
    // and 200 gives 278, held at 255. Contrast 0 therefore turns every channel into 127.
    EXPECT_EQ(adjusted(pink, [](YBitmap& b) { b.ChangeContrastBrightness(510, 5); }), YColor::FromRGB(255, 78, 78, 7));

    YBitmap clipped = SolidPicture({2, 1}, pink);
    clipped.SetClipRect({1, 0, 1, 0});
    clipped.ChangeContrastBrightness(0, 0);
    EXPECT_THAT(PixelsOf(clipped), ElementsAre(pink, YColor::FromRGB(127, 127, 127, 7)));
}

TEST(YBitmapTest, Resizes)
{
    YBitmap bitmap = SolidPicture({2, 2}, kOpaqueWhite);
    bitmap.Resize({5, 3});
    // A size with both sides zero is ignored, while {0, 4} below empties the bitmap.
    bitmap.Resize({0, 0});
    EXPECT_EQ(PixelsOf(bitmap), std::vector(15, YColor{253, 253, 253, 253}));
    EXPECT_EQ(bitmap.GetSystemBitmap(), nullptr);
    bitmap.Resize({0, 4});
    EXPECT_TRUE(bitmap.IsEmpty());
}

TEST(YBitmapTest, AlphaSurvivesTheWayThroughAMask)
{
    const YBitmap noise = NoisePicture({33, 17}, 1);
    YAlphaMask mask;
    noise.CopyAlphaToMask(mask);
    YBitmap tinted;
    TintAlphaMask(mask, tinted, YColor::FromRGB(1, 2, 3));

    std::vector<YColor> expected = PixelsOf(noise);
    // Tinting stores the plain colour beside the alpha, not multiplied by it.
    for (YColor& pixel : expected)
        pixel = YColor::FromRGB(1, 2, 3, pixel.alpha);
    EXPECT_EQ(PixelsOf(tinted), expected);
}
} // namespace
