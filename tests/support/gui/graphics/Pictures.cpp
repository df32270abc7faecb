/*
 * Makes bitmaps with known pixels, reads bitmaps back as flat lists that tests can compare, and
 * writes them as PNG files. The PrintTo overloads are the hooks that GoogleTest looks for when it
 * prints a value in a failure message.
 */
#include "support/gui/graphics/Pictures.h"

#include "gui/graphics/colors/ColorText.h"

#include <bit>
#include <filesystem>
#include <fstream>
#include <random>

YBitmap SolidPicture(YSize size, YColor color)
{
    YBitmap picture(size);
    std::ranges::fill(picture.GetPixels(), color);
    return picture;
}

YBitmap NoisePicture(YSize size, unsigned seed)
{
    YBitmap picture(size);
    // The standard fixes this generator's output, so a seed gives the same numbers with any
    // standard library.
    std::mt19937 random(seed);
    for (YColor& pixel : picture.GetPixels())
        pixel = std::bit_cast<YColor>(static_cast<std::uint32_t>(random()));
    return picture;
}

std::vector<YColor> PixelsOf(const YBitmap& bitmap)
{
    std::vector<YColor> pixels;
    // Row by row: in a bitmap 3 pixels wide, (1, 2) lands at index 2 * 3 + 1 = 7.
    for (int y = 0; y < bitmap.GetHeight(); ++y)
    {
        for (int x = 0; x < bitmap.GetWidth(); ++x)
            pixels.push_back(bitmap.GetColorAt(x, y));
    }
    return pixels;
}

void SavePicture(const YBitmap& bitmap, const std::string& name)
{
    YMemoryStream png;
    bitmap.WritePNG(png);
    // The path is relative to the working directory, and opening a file stream does not create
    // folders.
    std::filesystem::create_directories("build/pictures");
    std::ofstream("build/pictures/" + name + ".png", std::ios::binary) << png.GetChars();
}

void PrintTo(YColor color, std::ostream* stream)
{
    *stream << '#' << ColorToHexText(color);
}

void PrintTo(YPoint point, std::ostream* stream)
{
    *stream << '(' << point.x << ", " << point.y << ')';
}

void PrintTo(YSize size, std::ostream* stream)
{
    *stream << size.width << " x " << size.height;
}

void PrintTo(const YRect& rect, std::ostream* stream)
{
    *stream << '{' << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << '}';
}
