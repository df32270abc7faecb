#pragma once

#include "gui/graphics/bitmaps/YBaseBitmap.h"

#include <optional>
#include <span>
#include <vector>

class YStream;

/// A run of non-zero values in one row of a mask. Both columns are inclusive.
struct AlphaMaskSpan
{
    int row = 0;
    int first = 0;
    int last = 0;

    friend bool operator==(const AlphaMaskSpan&, const AlphaMaskSpan&) = default;
};

/// A picture of coverage without colour, from 0 (nothing) to 255: a glyph, a symbol or the shape of a window.
///
/// Masks are mostly empty or full, so they are stored in square sectors, and a sector of one value holds just that.
class YAlphaMask final : public YBaseBitmap
{
public:
    static constexpr int kSectorSide = 16;

    YAlphaMask() = default;
    YAlphaMask(const YAlphaMask&) = default;
    YAlphaMask& operator=(const YAlphaMask&) = default;

    /// Makes a mask of zeros without spans, or an empty one for a side below 1. Throws YException for an absurd size.
    void SetSize(YSize size);

    /// The position must lie inside the mask.
    std::uint8_t GetValue(int x, int y) const noexcept
    {
        const Sector& sector = sectors_[SectorIndex(x, y)];
        return sector.detail.empty() ? sector.value : sector.detail[DetailIndex(x, y)];
    }

    void SetValue(int x, int y, std::uint8_t value);

    /// Stretches the values bilinearly, as YBitmap::Resize() does colours, and keeps spans if it had them.
    void Resize(YSize size);

    /// Lists the runs of non-zero values, so that drawing skips the rest. Later changes do not update the list.
    void BuildSpans();
    bool HasSpans() const noexcept { return spans_.has_value(); }

    /// By row, then by column. Only when HasSpans().
    std::span<const AlphaMaskSpan> GetSpans() const noexcept { return *spans_; }

    /// Reads the format of tools/images/write-alpha-mask, which describes it. Throws YException.
    void Read(YStream& stream);
    void LoadFromMemory(std::span<const std::uint8_t> bytes);

private:
    static constexpr int kSectorArea = kSectorSide * kSectorSide;

    struct Sector
    {
        std::uint8_t value = 0;
        std::vector<std::uint8_t> detail; ///< empty, or kSectorArea values row by row
    };

    static constexpr int SectorsFor(int pixels) noexcept { return (pixels + kSectorSide - 1) / kSectorSide; }

    std::size_t SectorIndex(int x, int y) const noexcept
    {
        return static_cast<std::size_t>(y / kSectorSide * SectorsFor(GetWidth()) + x / kSectorSide);
    }

    static std::size_t DetailIndex(int x, int y) noexcept
    {
        return static_cast<std::size_t>(y % kSectorSide * kSectorSide + x % kSectorSide);
    }

    std::vector<Sector> sectors_; ///< row by row
    std::optional<std::vector<AlphaMaskSpan>> spans_;
};
