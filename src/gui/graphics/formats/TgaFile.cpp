/*
 * Reads TGA pictures into a YBitmap. Header takes the fields it needs from the start of the
 * stream, and ReadTGA checks them, allocates a paletted or true-colour bitmap and fills it through
 * ReadPixels. That picks the raw or the run-length reader, both of which turn bytes into pixels
 * with the Decode overload for the pixel type. The stream is consumed in file order: header,
 * identification field, colour map, pixels.
 */
#include "core/object/YException.h"
#include "data/streams/YStream.h"
#include "gui/graphics/bitmaps/YBitmap.h"

namespace
{
/// The fields that matter of the 18 bytes that start the file.
struct Header
{
    explicit Header(YStream& stream)
    {
        std::uint8_t bytes[18];
        if (stream.Read(bytes, sizeof bytes) < static_cast<int>(sizeof bytes))
            ThrowInvalidFileContents("No TGA header present.");

        // Words are stored low byte first: the bytes 0x20 0x03 give 0x0320, which is 800.
        const auto word = [&](int offset) { return bytes[offset] | bytes[offset + 1] << 8; };
        idLength = bytes[0];
        hasColorMap = bytes[1] != 0;
        // Bit 3 of the image type marks the compressed kinds: type 10 has it, its raw counterpart
        // 2 does not.
        isRunLengthEncoded = (bytes[2] & 0x08) != 0;
        colorMapLength = word(5);
        colorMapBits = bytes[7];
        // Sizes of 0x8000 and above turn negative here, so ReadTGA treats them as an empty
        // picture.
        size = {static_cast<std::int16_t>(word(12)), static_cast<std::int16_t>(word(14))};
        pixelBits = bytes[16];
        isTopDown = (bytes[17] & 0x20) != 0;
    }

    int idLength;
    bool hasColorMap;
    bool isRunLengthEncoded;
    int colorMapLength;
    int colorMapBits;
    YSize size;
    int pixelBits;
    bool isTopDown;
};

void RequireValidHeader(bool isValid)
{
    if (!isValid)
        ThrowInvalidFileContents("Invalid TGA header.");
}

void Decode(std::span<const std::uint8_t> bytes, std::uint8_t& index)
{
    index = bytes[0];
}

void Decode(std::span<const std::uint8_t> bytes, YColor& color)
{
    switch (bytes.size())
    {
    case 1:
        color = {bytes[0], bytes[0], bytes[0], 255};
        break;
    case 2:
    {
        // The fields are only shifted, so the channels reach 248 and the alpha 128.
        const int word = bytes[0] | bytes[1] << 8;
        // Five bits each of red, green and blue below one bit of alpha: 0xFC00 gives red 248,
        // green 0, blue 0 and alpha 128.
        color = YColor::FromRGB((word >> 10 & 31) * 8, (word >> 5 & 31) * 8, (word & 31) * 8, (word >> 15) * 128);
        break;
    }
    default:
        // Three or four bytes, stored as blue, green, red and then alpha if present.
        color = YColor::FromRGB(bytes[2], bytes[1], bytes[0], bytes.size() == 4 ? bytes[3] : 255);
    }
}

template <class Pixel>
void ReadRaw(YStream& stream, std::span<Pixel> pixels, int bits)
{
    // `bits` must be a multiple of 8 and at least 8, or the division below would be by zero.
    // ReadTGA ensures this before each call.
    const auto pixelSize = static_cast<std::size_t>(bits / 8);
    std::uint8_t buffer[4096];
    while (!pixels.empty())
    {
        // Whole pixels only, so none is split between two reads: at 3 bytes each, 1365 pixels take
        // 4095 of the 4096 bytes.
        const std::size_t count = std::min(pixels.size(), sizeof buffer / pixelSize);
        stream.ReadExactly(buffer, static_cast<int>(count * pixelSize));
        for (std::size_t i = 0; i < count; ++i)
            Decode({buffer + i * pixelSize, pixelSize}, pixels[i]);
        pixels = pixels.subspan(count);
    }
}

template <class Pixel>
void ReadRunLengthEncoded(YStream& stream, std::span<Pixel> pixels, int bits)
{
    constexpr std::uint8_t kRunFlag = 0x80;
    while (!pixels.empty())
    {
        std::uint8_t packetHeader = 0;
        stream.ReadExactly(&packetHeader, 1);
        // The low seven bits hold the length less one: 0x82 repeats one pixel 3 times, 0x02
        // precedes 3 separate pixels. A packet is at least one pixel long, so the loop ends, and
        // it is cut at the end of the picture.
        const auto packet = pixels.first(std::min<std::size_t>(packetHeader % kRunFlag + 1u, pixels.size()));
        if (packetHeader & kRunFlag)
        {
            ReadRaw(stream, packet.first(1), bits);
            std::ranges::fill(packet, Pixel{packet[0]});
        }
        else
        {
            ReadRaw(stream, packet, bits);
        }
        pixels = pixels.subspan(packet.size());
    }
}

template <class Pixel>
void ReadPixels(YStream& stream, const Header& header, std::span<Pixel> pixels, int bits)
{
    (header.isRunLengthEncoded ? ReadRunLengthEncoded<Pixel> : ReadRaw<Pixel>)(stream, pixels, bits);
}
} // namespace

void YBitmap::ReadTGA(YStream& stream, bool systemBacking)
{
    Free();
    const Header header(stream);
    stream.Seek(header.idLength, YSeekOrigin::Current);

    Palette palette;
    const auto colorMapLength = static_cast<std::size_t>(header.colorMapLength);
    if (header.hasColorMap)
        RequireValidHeader(colorMapLength <= palette.size() &&
                           (header.colorMapBits == 24 || header.colorMapBits == 32));
    // The bitmap stays empty after the Free above, and no error is raised.
    if (header.size.IsEmpty())
        return;

    if (header.hasColorMap)
    {
        // Entries beyond the file's colour map keep the value that Palette gives them.
        ReadRaw(stream, std::span(palette.data(), colorMapLength), header.colorMapBits);
        CreatePaletted(header.size, palette);
        ReadPixels(stream, header, GetIndices(), 8);
    }
    else
    {
        RequireValidHeader(header.pixelBits % 8 == 0 && header.pixelBits >= 8 && header.pixelBits <= 32);
        Create(header.size, systemBacking);
        ReadPixels(stream, header, GetPixels(), header.pixelBits);
    }

    // Rows were stored in file order, which starts at the bottom unless the header says otherwise.
    if (!header.isTopDown)
        FlipVertical();
}

void YBitmap::LoadFromResource(const YResourceTable::Resource& resource, bool systemBacking)
{
    // Everything that holds for ReadTGA holds here too, including that the old picture is freed
    // first.
    ReadTGA(*resource.Open(), systemBacking);
}
