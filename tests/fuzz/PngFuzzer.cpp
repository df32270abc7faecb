#include "fuzz/PictureFuzzing.h"

#include <zlib.h>

namespace
{
std::uint32_t BigEndianAt(std::span<const std::uint8_t> file, std::size_t offset)
{
    return __builtin_bswap32(NumberAt<std::uint32_t>(file, offset));
}

/// Otherwise nearly every mutation would end at libpng's checksum test.
void MendChecksums(std::span<std::uint8_t> file)
{
    // After the signature, each chunk is a length, a type, the data, and the checksum of type and data.
    for (std::size_t chunk = 8; chunk + 12 + BigEndianAt(file, chunk) <= file.size();)
    {
        const std::uint32_t checked = BigEndianAt(file, chunk) + 4;
        const std::uint32_t sum = __builtin_bswap32(static_cast<std::uint32_t>(crc32(0, &file[chunk + 4], checked)));
        std::memcpy(&file[chunk + 4 + checked], &sum, sizeof sum);
        chunk += checked + 8;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector file(data, data + size);
    if (IsSlowToCreate(BigEndianAt(file, 16), BigEndianAt(file, 20)))
        return 0;

    MendChecksums(file);
    YBitmap picture;
    ReadOrRefuse(file, [&](YStream& stream) { picture.ReadPNG(stream); });
    DrawFrom(picture);
    return 0;
}
