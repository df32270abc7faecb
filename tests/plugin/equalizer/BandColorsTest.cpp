/*
 * Pins the band colours: the hue is band * 255 / 8 rounded down, so band 3 has 95, and band 8
 * looks like band 0 again.
 */
#include "plugin/equalizer/BandColors.h"
#include "gui/graphics/colors/YHSV.h"

#include <gtest/gtest.h>

TEST(BandColors, AlternateInBrightnessAndRepeatAfterEightHues)
{
    constexpr std::uint8_t kHues[] = {0, 31, 63, 95, 127, 159, 191, 223, 0, 31};
    for (int band = 0; band < 10; ++band)
    {
        const std::uint8_t value = band % 2 == 0 ? 120 : 60;
        EXPECT_EQ(GetBandColor(band), HSVToBGR({kHues[band], 100, value})) << band;
    }
    EXPECT_EQ(GetBandColor(0).alpha, 255);
}
