#pragma once

#include "gui/richtext/items/YSTMLContainer.h"
#include "gui/richtext/markup/YSTMLSize.h"
#include "values/enums/ObjectLayout.h"

/// A <td>: a stack of items inside a frame. Its row decides how wide it is.
class YSTMLTableCell final : public YSTMLContainer
{
public:
    void LoadAttributes(const YSTMLAttributes& attributes);

    /// Whether the cell takes a share of the width that the other cells of its row leave.
    bool IsProportional() const noexcept { return !autosize && width.IsPercent(); }

    /// The width of a cell that is not proportional, frame included.
    int GetFixedWidth(const YSTMLContext& context) const;

    std::unique_ptr<YSTMLItem> Clone() const override;
    YSize Measure(const YSTMLContext& context, int outerWidth) const override;
    int GetMinimalWidth(const YSTMLContext& context) const override;
    int GetMinimalHeight(const YSTMLContext& context) const override;
    void Paint(const YSTMLContext& context, YDrawer& drawer, const YRect& rect, bool inverted) const override;

    YSTMLSize width{YSTMLSize::Kind::Percent}; ///< 0 percent is an equal part of what the others leave
    YVerticalObjectLayout verticalPlacement = YVerticalObjectLayout::Top;
    bool autosize = false; ///< as wide as the content, whatever `width` says

private:
    int ComputeLayout(const YSTMLContext& context, YSize room) override;
    int GetInsets() const noexcept { return 2 * frame_.GetInset(); }

    YSTMLFrame frame_{.padding = 2};
};
