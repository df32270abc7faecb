/*
 * Reads an alpha mask from a stream: a header with the size, then the sectors one after another,
 * then a terminator. A sector is either one value for its whole area or a byte for each pixel.
 * Unknown sector states and a wrong terminator throw, and the mask then keeps its new size and the
 * sectors read so far.
 */
#include "core/object/YException.h"
#include "data/streams/YMemoryStream.h"
#include "gui/graphics/bitmaps/YAlphaMask.h"

namespace
{
constexpr std::uint32_t kUniformSector = 0;
constexpr std::uint32_t kDetailedSector = 1;
constexpr std::uint32_t kTerminator = 0x4B53414D; // "MASK"

// Filled straight from the file in one read, so the order and width of the fields are the format.
struct Header
{
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t unused[3]; ///< the sector grid, which follows from the size, and two reserved words
};

/// The file is little-endian, like the processor.
template <class T>
T ReadValue(YStream& stream)
{
    T value;
    stream.ReadExactly(&value, sizeof value);
    return value;
}
} // namespace

void YAlphaMask::Read(YStream& stream)
{
    const auto header = ReadValue<Header>(stream);
    // Has to come before the loop, as the size determines the sectors.
    SetSize({SaturateCoordinate(header.width), SaturateCoordinate(header.height)});

    for (Sector& sector : sectors_)
    {
        switch (ReadValue<std::uint32_t>(stream))
        {
        case kUniformSector:
            // Stored as 32 bits, of which the lowest 8 are kept.
            sector.value = static_cast<std::uint8_t>(ReadValue<std::uint32_t>(stream));
            break;
        case kDetailedSector:
            sector.detail.resize(kSectorArea);
            stream.ReadExactly(sector.detail.data(), kSectorArea);
            break;
        default:
            ThrowInvalidFileContents("Invalid sector state.");
        }
    }

    if (ReadValue<std::uint32_t>(stream) != kTerminator)
        ThrowInvalidFileContents("No alpha mask terminator found.");
}

void YAlphaMask::LoadFromMemory(std::span<const std::uint8_t> bytes)
{
    YMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    // Reading stops after the terminator, so bytes behind it are ignored.
    Read(stream);
}
