/*
 * Derives a band's colour from its number alone, without a table.
 */
#include "plugin/equalizer/BandColors.h"

#include "gui/graphics/colors/YHSV.h"

YColor GetBandColor(int band) noexcept
{
    constexpr int kHueCount = 8;
    constexpr int kHighestHue = 255;
    constexpr std::uint8_t kSaturation = 100;
    constexpr std::uint8_t kBright = 120;
    constexpr std::uint8_t kDark = 60;

    // Multiplying before dividing keeps the integer steps even: band 3 gives 765 / 8 = 95.
    const auto hue = static_cast<std::uint8_t>(band % kHueCount * kHighestHue / kHueCount);
    return HSVToBGR({hue, kSaturation, band % 2 == 0 ? kBright : kDark});
}
