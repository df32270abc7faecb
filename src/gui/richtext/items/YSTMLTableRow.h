#pragma once

#include "gui/richtext/items/YSTMLTableCell.h"

#include <deque>

/// A <tr>: cells side by side. Rows know nothing of each other, so columns line up only where their widths agree.
class YSTMLTableRow final : public YSTMLItem
{
public:
    void LoadAttributes(const YSTMLAttributes& attributes);

    /// The cell keeps its address.
    YSTMLTableCell& AddCell() { return cells_.emplace_back(); }

    /// Null for a row without cells.
    YSTMLTableCell* GetLastCell() noexcept { return cells_.empty() ? nullptr : &cells_.back(); }

    std::unique_ptr<YSTMLItem> Clone() const override;
    YSize Measure(const YSTMLContext& context, int width) const override;
    int GetMinimalWidth(const YSTMLContext& context) const override;
    int GetMinimalHeight(const YSTMLContext& context) const override;
    void Paint(const YSTMLContext& context, YDrawer& drawer, const YRect& rect, bool inverted) const override;
    bool IsMultiLine() const override;

private:
    struct Column
    {
        int width = 0;   ///< pixels
        int percent = 0; ///< 0 for a cell that is not proportional
    };

    int ComputeLayout(const YSTMLContext& context, YSize room) override;

    /// One column for each cell, in a row of this outer width.
    std::vector<Column> ResolveColumns(const YSTMLContext& context, int width) const;

    /// The width that belongs to no cell.
    int GetOverhead() const noexcept;
    int GetInsets() const noexcept { return 2 * frame_.GetInset(); }
    bool HasFixedHeight() const noexcept { return !minHeight_.IsPercent() && !minHeight_.IsNatural(); }

    std::deque<YSTMLTableCell> cells_;
    YSTMLSize minHeight_;
    YSTMLFrame frame_;
    std::int16_t cellSpacing_ = 0;
};
