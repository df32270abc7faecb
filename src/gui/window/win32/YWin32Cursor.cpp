#include "gui/window/win32/YWin32Cursor.h"

#include "core/object/YException.h"
#include "gui/graphics/bitmaps/YCursor.h"
#include "gui/graphics/win32/YGDIObject.h"

YWin32Cursor::YWin32Cursor(const YCursor& cursor)
{
    const YBitmap& image = cursor.GetImage();
    const auto [width, height] = image.GetSize();

    // A set bit of the mask, over black, lets the screen through. Its rows are padded to 16 bits.
    const int maskRowBytes = (width + 15) / 16 * 2;
    std::vector<std::uint8_t> maskBits(static_cast<std::size_t>(maskRowBytes * height));
    std::vector<YColor> colors;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const YColor pixel = image.GetColorAt(x, y);
            const bool isShown = pixel.alpha >= cursor.GetAlphaThreshold();
            colors.push_back(isShown ? pixel.WithAlpha(0) : YColor{});
            if (!isShown)
                maskBits[static_cast<std::size_t>(y * maskRowBytes + x / 8)] |=
                    static_cast<std::uint8_t>(0x80 >> x % 8);
        }
    }

    const YGDIObject mask(CreateBitmap(width, height, 1, 1, maskBits.data()));
    const YGDIObject color(CreateBitmap(width, height, 1, 32, colors.data()));
    ICONINFO info{FALSE, static_cast<DWORD>(cursor.GetHotSpot().x), static_cast<DWORD>(cursor.GetHotSpot().y),
                  static_cast<HBITMAP>(mask.GetHandle()), static_cast<HBITMAP>(color.GetHandle())};
    handle_ = CreateIconIndirect(&info);
    if (handle_ == nullptr)
        ThrowError("Could not create system cursor.");
}

YWin32Cursor::~YWin32Cursor()
{
    // The system refuses to destroy the cursor that it is showing.
    if (GetCursor() == handle_)
        SetCursor(nullptr);
    DestroyCursor(handle_);
}
