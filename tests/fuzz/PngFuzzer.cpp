#include "core/object/YException.h"
#include "data/streams/YMemoryStream.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphics/kernels/Blits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    YMemoryStream stream(data, static_cast<std::int32_t>(size));
    YBitmap picture;
    try
    {
        picture.ReadPNG(stream);
    }
    catch (const YException&)
    {
        // What was read before the failure must still be safe to draw.
    }

    YBitmap target({20, 20});
    StretchBltKernel(target, target.GetRect(), picture, picture.GetRect(), YBitmapFill::Stretch, 255, YColorOp::Copy);
    CopyBitmapRect(target, target.GetRect(), picture, {});
    return 0;
}
