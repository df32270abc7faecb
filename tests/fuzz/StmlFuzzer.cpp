/*
 * Parses arbitrary bytes as rich text, then lays out and paints a copy of the result.
 */
#include "gui/richtext/YSTML.h"
#include "support/gui/richtext/SampleDrawer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SampleDrawer drawer({64, 48});

    const YSTML parsed(YString::FromUtf8({reinterpret_cast<const char*>(data), size}));
    YSTML document = parsed;
    document.GetWidthForHeight(drawer, document.GetMinimalHeight(drawer));
    document.Measure(drawer, 0);
    // The parity of the input's size picks the flag, so both values occur.
    document.Paint(drawer, drawer.GetRect(), size % 2 == 0);
    return 0;
}
