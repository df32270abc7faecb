#pragma once

#include "core/object/YException.h"
#include "data/streams/YMemoryStream.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphics/kernels/Blits.h"

#include <cstring>

/// The little-endian number at an offset; 0 past the end.
template <class T>
T NumberAt(std::span<const std::uint8_t> file, std::size_t offset)
{
    T number = 0;
    if (offset + sizeof number <= file.size())
        std::memcpy(&number, &file[offset], sizeof number);
    return number;
}

/// Pictures that are large but allowed only spend the run on clearing memory.
inline bool IsSlowToCreate(std::uint64_t width, std::uint64_t height)
{
    return width * height > 1 << 18 && width * height <= YBaseBitmap::kMaxPixels;
}

/// A refusal is no finding.
void ReadOrRefuse(std::span<const std::uint8_t> file, const auto& read)
{
    YMemoryStream stream(file.data(), static_cast<std::int32_t>(file.size()));
    try
    {
        read(stream);
    }
    catch (const YException&)
    {
    }
}

/// Whatever a reader leaves behind, even after a failure, must be safe to draw.
inline void DrawFrom(const YBitmap& picture)
{
    YBitmap target({20, 20});
    StretchBltKernel(target, target.GetRect(), picture, picture.GetRect(), YBitmapFill::Stretch, 255, YColorOp::Copy);
    CopyBitmapRect(target, target.GetRect(), picture, {});
}
