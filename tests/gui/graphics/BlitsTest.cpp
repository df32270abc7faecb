#include "gui/graphics/kernels/Blits.h"
#include "GraphicsTest.h"

namespace
{
using testing::ElementsAre;

/// Red tells the column and green the row, in steps of 20 from 20.
YBitmap Ramp(YSize size)
{
    YBitmap ramp(size);
    for (int y = 0; y < size.height; ++y)
    {
        for (int x = 0; YColor & pixel : ramp.GetRow(y))
            pixel = YColor::FromRGB(20 * ++x, 20 * (y + 1), 0);
    }
    return ramp;
}

/// The source column or row that each pixel shows, to the nearest; -1 where nothing was drawn.
std::vector<int> Shown(const Canvas& canvas, std::uint8_t YColor::*channel)
{
    std::vector<int> positions;
    for (const YColor pixel : canvas.bitmap.GetPixels())
        positions.push_back((pixel.*channel + 10) / 20 - 1);
    return positions;
}

std::vector<int> ColumnsShown(int width, const std::function<void(YDrawer&, const YBitmap&)>& draw)
{
    Canvas canvas({width, 1});
    draw(canvas.drawer, Ramp({5, 5}));
    return Shown(canvas, &YColor::red);
}

TEST(BlitsTest, UnscaledBlitsClipOnBothSides)
{
    for (const YColorOp op : {YColorOp::Copy, YColorOp::Alphablend})
    {
        const auto blit = [op](YRect rect, int sourceX) {
            return ColumnsShown(6, [&](YDrawer& d, const YBitmap& ramp) {
                d.BitBlt(rect, ramp, {sourceX, 0}, 255, op);
            });
        };
        EXPECT_THAT(blit({0, 0, 9, 9}, -3), ElementsAre(-1, -1, -1, 0, 1, 2));
        EXPECT_THAT(blit({-2, 0, 9, 9}, 0), ElementsAre(2, 3, 4, -1, -1, -1));
        EXPECT_THAT(blit({1, 0, 2, 0}, 1), ElementsAre(-1, 1, 2, -1, -1, -1));
        EXPECT_THAT(blit({0, 0, 9, 9}, 5), testing::Each(-1));
    }
}

TEST(BlitsTest, CopyIgnoresTheOpacityAndOverlapsGoLeftToRight)
{
    const YBitmap noise = NoisePicture({9, 4}, 1);
    Canvas canvas(noise.GetSize());
    canvas.drawer.BitBlt(noise.GetRect(), noise, {}, 0, YColorOp::Copy);
    EXPECT_EQ(PixelsOf(canvas.bitmap), PixelsOf(noise));

    canvas.drawer.BitBlt({1, 0, 8, 0}, canvas.bitmap, {}, 255, YColorOp::Copy);
    EXPECT_EQ(canvas.At(8, 0), noise.GetColorAt(0, 0));
}

TEST(BlitsTest, PatternsKeepTheirPhaseWhenClipped)
{
    const auto tile = [](YRect sourceRect, bool throughSubDrawer) {
        return ColumnsShown(7, [&](YDrawer& drawer, const YBitmap& ramp) {
            YDrawer sub(drawer, YPoint{});
            (throughSubDrawer ? sub : drawer).PatBlt({-4, -1, 5, 0}, ramp, sourceRect);
        });
    };
    for (const bool throughSubDrawer : {false, true})
    {
        EXPECT_THAT(tile({1, 0, 3, 1}, throughSubDrawer), ElementsAre(2, 3, 1, 2, 3, 1, -1));
        EXPECT_THAT(tile({3, 0, 2, 1}, throughSubDrawer), testing::Each(-1));
    }
}

TEST(BlitsTest, SamplesBilinearly)
{
    const YBitmap ramp = Ramp({3, 2});
    EXPECT_EQ(SampleBilinear(ramp, 0.0f, 0.0f), YColor::FromRGB(18, 18, 0, 253));
    EXPECT_EQ(SampleBilinear(ramp, 0.5f, 0.25f), YColor::FromRGB(28, 23, 0, 253));
    EXPECT_EQ(SampleBilinear(ramp, 2.0f, 1.0f), YColor::FromRGB(58, 38, 0, 253));
    EXPECT_EQ(SampleBilinear(Ramp({1, 1}), 7.0f, 9.0f), YColor::FromRGB(19, 19, 0, 254));
    EXPECT_EQ(SampleBilinear(Ramp({1, 3}), 7.0f, 1.0f), YColor::FromRGB(19, 39, 0, 254));
}

TEST(BlitsTest, StretchesFromCornerToCorner)
{
    // Up and down, and pictures of one row or one column, which stand in for the second with the first unmixed.
    const std::pair<YSize, YSize> scalings[] = {
        {{10, 4}, {20, 7}}, {{10, 4}, {4, 3}}, {{9, 1}, {5, 6}}, {{1, 6}, {3, 13}}, {{30, 20}, {7, 45}}};
    for (const auto& [sourceSize, size] : scalings)
    {
        const YBitmap noise = NoisePicture(sourceSize, 2);
        Canvas canvas(size);
        canvas.drawer.StretchBlt(canvas.bitmap.GetRect(), noise, noise.GetRect(), 128, YColorOp::Copy);
        const float stepX = float(sourceSize.width - 1) / float(size.width - 1);
        const float stepY = float(sourceSize.height - 1) / float(size.height - 1);
        for (int y = 0; y < size.height; ++y)
        {
            for (int x = 0; x < size.width; ++x)
            {
                ASSERT_EQ(canvas.At(x, y),
                          SampleBilinear(noise, float(x) * stepX, float(y) * stepY).WithScaledAlpha(128))
                    << sourceSize.width << "x" << sourceSize.height << " at " << x << ", " << y;
            }
        }
    }

    const auto stretch = [](YRect rect, YRect sourceRect) {
        return ColumnsShown(6,
                            [&](YDrawer& drawer, const YBitmap& ramp) { drawer.StretchBlt(rect, ramp, sourceRect); });
    };
    EXPECT_THAT(stretch({-1, 0, 1, 0}, {0, 0, 4, 0}), ElementsAre(2, 4, -1, -1, -1, -1));
    EXPECT_THAT(stretch({0, 0, 5, 0}, {-2, 0, 3, 0}), ElementsAre(-1, -1, 0, 1, 2, 3));
    EXPECT_THAT(stretch({0, 0, 5, 0}, {2, 0, 7, 0}), ElementsAre(2, 3, 4, -1, -1, -1));
    EXPECT_THAT(stretch({1, 0, 1, 0}, {3, 0, 4, 0}), ElementsAre(-1, 3, -1, -1, -1, -1));
    EXPECT_THAT(stretch({0, 0, 5, 0}, {5, 0, 40, 0}), testing::Each(-1));
}

TEST(BlitsTest, BandsRepeatAlongOneAxis)
{
    const YBitmap ramp = Ramp({5, 5});
    Canvas column({1, 6});
    column.drawer.SetClipRect({0, 2, 0, 5});
    column.drawer.DrawBitmapLayout({0, 0, 0, 5}, ramp, {0, 1, 4, 3}, YBitmapFill::VPattern);
    EXPECT_THAT(Shown(column, &YColor::green), ElementsAre(-1, -1, 3, 1, 2, 3));

    const auto repeat = [](YRect sourceRect) {
        return ColumnsShown(7, [&](YDrawer& drawer, const YBitmap& source) {
            drawer.DrawBitmapLayout({0, 0, 6, 0}, source, sourceRect, YBitmapFill::HPattern);
        });
    };
    EXPECT_THAT(repeat({-3, 0, 40, 4}), ElementsAre(0, 1, 2, 3, 4, 0, 1));
    EXPECT_THAT(repeat({5, 0, 40, 4}), testing::Each(-1));
    EXPECT_THAT([&] { column.drawer.DrawBitmapLayout({}, ramp, {}, YBitmapFill{4}); },
                ThrowsText("Invalid bitmap layout flags specified for processing."));
}

TEST(BlitsTest, PalettedBitmapsAreSourcesButNeverDestinations)
{
    YBitmap::Palette palette;
    std::ranges::copy(NoisePicture({256, 1}, 3).GetPixels(), palette.begin());
    YBitmap paletted;
    paletted.CreatePaletted({7, 5}, palette);
    for (std::uint8_t next = 0; std::uint8_t & index : paletted.GetIndices())
        index = next += 7;
    YBitmap expanded(paletted.GetSize());
    std::ranges::copy(PixelsOf(paletted), expanded.GetPixels().begin());

    const auto drawnFrom = [](const YBitmap& source) {
        Canvas canvas({12, 12}, kOpaqueWhite);
        canvas.drawer.BitBlt({0, 0, 11, 11}, source, {1, 1}, 255, YColorOp::Copy);
        canvas.drawer.BitBlt({5, 5, 11, 11}, source, {});
        for (int fill = 0; fill < 4; ++fill)
            canvas.drawer.DrawBitmapLayout({1, 0, 11, 11}, source, source.GetRect(), YBitmapFill(fill), 100);
        return PixelsOf(canvas.bitmap);
    };
    EXPECT_EQ(drawnFrom(paletted), drawnFrom(expanded));
}

TEST(BlitsTest, ZerosOfAMaskWithoutSpansStillBlend)
{
    using enum YColorOp;
    const YColor background = YColor::FromRGB(200, 120, 40, 90);
    const YColor color = YColor::FromRGB(30, 140, 250, 160);
    const YColor lessByOne = YColor::FromRGB(199, 119, 39);
    const YColor added = YColor::FromRGB(230, 4, 34);
    const std::pair<YColorOp, YColor> cases[] = {
        {Alphablend, lessByOne},
        {Modulate, lessByOne},
        {Copy, color},
        {Color, lessByOne},
        {Invert, lessByOne},
        {Add, background},
        {Subtract, background},
        {Lighten, background},
        {Darken, background},
        {Difference, lessByOne},
        {IncContrast, lessByOne},
        {DecContrast, lessByOne},
        {LightenByContrast, background},
        {DarkenByContrast, background},
        {AddAndOverflow, added},
    };
    YAlphaMask mask;
    mask.SetSize({2, 1});
    for (const auto& [op, expected] : cases)
    {
        Canvas canvas({2, 1}, background);
        canvas.drawer.AlphaMask({0, 0, 1, 0}, mask, {}, color, op);
        EXPECT_EQ(canvas.At(0, 0).WithAlpha(0), expected.WithAlpha(0)) << GetEnumName(op);
    }

    // Overlay takes the colour where there is nothing to lay it over; Copy writes the effective alpha 0 everywhere.
    Canvas canvas({2, 1}, background.WithAlpha(0));
    canvas.drawer.AlphaMask({0, 0, 0, 0}, mask, {}, color, Overlay);
    canvas.drawer.AlphaMask({1, 0, 1, 0}, mask, {}, color, Copy);
    EXPECT_THAT(PixelsOf(canvas.bitmap), ElementsAre(color.WithAlpha(0), color.WithAlpha(0)));
}

TEST(BlitsTest, MasksWithSpansSkipTheirZeros)
{
    YAlphaMask mask;
    mask.SetSize({20, 2});
    for (const auto& [x, value] : {std::pair{15, 5}, {16, 128}, {18, 255}})
        mask.SetValue(x, 1, static_cast<std::uint8_t>(value));
    const auto alphas = [&] {
        Canvas canvas({6, 1}, kOpaqueBlack.WithAlpha(9));
        canvas.drawer.AlphaMask({-1, 0, 9, 0}, mask, {14, 1}, kOpaqueWhite.WithAlpha(127), YColorOp::Copy);
        std::vector<int> result;
        for (const YColor pixel : canvas.bitmap.GetPixels())
            result.push_back(pixel.alpha);
        return result;
    };
    EXPECT_THAT(alphas(), ElementsAre(2, 64, 0, 127, 0, 9));

    mask.BuildSpans();
    EXPECT_THAT(std::vector(mask.GetSpans().begin(), mask.GetSpans().end()),
                ElementsAre(AlphaMaskSpan{1, 15, 16}, AlphaMaskSpan{1, 18, 18}));
    EXPECT_THAT(alphas(), ElementsAre(2, 64, 9, 127, 9, 9));
}
} // namespace
