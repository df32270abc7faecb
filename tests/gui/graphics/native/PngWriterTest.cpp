/*
 * Writes one true-colour and one paletted bitmap as PNG, lets ImageMagick decode them, and
 * compares the raw bytes with the bitmap's own pixels.
 */
#include "../GraphicsTest.h"
#include "support/TestFolder.h"
#include "support/data/TestFiles.h"

#include <cstdlib>

namespace
{
TEST(PngWriterTest, ImageMagickSeesThePixelsThatWereWritten)
{
    const YBitmap noise = NoisePicture({16, 16}, 1);
    YBitmap::Palette palette;
    std::ranges::copy(noise.GetPixels(), palette.begin());
    YBitmap paletted;
    paletted.CreatePaletted({5, 3}, palette);
    // Fifteen pixels get the indices 17, 34 and so on up to 15 * 17 = 255, the last palette entry.
    for (std::uint8_t next = 0; std::uint8_t & index : paletted.GetIndices())
        index = next += 17;

    for (const YBitmap& bitmap : {noise, paletted})
    {
        YMemoryStream png;
        bitmap.WritePNG(png);
        WriteTestFile(TestPath("picture.png"), png.GetChars());
        const std::string command = "cd '" + TestFolder().string() + "' && convert picture.png -depth 8 bgra:pixels";
        // Stops here on failure, because the second round would otherwise read the pixels left by
        // the first.
        ASSERT_EQ(std::system(command.c_str()), 0);

        const std::vector<YColor> pixels = PixelsOf(bitmap);
        EXPECT_EQ(ReadTestFile(TestPath("pixels")),
                  std::string(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(YColor)));
    }
}
} // namespace
