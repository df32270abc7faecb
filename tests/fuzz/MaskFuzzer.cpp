/*
 * Reads arbitrary bytes as an alpha mask and blends what the reader leaves onto a small bitmap.
 */
#include "fuzz/PictureFuzzing.h"
#include "gui/graphics/bitmaps/YAlphaMask.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span file(data, size);
    if (IsSlowToCreate(NumberAt<std::uint32_t>(file, 0), NumberAt<std::uint32_t>(file, 4)))
        return 0;

    YAlphaMask mask;
    ReadOrRefuse(file, [&](YStream& stream) { mask.Read(stream); });
    // The offset leaves 18 pixels of mask for a target of 20; a mask 10 wide gives -8.
    YBitmap target({20, 20});
    BlitAlphaMask(target, target.GetRect(), mask, {mask.GetWidth() - 18, mask.GetHeight() - 18}, kOpaqueWhite,
                  YColorOp::Alphablend);
    return 0;
}
