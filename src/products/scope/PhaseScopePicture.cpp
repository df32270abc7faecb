/*
 * Turns a copied grid of intensities into a bitmap of one ink whose alpha is the intensity.
 * Render() fits the bitmap and its tables to the size, clears every pixel when the ink is new,
 * then either copies cell to pixel or mixes bilinearly. Both paths hand each pixel row's new span
 * to ClearOutside() before they ink it. It compares that span with the one inked last time, so
 * inkedSpans_ must stay true of the bitmap: a pixel outside its row's span has alpha 0.
 */
#include "products/scope/PhaseScopePicture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

namespace
{
constexpr int kSize = PhaseScopeGrid::kSize;
constexpr int kAlphaShift = 24;
using RowSpan = PhaseScopeGrid::RowSpan;

float Limited(float cell)
{
    return std::min(std::max(cell, 0.0f), 1.0f);
}

/// The ink with an intensity of 0..1 as its alpha.
std::uint32_t Inked(std::uint32_t inkBits, float intensity)
{
    // The ink bits must come with alpha 0, since an OR can't replace bits. The product is cut, not
    // rounded: 0.5 gives 127, and 255 needs a full 1.0. An intensity above 1 would wrap: 257 keeps
    // only its low byte and shows as alpha 1, so callers limit first.
    return inkBits | (static_cast<std::uint32_t>(static_cast<int>(intensity * 255.0f)) << kAlphaShift);
}

/// Limits each intensity to 0..1 and gives its pixel the ink with the intensity as alpha. In runs of a fixed length,
/// each step apart, which the compiler turns into vector code.
void InkCells(std::span<float> cells, std::span<YColor> pixels, YColor ink) noexcept
{
    constexpr std::size_t kRun = 8;
    const std::uint32_t inkBits = std::bit_cast<std::uint32_t>(ink.WithAlpha(0));
    std::size_t cell = 0;
    for (; cell + kRun <= cells.size(); cell += kRun)
    {
        std::array<float, kRun> values;
        std::array<std::uint32_t, kRun> run;
        for (std::size_t lane = 0; lane < kRun; ++lane)
            values[lane] = Limited(cells[cell + lane]);
        for (std::size_t lane = 0; lane < kRun; ++lane)
            cells[cell + lane] = values[lane];
        for (std::size_t lane = 0; lane < kRun; ++lane)
            run[lane] = Inked(inkBits, values[lane]);
        std::memcpy(static_cast<void*>(&pixels[cell]), run.data(), sizeof run);
    }
    // The cells left over from the runs: of 20 cells, two runs take 16 and this loop takes 4.
    for (; cell < cells.size(); ++cell)
    {
        cells[cell] = Limited(cells[cell]);
        pixels[cell] = std::bit_cast<YColor>(Inked(inkBits, cells[cell]));
    }
}

// A view into the caller's copy, not a copy of its own: what is written through it changes
// `shown`. Row 2 starts at cell 514.
std::span<float> CellsOfRow(PhaseScopeGrid::Visible& shown, int row)
{
    return std::span(shown.cells).subspan(static_cast<std::size_t>(row) * kSize, kSize);
}

} // namespace

void PhaseScopePicture::Render(PhaseScopeGrid::Visible& shown, YSize size, YColor ink)
{
    Resize(size);
    // Must follow Resize(), which empties ink_ when it makes a new bitmap. An empty optional
    // differs from any ink, so a new bitmap is cleared here even if the ink is the same.
    if (ink_ != ink)
        Clear(ink);
    if (size == YSize{kSize, kSize})
        InkCellToPixel(shown, ink);
    else
        InkMixed(shown, ink);
}

// For 514 pixels a pixel is half a cell: pixel 3 lies at 3.5 x 0.5 - 0.5 = 1.25, so it takes cell
// 1 and a quarter of the way to cell 2. Pixel 0 would lie at -0.25 and is held at cell 0. The
// indices never fall from one pixel to the next, which ColumnsReading() relies on.
std::vector<PhaseScopePicture::Tap> PhaseScopePicture::TapsAlong(int length)
{
    // Pixel centres and cell centres stand where the overlay of the spread places them: cell c at (c + 0.5) x scale.
    std::vector<Tap> taps(static_cast<std::size_t>(length));
    const double cellsPerPixel = static_cast<double>(kSize) / length;
    for (int pixel = 0; pixel < length; ++pixel)
    {
        const double position = std::clamp((pixel + 0.5) * cellsPerPixel - 0.5, 0.0, kSize - 1.0);
        // Keeps index + 1 inside the grid: position 256, the last cell, becomes index 255 with
        // weight 1.
        const int index = std::min(static_cast<int>(position), kSize - 2);
        taps[static_cast<std::size_t>(pixel)] = {index, static_cast<float>(position - index)};
    }
    return taps;
}

void PhaseScopePicture::Resize(YSize size)
{
    if (bitmap_.GetSize() == size)
        return;
    bitmap_.Create(size);
    inkedSpans_.assign(static_cast<std::size_t>(size.height), {});
    ink_.reset();
    columnTaps_ = TapsAlong(size.width);
    rowTaps_ = TapsAlong(size.height);
    cellRow_.assign(kSize + 1, 0.0f);
    mixedRows_ = bilinear::TwoRows<CellRows>(size.width);
}

