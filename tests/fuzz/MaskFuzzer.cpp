#include "core/object/YException.h"
#include "data/streams/YMemoryStream.h"
#include "gui/graphics/bitmaps/YAlphaMask.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphics/kernels/Blits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    YMemoryStream stream(data, static_cast<std::int32_t>(size));
    YAlphaMask picture;
    try
    {
        picture.Read(stream);
    }
    catch (const YException&)
    {
        // What was read before the failure must still be safe to draw.
    }

    YBitmap target({20, 20});
    BlitAlphaMask(target, target.GetRect(), picture, {1, 1}, kOpaqueWhite, YColorOp::Alphablend);
    return 0;
}
