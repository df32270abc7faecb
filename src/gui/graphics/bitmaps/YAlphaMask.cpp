#include "gui/graphics/bitmaps/YAlphaMask.h"

void YAlphaMask::SetSize(YSize size)
{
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

void YAlphaMask::BuildSpans()
{
    std::vector<AlphaMaskSpan> spans;
    for (int y = 0; y < GetHeight(); ++y)
    {
        for (int x = 0; x < GetWidth(); ++x)
        {
            if (GetValue(x, y) == 0)
                continue;
            if (x > 0 && GetValue(x - 1, y) != 0)
                spans.back().last = x;
            else
                spans.push_back({y, x, x});
        }
    }
    spans_ = std::move(spans);
}
