/*
 * Reads arbitrary bytes as a TGA picture and draws the result.
 */
#include "fuzz/PictureFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span file(data, size);
    // A TGA header holds width and height at these offsets.
    if (IsSlowToCreate(NumberAt<std::uint16_t>(file, 12), NumberAt<std::uint16_t>(file, 14)))
        return 0;

    YBitmap picture;
    ReadOrRefuse(file, [&](YStream& stream) { picture.ReadTGA(stream); });
    DrawFrom(picture);
    return 0;
}
