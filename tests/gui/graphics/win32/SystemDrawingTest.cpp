/*
 * Checks drawing through GDI: shapes, blends and copies on system bitmaps, and the conversions of
 * bitmaps, icons and masks to and from Windows objects. The fixture pairs a 12 by 12 system bitmap
 * with a drawer on it, and most tests read back the red channel of a few telling pixels. Some
 * compare with the software drawing or with a direct system call. Others watch the life of handles
 * and device contexts, which must stay selected or be deleted at the right moment.
 */
#include "../GraphicsTest.h"
#include "gui/graphics/bitmaps/ShellIcon.h"
#include "gui/graphics/win32/BitmapConversions.h"
#include "gui/graphics/win32/YSysBitmap.h"
#include "gui/graphics/win32/YWin32DC.h"

namespace
{
using testing::ElementsAre;

class SystemDrawingTest : public testing::Test
{
protected:
    /// GDI's alpha bytes are its own affair.
    int RedAt(int x, int y) const { return bitmap.GetColorAt(x, y).red; }

    // Declared before the drawer, which takes it when constructed and is destroyed first.
    YBitmap bitmap{{12, 12}, true};
    YDrawerToYBitmap drawer{bitmap};
};

TEST_F(SystemDrawingTest, NearlyOpaqueOutlinesAreDrawnOpaqueWithinTheClip)
{
    drawer.SetClipRect({0, 0, 11, 5});
    // From an alpha of 240 on, an outline is drawn as if opaque and gives 255. With 239 it is
    // blended and gives 238.
    drawer.Rectangle({1, 1, 4, 9}, kOpaqueWhite.WithAlpha(240));
    drawer.Rectangle({7, 1, 9, 3}, kOpaqueWhite.WithAlpha(239));
    EXPECT_THAT((std::array{RedAt(1, 1), RedAt(4, 5), RedAt(5, 5), RedAt(2, 2), RedAt(4, 6), RedAt(7, 1)}),
                ElementsAre(255, 255, 0, 0, 0, 238));
}

TEST_F(SystemDrawingTest, OpaqueOutlinesAreTheBytesThatTheSystemDraws)
{
    const YRect clip{1, 2, 10, 9};
    // The outlines cross the clip on several sides, lie within it, or shrink to one column, one
    // row or one pixel.
    for (const YRect rect : {YRect{2, 3, 8, 7}, YRect{0, 0, 11, 11}, YRect{4, 4, 5, 5}, YRect{3, 1, 3, 10},
                             YRect{1, 6, 10, 6}, YRect{6, 6, 6, 6}, YRect{9, 8, 14, 14}})
    {
        SCOPED_TRACE(testing::Message() << rect.left << ' ' << rect.top << ' ' << rect.right << ' ' << rect.bottom);
        YBitmap system({12, 12}, true);
        for (YBitmap* picture : {&bitmap, &system})
        {
            for (int y = 0; y < 12; ++y)
            {
                for (int x = 0; x < 12; ++x)
                    picture->GetPixels()[y * 12 + x] = YColor::FromRGB(10 * x, 20 * y, 90, 255);
            }
        }
        const YColor color = YColor::FromRGB(200, 100, 50, 250);
        drawer.SetClipRect(clip);
        drawer.Rectangle(rect, color);
        system.GetSystemBitmap()->DrawRectangle(rect, {color, false, clip});
        // Takes the raw pixels, so the alpha bytes must agree too.
        const auto bytes = [](const YBitmap& picture) {
            return std::vector(picture.GetPixels().begin(), picture.GetPixels().end());
        };
        EXPECT_EQ(bytes(bitmap), bytes(system));
    }
}

TEST_F(SystemDrawingTest, ShapesNeedTheSystemDrawingFlag)
{
    drawer.FillCircle({2, 2}, 2, kOpaqueWhite);
    drawer.SetSystemDrawing(true);
    drawer.FillCircle({8, 2}, 2, kOpaqueWhite);
    drawer.FillRoundRectangle({0, 6, 5, 11}, 2, kOpaqueWhite);
    drawer.FillPolygon(std::array<YPoint, 3>{{{7, 7}, {11, 7}, {11, 11}}}, kOpaqueWhite);
    // The centre of 254 comes from software blending and the 255 from GDI, which tells the two
    // ways apart.
    EXPECT_THAT((std::array{RedAt(2, 2), RedAt(8, 2), RedAt(3, 8), RedAt(10, 8)}), ElementsAre(254, 255, 255, 255));
}

TEST_F(SystemDrawingTest, PolylinesStayOpenAndReachTheirLastPoint)
{
    drawer.SetSystemDrawing(true);
    drawer.PolyLine(std::array<YPoint, 3>{{{0, 0}, {10, 0}, {10, 10}}}, kOpaqueWhite);
    // The point (5, 5) lies on the line that would close the figure from (10, 10) back to (0, 0),
    // so it must stay black.
    EXPECT_THAT((std::array{RedAt(0, 0), RedAt(10, 10), RedAt(11, 10), RedAt(5, 5)}), ElementsAre(255, 255, 0, 0));
}

TEST_F(SystemDrawingTest, BlendsComeCloseToTheSoftwareKernels)
{
    const YBitmap source = NoisePicture({5, 5}, 1);
    Canvas software(bitmap.GetSize());
    for (YDrawer* target : {&drawer, &software.drawer})
    {
        target->FillRectangle({0, 0, 11, 11}, YColor::FromRGB(40, 120, 200));
        target->SetClipRect({1, 1, 10, 11});
        // The pattern starts left of the clip and the copy below begins a row above its source, so
        // both have to shift their source along with the cut.
        target->PatBlt({-2, 0, 11, 6}, source, {1, 1, 4, 3}, 200);
        target->BitBlt({8, 7, 40, 40}, source, {2, -1});
    }
    // GDI and the software round differently, hence the tolerance of 4.
    for (int i = 0; i < 12 * 12; ++i)
        ASSERT_NEAR(RedAt(i % 12, i / 12), software.At(i % 12, i / 12).red, 4) << i;
}

TEST_F(SystemDrawingTest, BlendsUseThePremultipliedCopyUntilItIsUpdated)
{
    YBitmap source = SolidPicture({2, 2}, YColor{200, 100, 50, 128});
    ASSERT_TRUE(YDrawerToYBitmap::PrepareBitmap(source));
    YBitmap copy;
    ASSERT_TRUE(AssignSystemBitmap(copy, YSysBitmap::From(*source.GetAttachment())));
    // Each colour is multiplied by alpha / 255: 200 * 128 / 255 gives 100. The members stand in
    // the order blue, green, red, alpha, so red is the third.
    EXPECT_EQ(copy.GetColorAt(1, 1), (YColor{100, 50, 25, 128}));

    // Changes just the bitmap's own pixels. The next blit still draws the old copy, with red 25,
    // and the new white shows after UpdateBitmap alone.
    std::ranges::fill(source.GetPixels(), kOpaqueWhite);
    drawer.StretchBlt({0, 0, 5, 5}, source, source.GetRect());
    YDrawerToYBitmap::UpdateBitmap(source);
    drawer.StretchBltH({6, 0, 11, 5}, source, source.GetRect());
    EXPECT_THAT((std::array{RedAt(5, 5), RedAt(11, 5)}), ElementsAre(25, 254));
}

TEST_F(SystemDrawingTest, CopiesBetweenSystemBitmapsAreStretchedExactly)
{
    YBitmap source({2, 2}, true);
    std::ranges::fill(source.GetPixels(), kOpaqueWhite);
    // An alpha of 0 has no effect with Copy: the white arrives in full, without fading towards the
    // edge.
    drawer.StretchBlt({0, 0, 9, 9}, source, source.GetRect(), 0, YColorOp::Copy);
    EXPECT_THAT((std::array{RedAt(9, 9), RedAt(10, 9)}), ElementsAre(255, 0));
}

TEST_F(SystemDrawingTest, ABitmapThatKeepsItsContextIsDrawnThroughItAndKeepsNoClip)
{
    // The system selects a bitmap into one device context at a time, so every drawing must go through the kept one.
    const YSysBitmap& system = YSysBitmap::From(*bitmap.GetSystemBitmap());
    const HDC kept = system.GetKeptContext().GetHandle();
    EXPECT_EQ(system.GetKeptContext().GetHandle(), kept) << "made once";

    YBitmap white({2, 2}, true);
    std::ranges::fill(white.GetPixels(), kOpaqueWhite);
    drawer.SetSystemDrawing(true);
    // Clips the circle after row 5, so (3, 6) stays black although the circle covers it.
    drawer.SetClipRect({0, 0, 5, 5});
    drawer.FillCircle({3, 3}, 3, kOpaqueWhite);
    drawer.SetClipRect(bitmap.GetRect());
    // Lies wholly outside the former clip and would vanish if the kept context still held that
    // clip.
    drawer.StretchBlt({8, 8, 11, 11}, white, white.GetRect(), 0, YColorOp::Copy);

    YBitmap copy({12, 12}, true);
    // Here the bitmap is the source, and it has to be read through its kept context as well.
    YDrawerToYBitmap(copy).StretchBlt(copy.GetRect(), bitmap, bitmap.GetRect(), 0, YColorOp::Copy);
    EXPECT_THAT((std::array{RedAt(3, 5), RedAt(3, 6), RedAt(11, 11), int{copy.GetColorAt(3, 5).red}}),
                ElementsAre(255, 0, 255, 255));
    EXPECT_EQ(GetCurrentObject(kept, OBJ_BITMAP), system.GetHandle()) << "it stays selected";
}

TEST_F(SystemDrawingTest, SystemCopiesPadPalettedRowsAndComeBackOpaque)
{
    YBitmap paletted;
    paletted.CreatePaletted({5, 2}, {kOpaqueBlack, YColor::FromRGB(10, 20, 30)});
    // Five indices make a row without padding, so index 6 is the second pixel of the second row.
    // System bitmaps pad rows to four bytes, and a mix-up of the two layouts would move this
    // pixel.
    paletted.GetIndices()[6] = 1;
    paletted.CreateSystemCopy();
    ASSERT_TRUE(AssignSystemBitmap(bitmap, YSysBitmap::From(*paletted.GetSystemCopy())));
    EXPECT_EQ(PixelsOf(bitmap), PixelsOf(paletted));
}

TEST_F(SystemDrawingTest, IconsAreTransparentWhereTheirMaskIsSet)
{
    constexpr YSize kSize{13, 2};
    // One bit per pixel and two bytes per row, since 13 bits are rounded up to 16. The 0x08 in the
    // fourth byte is pixel 12, the last of the second row.
    const std::uint8_t maskRows[] = {0, 0, 0, 0x08};
    const YGDIObject mask(CreateBitmap(kSize.width, kSize.height, 1, 1, maskRows));
    const YGDIObject colors(
        CreateBitmap(kSize.width, kSize.height, 1, 32, SolidPicture(kSize, {9, 9, 9, 0}).GetPixels().data()));
    ICONINFO info{TRUE, 0, 0, static_cast<HBITMAP>(mask.GetHandle()), static_cast<HBITMAP>(colors.GetHandle())};
    const HICON icon = CreateIconIndirect(&info);
    ASSERT_TRUE(AssignIcon(bitmap, icon));
    DestroyIcon(icon);

    // The colour bitmap has an alpha of 0 everywhere, so the transparency comes from the mask
    // alone.
    std::vector<YColor> expected(26, {9, 9, 9, 255});
    expected.back().alpha = 0;
    EXPECT_EQ(PixelsOf(bitmap), expected);
    // No icon empties the bitmap, while the failed LoadShellIcon below leaves it as it was.
    EXPECT_FALSE(AssignIcon(bitmap, nullptr));
    EXPECT_TRUE(bitmap.IsEmpty());

    bitmap.Create({1, 1});
    EXPECT_FALSE(LoadShellIcon(bitmap, "C:\\no such file", true));
    EXPECT_EQ(bitmap.GetWidth(), 1);
}

TEST_F(SystemDrawingTest, RegionsHoldTheMaskFromTheThresholdOn)
{
    YAlphaMask mask;
    mask.SetSize({4, 1});
    mask.SetValue(1, 0, 100);
    mask.SetValue(2, 0, 99);
    const YWin32Region region = CreateRegionFromMask(mask, 100);
    // The value 100 reaches the threshold and 99 does not, so the region is the single pixel 1.
    EXPECT_TRUE(EqualRgn(region.GetRegion(), YWin32Region({1, 0, 1, 0}).GetRegion()));
}

TEST_F(SystemDrawingTest, ObjectsGoWithTheirOwnersAndFailuresThrow)
{
    const HGDIOBJ section = YSysBitmap::From(*bitmap.GetSystemBitmap()).GetHandle();
    // Draws first, so that the bitmap has been in use by GDI before it is freed.
    drawer.Rectangle({0, 0, 5, 5}, kOpaqueWhite);
    bitmap.Free();
    // GetObjectType gives 0 for a handle that is no longer valid.
    EXPECT_EQ(GetObjectType(section), 0u);

    YWin32DC context = YWin32DC::CreateCompatibleWithDesktop();
    EXPECT_THAT([&] { const auto selection = context.Select(YGDIObject(nullptr)); },
                ThrowsText("Not initialized GDI object specified to select."));
    // A polygon without points is refused by GDI, and the wrapper turns that failure into an
    // exception.
    EXPECT_THAT([&] { context.Polygon({}); }, ThrowsText("GDI operation error."));
}
} // namespace
