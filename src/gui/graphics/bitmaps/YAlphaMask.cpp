/*
 * Stores coverage in 16 x 16 sectors, to which SetValue() gives per-pixel detail once a value
 * differs from the sector's own. SetSize() discards values and spans alike, so Resize() has to
 * carry both across it, the values by way of a YBitmap.
 */
#include "gui/graphics/bitmaps/YAlphaMask.h"

#include "gui/graphics/bitmaps/YBitmap.h"

void YAlphaMask::SetSize(YSize size)
{
    // Emptied before the check, so that a refused size leaves a consistent empty mask.
    SetExtent({});
    sectors_.clear();
    spans_.reset();
    if (size.IsEmpty())
        return;

    CheckSize(size.width, size.height);
    sectors_.resize(static_cast<std::size_t>(SectorsFor(size.width) * SectorsFor(size.height)));
    SetExtent(size);
}

void YAlphaMask::SetValue(int x, int y, std::uint8_t value)
{
    Sector& sector = sectors_[SectorIndex(x, y)];
    if (sector.detail.empty())
    {
        if (value == sector.value)
            return;
        sector.detail.assign(kSectorArea, sector.value);
    }
    sector.detail[DetailIndex(x, y)] = value;
}

void YAlphaMask::Resize(YSize size)
{
    if (size == GetSize())
        return;
    // Noted now because SetSize() drops the spans.
    const bool hadSpans = HasSpans();
    if (GetSize().IsEmpty() || size.IsEmpty())
    {
        SetSize(size);
        return;
    }
    // Grey levels carry the values through the same stretch as the styles' pictures.
    YBitmap values(GetSize());
    for (int y = 0; y < GetHeight(); ++y)
    {
        for (int x = 0; x < GetWidth(); ++x)
        {
            const std::uint8_t value = GetValue(x, y);
            values.GetPixels()[static_cast<std::size_t>(y * GetWidth() + x)] = {value, value, value, 255};
        }
    }
    values.Resize(size);
    SetSize(size);
    for (int y = 0; y < size.height; ++y)
    {
        for (int x = 0; x < size.width; ++x)
            SetValue(x, y, values.GetPixels()[static_cast<std::size_t>(y * size.width + x)].green);
    }
    if (hadSpans)
        BuildSpans();
}

void YAlphaMask::BuildSpans()
{
    std::vector<AlphaMaskSpan> spans;
    for (int y = 0; y < GetHeight(); ++y)
    {
        for (int x = 0; x < GetWidth(); ++x)
        {
            if (GetValue(x, y) == 0)
                continue;
            // The row 0, 9, 9, 0, 5 gives the spans 1..2 and 4..4. A non-zero left neighbour has
            // already opened a span, so back() exists.
            if (x > 0 && GetValue(x - 1, y) != 0)
                spans.back().last = x;
            else
                spans.push_back({y, x, x});
        }
    }
    spans_ = std::move(spans);
}
