#pragma once

#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphics/kernels/BilinearRows.h"
#include "products/scope/PhaseScopeGrid.h"

#include <optional>
#include <span>
#include <vector>

/// The goniometer's points as a picture of the size that they are shown at: the ink everywhere, with each point's
/// intensity as alpha. At the grid's own size a cell is a pixel; at any other, a pixel takes what the cells around its
/// centre give, mixed bilinearly, so that the picture is drawn without stretching. Only the rows' spans are inked, and
/// what was inked before outside them is cleared. User-interface thread.
class PhaseScopePicture
{
public:
    /// Limits the intensities within the spans of `shown` to 0..1 in place, and draws them at `size`.
    void Render(PhaseScopeGrid::Visible& shown, YSize size, YColor ink);

    const YBitmap& GetBitmap() const noexcept { return bitmap_; }
    YBitmap& GetBitmap() noexcept { return bitmap_; }

private:
    /// Where a pixel's centre falls between two cells along one axis: `weight` (0..1) of the way from cell `index` to
    /// the next.
    using Tap = bilinear::Tap<float>;

    /// The cells of the copy's rows mixed across to the picture's columns, zero outside their spans.
    class CellRows
    {
    public:
        using Sample = float;
        using Weight = float;

        CellRows(const PhaseScopeGrid::Visible& shown, std::span<const Tap> columns, std::span<float> cellRow)
            : shown_(shown), columns_(columns), cellRow_(cellRow)
        {
        }

        bilinear::Columns MixAcross(int row, std::span<float> into);

        static float Mix(float from, float to, float weight) noexcept { return from + (to - from) * weight; }

    private:
        /// The columns of the picture whose taps read any of the cells `cells`.
        bilinear::Columns ColumnsReading(PhaseScopeGrid::RowSpan cells) const;

        const PhaseScopeGrid::Visible& shown_;
        std::span<const Tap> columns_;
        std::span<float> cellRow_;
    };

    static std::vector<Tap> TapsAlong(int pixels);

    void Resize(YSize size);
    void Clear(YColor ink);
    void InkCellToPixel(PhaseScopeGrid::Visible& shown, YColor ink);
    void InkMixed(PhaseScopeGrid::Visible& shown, YColor ink);
    /// Keeps the inked span of a pixel row true: clears what it held outside `span`.
    void ClearOutside(int y, PhaseScopeGrid::RowSpan span, YColor clear);

    YBitmap bitmap_;
    std::vector<PhaseScopeGrid::RowSpan> inkedSpans_; ///< of the picture's rows; elsewhere its pixels are transparent
    std::optional<YColor> ink_;                       ///< of every pixel, none before the picture has any
    std::vector<Tap> columnTaps_;                     ///< of each column of the picture, at any size but the grid's
    std::vector<Tap> rowTaps_;
    std::vector<float> cellRow_; ///< one row of cells, zero outside its span, and one zero beyond its end
    bilinear::TwoRows<CellRows> mixedRows_{0};
};
