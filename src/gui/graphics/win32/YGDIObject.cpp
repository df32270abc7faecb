/*
 * Creates and deletes the GDI objects behind the owning handle classes, and builds a region from a
 * mask by cutting out the pixels below a threshold.
 */
#include "gui/graphics/win32/YGDIObject.h"

#include "core/object/YException.h"
#include "gui/graphics/bitmaps/YAlphaMask.h"

YGDIObject::YGDIObject(HGDIOBJ handle, const char* failureText) : handle_(handle)
{
    if (handle == nullptr)
        ThrowError(failureText);
}

YGDIObject::~YGDIObject()
{
    // Null after Release() or a move.
    if (handle_ != nullptr)
        DeleteObject(handle_);
}

YWin32Pen::YWin32Pen(YColor color)
    : YGDIObject(CreatePen(PS_SOLID, 1, ToColorRef(color)), "Could not create system pen.")
{
}

// Deleting a stock object does nothing.
YWin32Brush::YWin32Brush() : YGDIObject(GetStockObject(HOLLOW_BRUSH), "Could not create hollow brush.")
{
}

YWin32Brush::YWin32Brush(YColor color)
    : YGDIObject(CreateSolidBrush(ToColorRef(color)), "Could not create solid brush.")
{
}

YWin32Region::YWin32Region(const YRect& rect)
    : YGDIObject(CreateRectRgn(rect.left, rect.top, rect.right + 1, rect.bottom + 1),
                 "Could not create rectangular region.")
{
}

YWin32Region CreateRegionFromMask(const YAlphaMask& mask, std::uint8_t threshold)
{
    YWin32Region region(mask.GetRect());
    for (int y = 0; y < mask.GetHeight(); ++y)
    {
        for (int x = 0; x < mask.GetWidth(); ++x)
        {
            const int first = x;
            // Gathers a run to cut out in one go: with threshold 128, the values 0, 0, 200, 50
            // give the holes 0..1 and 3..3.
            while (x < mask.GetWidth() && mask.GetValue(x, y) < threshold)
                ++x;
            if (x > first)
            {
                const YWin32Region hole({first, y, x - 1, y});
                CombineRgn(region.GetRegion(), region.GetRegion(), hole.GetRegion(), RGN_DIFF);
            }
        }
    }
    return region;
}
