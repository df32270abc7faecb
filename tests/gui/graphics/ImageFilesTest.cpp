/*
 * Feeds files held in strings to the readers of PNG, TGA and mask pictures and compares the pixels
 * or the exact error text. Most bytes come from a fixture and, where a failure is wanted, are
 * damaged with Patched or substr. ReadPng, ReadTga and ReadMask then hand them to the reader under
 * test. Other tests write a picture first, or build a resource table in memory, and read that
 * back.
 */
#include "GraphicsTest.h"
#include "data/streams/YZLibStream.h"

#include <fstream>

namespace
{
using namespace std::string_literals;

const std::string kReadError = "Could not read required data from stream.";
const std::string kInvalid = "Invalid file contents. ";

// The path is relative, so the tests must run from the directory that holds "tests". A file that
// cannot be opened gives an empty string, not an error here.
std::string Fixture(const std::string& name)
{
    std::ifstream file("tests/gui/graphics/fixtures/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

YMemoryStream StreamOver(const std::string& bytes)
{
    return {bytes.data(), static_cast<std::int32_t>(bytes.size())};
}

YBitmap ReadPng(const std::string& bytes)
{
    YMemoryStream stream = StreamOver(bytes);
    YBitmap bitmap;
    bitmap.ReadPNG(stream);
    return bitmap;
}

YBitmap ReadTga(const std::string& bytes)
{
    YMemoryStream stream = StreamOver(bytes);
    YBitmap bitmap;
    bitmap.ReadTGA(stream);
    return bitmap;
}

YAlphaMask ReadMask(const std::string& bytes)
{
    YAlphaMask mask;
    mask.LoadFromMemory({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    return mask;
}

// Overwrites bytes in place, so later offsets stay valid. A patch that holds a zero byte needs the
// s suffix, because a plain literal would end there.
std::string Patched(std::string bytes, std::size_t offset, const std::string& patch)
{
    return bytes.replace(offset, patch.size(), patch);
}

TEST(ImageFilesTest, ReadsWhatImageMagickWrites)
{
    const struct
    {
        std::string name;
        const char* background;
        bool isPaletted;
    } files[] = {
        {"rgb.png", "102030", false},
        {"rgb16.png", "102030", false},
        {"rgba.png", "10203040", false},
        {"interlaced.png", "10203040", false},
        {"palette2.png", "102030", true},
        {"palette-alpha.png", "00000000", true},
        {"grey1.png", "000000", true},
        {"grey16.png", "202020", true},
        {"grey-alpha.png", "20202040", false},
        {"rgb.tga", "102030", false},
        {"rgba-rle-bottom-up.tga", "10203040", false},
        {"palette-bottom-up.tga", "102030", true},
        {"palette-rle.tga", "102030", true},
        {"grey.tga", "202020", false},
    };
    for (const auto& file : files)
    {
        const bool isGrey = file.name.starts_with("grey");
        // The pictures are 5 by 3. The marks at index 1, the second pixel of the top row, and
        // index 14, the last of the bottom row, make a flipped or mirrored result fail.
        std::vector<YColor> expected(15, ColorFromHexText(file.background));
        expected[1] = isGrey ? kOpaqueWhite : YColor::FromRGB(255, 0, 0);
        expected[14] = isGrey ? kOpaqueWhite : YColor::FromRGB(0, 0, 255);

        const YBitmap bitmap = (file.name.ends_with("png") ? ReadPng : ReadTga)(Fixture(file.name));
        EXPECT_EQ(bitmap.GetWidth(), 5) << file.name;
        EXPECT_EQ(PixelsOf(bitmap), expected) << file.name;
        EXPECT_EQ(bitmap.IsPaletted(), file.isPaletted) << file.name;
    }
}

TEST(ImageFilesTest, PngFilesComeBackAsWritten)
{
    for (const YBitmap& original :
         {NoisePicture({13, 7}, 1), ReadPng(Fixture("palette2.png")), ReadPng(Fixture("palette-alpha.png"))})
    {
        YMemoryStream stream;
        original.WritePNG(stream);
        const YBitmap copy = ReadPng(std::string(stream.GetChars()));
        EXPECT_EQ(PixelsOf(copy), PixelsOf(original));
        EXPECT_EQ(copy.IsPaletted(), original.IsPaletted());
    }
}

TEST(ImageFilesTest, PngFailuresBecomeExceptions)
{
    const std::string png = Fixture("rgba.png");
    // The cut of 24 bytes takes the 12-byte closing chunk and 12 bytes before it. The patch at 45
    // lies behind the header chunk, which ends at byte 33, so the damage shows up only after a
    // good start.
    for (const std::string& damaged :
         {""s, "no picture at all"s, png.substr(0, png.size() - 24), Patched(png, 45, "??")})
        EXPECT_THAT([&] { ReadPng(damaged); }, ThrowsText("Error loading a PNG file."));

    // A plain YStream serves as one that can neither be read nor written. The empty bitmap gets
    // its own message even with this stream, so emptiness has to be noticed first.
    YStream failing;
    EXPECT_THAT([&] { YBitmap().ReadPNG(failing); }, ThrowsText("Error loading a PNG file."));
    EXPECT_THAT([&] { YBitmap({1, 1}).WritePNG(failing); }, ThrowsText("Error saving a PNG file."));
    EXPECT_THAT([&] { YBitmap().WritePNG(failing); }, ThrowsText("Empty image cannot be saved to PNG."));
}

TEST(ImageFilesTest, TgaSkipsTheIdAndCutsAnOverlongRun)
{
    // The last packet repeats its colour beyond the end of the picture, yet only the two remaining
    // pixels are filled. Five-bit channels are multiplied by 8, so a full one is 31 * 8 = 248.
    const std::string header = "\x03\0\x0A\0\0\0\0\0\0\0\0\0\x03\0\x01\0\x10\x20"s;
    EXPECT_THAT(PixelsOf(ReadTga(header + "id!" + "\0\xFF\xFF"s + "\xFF\x00\x7C"s)),
                testing::ElementsAre(YColor{248, 248, 248, 128}, YColor{0, 0, 248, 0}, YColor{0, 0, 248, 0}));
}

TEST(ImageFilesTest, TgaFailures)
{
    const std::string rgb = Fixture("rgb.tga");
    const std::string paletted = Fixture("palette-bottom-up.tga");
    // The header takes 18 bytes, so 17 count as none. Width and height start at offset 12, low
    // byte first, so FF 7F reads as 32767.
    const std::pair<std::string, std::string> cases[] = {
        {rgb.substr(0, 17), kInvalid + "No TGA header present."},
        {Patched(rgb, 16, "\x0F"), kInvalid + "Invalid TGA header."},
        {Patched(paletted, 5, "\x01\x01"), kInvalid + "Invalid TGA header."},
        {Patched(paletted, 7, "\x10"), kInvalid + "Invalid TGA header."},
        {Patched(paletted, 7, "\x28"), kInvalid + "Invalid TGA header."},
        {Patched(rgb, 12, "\xFF\x7F\xFF\x7F"), "Image of 32767 x 32767 pixels is too large."},
        {rgb.substr(0, 30), kReadError},
        {paletted.substr(0, 30), kReadError},
    };
    for (const auto& test : cases)
        EXPECT_THAT([&] { ReadTga(test.first); }, ThrowsText(test.second));
    // A width of 0x8000 raises no exception; the result is an empty bitmap.
    EXPECT_TRUE(ReadTga(Patched(rgb, 12, "\0\x80"s)).IsEmpty());
}

TEST(ImageFilesTest, ACompressedResourceLoadsEveryTime)
{
    const std::string tga = Fixture("rgb.tga");
    YMemoryStream packed;
    YZLibStream zlib(packed, YZLibStream::Mode::Compress);
    zlib.Write(tga.data(), static_cast<std::int32_t>(tga.size()));
    // Has to come before GetChars, or the packed data would lack its end.
    zlib.Terminate();

    const std::string data(packed.GetChars());
    const std::string index = R"(<solution><resources><resource id="logo" offset="0" compressed="1" size=")" +
                              std::to_string(data.size()) + R"("/></resources></solution>)";
    // Each word becomes four bytes, low byte first, with only the lowest filled in, so index and
    // data must both stay under 256 bytes.
    const std::size_t words[] = {0, index.size(), data.size()};
    std::string blob;
    for (const std::size_t word : words)
        blob += static_cast<char>(word) + "\0\0\0"s;
    blob += index + data;

    YMemoryStream stream = StreamOver(blob);
    YResourceTable table;
    table.Read(stream);
    // The second round shows that loading leaves the table's entry usable.
    for (int time = 0; time < 2; ++time)
    {
        YBitmap bitmap;
        bitmap.LoadFromResource(table.Find("logo"));
        EXPECT_EQ(PixelsOf(bitmap), PixelsOf(ReadTga(tga)));
    }
}

TEST(ImageFilesTest, ReadsTheMasksOfTheWriter)
{
    const std::string bytes = Fixture("dot.mask");
    const YAlphaMask mask = ReadMask(bytes);
    ASSERT_EQ(mask.GetSize(), (YSize{24, 20}));
    for (int y = 0; y < 20; ++y)
    {
        // The one differing spot, {17, 3}, is off centre both ways, so swapped or mirrored axes
        // are noticed.
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(mask.GetValue(x, y), x == 17 && y == 3 ? 255 : 7);
    }
    EXPECT_EQ(ReadMask(Patched(bytes, 24, "\xFF\x01")).GetValue(0, 0), 255);
    EXPECT_TRUE(ReadMask(std::string(20, '\0') + "MASK").IsEmpty());

    // A width overwritten with FF FF FF FF is reported as 2147483647, the largest int, while 20 is
    // still the fixture's height.
    const std::pair<std::string, std::string> cases[] = {
        {bytes.substr(0, 100), kReadError},
        {Patched(bytes, 20, "\x02"), kInvalid + "Invalid sector state."},
        {Patched(bytes, bytes.size() - 1, "?"), kInvalid + "No alpha mask terminator found."},
        {Patched(bytes, 0, "\xFF\xFF\xFF\xFF"), "Image of 2147483647 x 20 pixels is too large."},
    };
    for (const auto& test : cases)
        EXPECT_THAT([&] { ReadMask(test.first); }, ThrowsText(test.second));
}
} // namespace
