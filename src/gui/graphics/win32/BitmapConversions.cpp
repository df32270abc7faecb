/*
 * Copies GDI bitmaps and icons into YBitmap pixels. An icon goes through AssignSystemBitmap twice,
 * once for its colours and once for its mask, and LoadShellIcon feeds the shell's icon for a path
 * into AssignIcon.
 */
#include "gui/graphics/win32/BitmapConversions.h"

#include "core/win32/WideText.h"
#include "gui/graphics/bitmaps/ShellIcon.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphics/win32/YWin32DC.h"

#include <shellapi.h>

bool AssignSystemBitmap(YBitmap& bitmap, const YSysBitmap& source)
{
    bitmap.Free();
    YBitmap copy(source.GetSize());
    BITMAPINFO info{YSysBitmap::MakeHeader(copy.GetSize(), 32), {}};
    const YWin32DC screen = YWin32DC::CreateForWindow(nullptr);
    if (copy.IsEmpty() ||
        GetDIBits(screen.GetHandle(), static_cast<HBITMAP>(source.GetHandle()), 0, static_cast<UINT>(copy.GetHeight()),
                  copy.GetPixels().data(), &info, DIB_RGB_COLORS) == 0)
        return false;

    // A single non-zero alpha is enough to keep the alpha channel as it is.
    if (std::ranges::none_of(copy.GetPixels(), &YColor::alpha))
    {
        for (YColor& pixel : copy.GetPixels())
            pixel.alpha = 255;
    }
    bitmap = std::move(copy);
    return true;
}

bool AssignIcon(YBitmap& bitmap, HICON icon)
{
    bitmap.Free();
    ICONINFO info{};
    if (!GetIconInfo(icon, &info))
        return false;

    // GetIconInfo hands over copies of both bitmaps, which these owners delete on every return
    // path.
    const YSysBitmap colors{YGDIObject(info.hbmColor)};
    const YSysBitmap systemMask{YGDIObject(info.hbmMask)};
    if (!AssignSystemBitmap(bitmap, colors))
        return false;

    YBitmap mask;
    if (AssignSystemBitmap(mask, systemMask) && mask.GetSize() == bitmap.GetSize())
    {
        for (std::size_t i = 0; i < mask.GetPixels().size(); ++i)
        {
            // The mask copy has its own alpha, so only its colour is compared; a set mask bit
            // arrives as white and means transparent.
            if (mask.GetPixels()[i].WithAlpha(0) != YColor{})
                bitmap.GetPixels()[i].alpha = 0;
        }
    }
    return true;
}

bool LoadShellIcon(YBitmap& bitmap, const YString& systemPath, bool isSmall)
{
    SHFILEINFOW info{};
    SHGetFileInfoW(ToSystemText(systemPath).c_str(), 0, &info, sizeof info,
                   SHGFI_ICON | (isSmall ? SHGFI_SMALLICON : SHGFI_LARGEICON));
    const std::unique_ptr<std::remove_pointer_t<HICON>, decltype(&DestroyIcon)> icon(info.hIcon, DestroyIcon);

    // Loading into a local picture leaves `bitmap` untouched on failure, whereas AssignIcon
    // empties its target first.
    YBitmap picture;
    if (!icon || !AssignIcon(picture, icon.get()))
        return false;
    bitmap = std::move(picture);
    return true;
}
