/*
 * Turns a preset's hex text into a swatch bitmap and checks its size, colour and alpha at scales
 * 1.0 and 1.5. One helper serves both fixtures and stores the bitmap in the fixture; a second call
 * replaces it, so a reference from an earlier call must not be used after that.
 */
#include "gui/editors/color/ColorPresetRow.h"
#include "data/xml/YXMLItem.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "support/gui/styles/StyledTest.h"

namespace
{

class ColorPresetRowTest : public StyledTest
{
protected:
    explicit ColorPresetRowTest(double scale = 1.0) : StyledTest(scale) {}

    const YBitmap& Swatch(const char* value)
    {
        preset.SetAttribute("value", value);
        EXPECT_TRUE(MakeColorPresetRow(preset, window));
        swatch = MakeColorPresetSwatch(preset, window);
        return *swatch;
    }

    YXMLItem preset{"preset"};
    std::shared_ptr<YBitmap> swatch;
};

TEST_F(ColorPresetRowTest, EverySwatchPixelIsThePresetsColourWithItsAlpha)
{
    const YBitmap& swatch = Swatch("00FF0080");
    EXPECT_EQ(swatch.GetSize(), (YSize{48, 24}));
    for (const YColor pixel : swatch.GetPixels())
        ASSERT_EQ(pixel, YColor::FromRGB(0, 255, 0, 128));
    EXPECT_EQ(Swatch("12345").GetPixels()[0].alpha, 255) << "a short text is opaque";
}

class ScaledColorPresetRowTest : public ColorPresetRowTest
{
protected:
    ScaledColorPresetRowTest() : ColorPresetRowTest(1.5) {}
};

TEST_F(ScaledColorPresetRowTest, TheSwatchFollowsTheStylesScale)
{
    // The base size of 48 by 24 times 1.5 gives 72 by 36.
    EXPECT_EQ(Swatch("FF0000FF").GetSize(), (YSize{72, 36}));
}

} // namespace
