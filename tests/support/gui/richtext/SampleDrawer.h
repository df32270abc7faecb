/*
 * Paints into a bitmap that the object itself holds, and answers questions about style from fixed
 * tables, so that drawing code can be tested against known sizes and colours. The constructor
 * attaches the bitmap and prepares the icon, the picture and the fonts, which the overrides then
 * hand out. Lengths follow `scale`, which may be changed at any time, while metrics do not.
 */
#pragma once

#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphics/drawers/YDrawerToYBitmap.h"
#include "gui/graphics/fonts/YFont.h"

/// A styled drawer that needs no window. It has a bitmap of its own, light text on dark paper, icons of 10 x 10,
/// pictures of 30 x 24, and metrics that equal their numbers.
class SampleDrawer : public YDrawerToYBitmap
{
public:
    static constexpr YColor kPaper = YColor::FromRGB(36, 40, 48);

    explicit SampleDrawer(YSize size = {300, 200}) : picture(size)
    {
        // Members are constructed after the base, so the bitmap can be attached only here in the
        // body.
        SetBitmap(&picture);
        std::ranges::fill(picture.GetPixels(), kPaper);
        YDrawerToYBitmap(icon_).FillCircle({5, 5}, 4, YColor::FromRGB(255, 160, 40), YColorOp::Overlay);
        std::ranges::fill(bitmap_.GetPixels(), YColor::FromRGB(70, 160, 255));

        // One size for each YStdFont in the order of the enum; the loop needs an entry for every
        // font.
        constexpr double kSizes[] = {12, 12, 12, 9, 14, 17, 20, 24};
        for (std::size_t i = 0; i < fonts_.size(); ++i)
        {
            fonts_[i].LoadEmbedded();
            fonts_[i].SetStyle(YStdFont(i) == YStdFont::Bold, YStdFont(i) == YStdFont::Italic);
            fonts_[i].SetSize(kSizes[i]);
        }
    }

    const YBitmap& GetStdIcon(YStdIcon) const override { return icon_; }
    const YBitmap& GetStdBitmap(YStdBitmap) const override { return bitmap_; }
    int GetMetric(YStdMetric metric) const override { return static_cast<int>(metric); }
    int GetStateMetric() const override { return 255; }
    int ScaleX(int length) const override { return length * scale; }
    int ScaleY(int length) const override { return length * scale; }

    const YFont& GetStdFont(std::optional<YStdFont> font = {}) const override
    {
        return fonts_[static_cast<std::size_t>(font.value_or(YStdFont::Normal))];
    }

    YColor GetStdColor(YStdColor color) const override
    {
        // Indexed by the value of YStdColor, so the rows must keep the order of that enum.
        constexpr int kColors[][3] = {{230, 230, 230}, {140, 150, 170}, {255, 200, 80}, {255, 255, 255},
                                      {110, 110, 110}, {255, 90, 80},   {90, 220, 110}, {100, 160, 255}};
        const auto& [red, green, blue] = kColors[static_cast<int>(color)];
        return YColor::FromRGB(red, green, blue);
    }

    YBitmap picture;
    int scale = 1;

private:
    YBitmap icon_{{10, 10}};
    YBitmap bitmap_{{30, 24}};
    std::array<YFont, kEnumCount<YStdFont>> fonts_;
};
