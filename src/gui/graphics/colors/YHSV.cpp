#include "gui/graphics/colors/YHSV.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr int kHueSectors = 6;
constexpr int kGreenHue = 85;
constexpr int kBlueHue = 170;

/// In each sixth of the hue circle one channel is at its highest, one at its lowest, and one on its way between.
YColor ArrangeSector(int sector, int highest, int lowest, int rising, int falling, int alpha)
{
    switch (sector)
    {
    case 0:
        return YColor::FromRGB(highest, rising, lowest, alpha);
    case 1:
        return YColor::FromRGB(falling, highest, lowest, alpha);
    case 2:
        return YColor::FromRGB(lowest, highest, rising, alpha);
    case 3:
        return YColor::FromRGB(lowest, falling, highest, alpha);
    case 4:
        return YColor::FromRGB(rising, lowest, highest, alpha);
    default:
        return YColor::FromRGB(highest, lowest, falling, alpha);
    }
}

/// The brightest channel: the value of the colour.
std::uint8_t ValueOf(YColor color) noexcept
{
    return std::max({color.red, color.green, color.blue});
}

/// The hue and saturation of the tint at a given value: what ColorizeWithSaturation() mixes in.
YColor TintAtValue(YHSV tint, std::uint8_t value) noexcept
{
    tint.value = value;
    return HSVToBGR(tint);
}

/// A NaN gives 0.
float LimitToChannel(float level)
{
    return level > 0.0f ? std::min(level, 255.0f) : 0.0f;
}
} // namespace

YHSV BGRToHSV(YColor color) noexcept
{
    const std::uint8_t value = ValueOf(color);
    const int spread = value - std::min({color.red, color.green, color.blue});
    if (spread == 0)
        return {0, 0, value};

    const auto turn = [spread](int difference) { return difference * 255 / (kHueSectors * spread); };
    int hue = 0;
    if (color.red == value)
        hue = turn(color.green - color.blue);
    else if (color.green == value)
        hue = kGreenHue + turn(color.blue - color.red);
    else
        hue = kBlueHue + turn(color.red - color.green);
    return {static_cast<std::uint8_t>(hue), static_cast<std::uint8_t>(spread * 255 / value), value};
}

YColor HSVToBGR(YHSV hsv, std::uint8_t alpha) noexcept
{
    if (hsv.saturation == 0)
        return {hsv.value, hsv.value, hsv.value, alpha};

    const int position = hsv.hue * kHueSectors;
    const int fraction = position % 256;
    const auto lowered = [hsv](int amount) { return ((255 - amount) * (hsv.value + 1)) >> 8; };
    const int rising = lowered(((hsv.saturation + 1) * (255 - fraction)) >> 8);
    const int falling = lowered(((hsv.saturation + 1) * fraction) >> 8);
    return ArrangeSector(position / 256, hsv.value, lowered(hsv.saturation), rising, falling, alpha);
}

void HSVFloatToBGR(YColor& color, float hue, float saturation, float value) noexcept
{
    if (saturation == 0.0f)
    {
        const int grey = static_cast<int>(LimitToChannel(value * 255.0f));
        color = YColor::FromRGB(grey, grey, grey, color.alpha);
        return;
    }

    const float position = hue * kHueSectors;
    if (!(position > -1.0f && position < kHueSectors))
        return;

    const int sector = static_cast<int>(position);
    const float fraction = position - static_cast<float>(sector);
    const auto lowered = [value](float amount) {
        return static_cast<int>(std::lround(LimitToChannel((1.0f - amount) * value * 255.0f)));
    };
    color = ArrangeSector(sector, lowered(0.0f), lowered(saturation), lowered((1.0f - fraction) * saturation),
                          lowered(fraction * saturation), color.alpha);
}

YColor Colorize(YColor color, YColor tint) noexcept
{
    YHSV target = BGRToHSV(color);
    target.hue = BGRToHSV(tint).hue;
    return MixRGB(color, HSVToBGR(target), tint.alpha);
}

YColor ColorizeWithSaturation(YColor color, YColor tint) noexcept
{
    return MixRGB(color, TintAtValue(BGRToHSV(tint), ValueOf(color)), tint.alpha);
}

void ColorizeWithSaturation(std::span<YColor> colors, YColor tint) noexcept
{
    // A colour enters only through its value, so the tint is worked out once for each of the 256 values.
    const YHSV hsv = BGRToHSV(tint);
    std::array<YColor, 256> tinted;
    for (std::size_t value = 0; value < tinted.size(); ++value)
        tinted[value] = TintAtValue(hsv, static_cast<std::uint8_t>(value));
    for (YColor& color : colors)
        color = MixRGB(color, tinted[ValueOf(color)], tint.alpha);
}
