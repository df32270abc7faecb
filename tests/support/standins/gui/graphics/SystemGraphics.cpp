// The native build has no system graphics: every bitmap lies in plain memory and the software kernels draw it all.

#include "gui/graphics/bitmaps/ShellIcon.h"
#include "gui/graphics/bitmaps/YSystemSurface.h"

bool YSystemSurface::IsAvailable() noexcept
{
    return false;
}

std::unique_ptr<YSystemSurface> YSystemSurface::Create(YSize)
{
    return nullptr;
}

std::unique_ptr<YSystemSurface> YSystemSurface::CreatePaletted(YSize, std::span<const YColor, 256>,
                                                               std::span<const std::uint8_t>)
{
    return nullptr;
}

bool LoadShellIcon(YBitmap&, const YString&, bool)
{
    return false;
}