void PhaseScopePicture::Clear(YColor ink)
{
    // Transparent pixels carry the ink's colour too. A change of ink therefore needs the whole
    // bitmap, as ClearOutside() touches only columns that were inked.
    std::ranges::fill(bitmap_.GetPixels(), ink.WithAlpha(0));
    std::ranges::fill(inkedSpans_, RowSpan{});
    ink_ = ink;
}

void PhaseScopePicture::ClearOutside(int y, RowSpan span, YColor clear)
{
    // With 10 to 20 inked and a new span of 15 to 30, only 10 to 14 are cleared; the caller must
    // overwrite the new span itself. With a new span of 30 to 40, the first call clears all of 10
    // to 20 and the second finds nothing. An empty old span clears nothing.
    RowSpan& inked = inkedSpans_[static_cast<std::size_t>(y)];
    const std::span pixels = bitmap_.GetRow(y);
    const auto clearColumns = [&](int first, int last) {
        if (first <= last)
            std::fill(pixels.begin() + first, pixels.begin() + last + 1, clear);
    };
    if (span.IsEmpty())
    {
        clearColumns(inked.first, inked.last);
    }
    else
    {
        clearColumns(inked.first, std::min(inked.last, span.first - 1));
        clearColumns(std::max(inked.first, span.last + 1), inked.last);
    }
    inked = span;
}

void PhaseScopePicture::InkCellToPixel(PhaseScopeGrid::Visible& shown, YColor ink)
{
    for (int row = 0; row < kSize; ++row)
    {
        const RowSpan span = shown.spans[row];
        // Comes before the test for an empty span, or a row whose points have all faded would keep
        // its old pixels.
        ClearOutside(row, span, ink.WithAlpha(0));
        if (span.IsEmpty())
            continue;
        const auto length = static_cast<std::size_t>(span.last - span.first + 1);
        InkCells(CellsOfRow(shown, row).subspan(span.first, length), bitmap_.GetRow(row).subspan(span.first, length),
                 ink);
    }
}

bilinear::Columns PhaseScopePicture::CellRows::ColumnsReading(RowSpan cells) const
{
    // A column reads the cell of its tap and the next one.
    const auto first = std::ranges::partition_point(columns_, [&](Tap tap) { return tap.index < cells.first - 1; });
    const auto end = std::ranges::partition_point(columns_, [&](Tap tap) { return tap.index <= cells.last; });
    return {static_cast<int>(first - columns_.begin()), static_cast<int>(end - columns_.begin()) - 1};
}

bilinear::Columns PhaseScopePicture::CellRows::MixAcross(int row, std::span<float> into)
{
    const RowSpan span = shown_.spans[row];
    const bilinear::Columns columns = span.IsEmpty() ? bilinear::Columns{} : ColumnsReading(span);
    if (columns.IsEmpty())
        return columns;

    // The copy's cells outside the span hold what they held before, and show as nothing.
    std::ranges::fill(cellRow_, 0.0f);
    const std::size_t start = static_cast<std::size_t>(row) * kSize + static_cast<std::size_t>(span.first);
    std::copy_n(shown_.cells.begin() + static_cast<std::ptrdiff_t>(start), span.last - span.first + 1,
                cellRow_.begin() + span.first);
    // Writes only the columns returned; the rest of `into` keeps what it held. Beside the span the
    // tap reads a zero, so an edge fades: 0 and 0.8 at weight 0.25 give 0.2.
    for (int column = columns.first; column <= columns.last; ++column)
    {
        const Tap tap = columns_[static_cast<std::size_t>(column)];
        const float left = cellRow_[static_cast<std::size_t>(tap.index)];
        const float right = cellRow_[static_cast<std::size_t>(tap.index) + 1];
        into[static_cast<std::size_t>(column)] = Mix(left, right, tap.weight);
    }
    return columns;
}

void PhaseScopePicture::InkMixed(PhaseScopeGrid::Visible& shown, YColor ink)
{
    // Limited before mixing, not after: a cell of 3 beside a 0 gives 0.5 halfway, where limiting
    // the mixed 1.5 would give 1. Mixing then stays within 0 to 1, as Inked() needs.
    for (int row = 0; row < kSize; ++row)
    {
        const RowSpan span = shown.spans[row];
        if (!span.IsEmpty())
        {
            const std::span cells = CellsOfRow(shown, row).subspan(span.first, span.last - span.first + 1);
            std::ranges::transform(cells, cells.begin(), Limited);
        }
    }

    // The cells change with every rendering, so no row mixed across before is reused.
    mixedRows_.Forget();
    CellRows cellRows(shown, columnTaps_, cellRow_);
    const std::uint32_t inkBits = std::bit_cast<std::uint32_t>(ink.WithAlpha(0));
    for (int y = 0; y < bitmap_.GetHeight(); ++y)
    {
        const bilinear::Columns columns = mixedRows_.Read(cellRows, rowTaps_[static_cast<std::size_t>(y)]);
        // Empty columns become the empty RowSpan, which makes ClearOutside() wipe all that the row
        // held.
        const RowSpan span = columns.IsEmpty() ? RowSpan{} : RowSpan{columns.first, columns.last};
        ClearOutside(y, span, ink.WithAlpha(0));
        if (span.IsEmpty())
            continue;
        const std::span pixels = bitmap_.GetRow(y);
        const std::span mixed = mixedRows_.GetMixed();
        for (int column = span.first; column <= span.last; ++column)
        {
            const auto x = static_cast<std::size_t>(column);
            pixels[x] = std::bit_cast<YColor>(Inked(inkBits, mixed[x]));
        }
    }
}
