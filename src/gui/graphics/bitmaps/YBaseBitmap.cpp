/*
 * Refuses sizes beyond the side or area limit; 64-bit parameters keep the product from
 * overflowing.
 */
#include "gui/graphics/bitmaps/YBaseBitmap.h"

#include "core/object/YException.h"

void YBaseBitmap::CheckSize(std::int64_t width, std::int64_t height)
{
    if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels)
        ThrowError("Image of {0} x {1} pixels is too large.", width, height);
}
