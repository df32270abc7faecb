#pragma once

#include "gui/richtext/items/YSTMLItem.h"
#include "gui/richtext/markup/YSTMLSize.h"
#include "values/enums/ObjectLayout.h"

/// An item without text. It has a natural size, grows to the size that its markup asks for, and places itself in the
/// rectangle that it is painted in.
class YSTMLObject : public YSTMLItem
{
public:
    /// Every object reads "width", "height", "align" and "valign".
    virtual void LoadAttributes(const YSTMLAttributes& attributes);

    virtual YSize GetNaturalSize(const YSTMLContext&) const { return {1, 1}; }

    YSize Measure(const YSTMLContext& context, int) const final { return GetNaturalSize(context); }
    int GetMinimalWidth(const YSTMLContext& context) const final { return GetNaturalSize(context).width; }
    int GetMinimalHeight(const YSTMLContext& context) const final { return GetNaturalSize(context).height; }
    void Paint(const YSTMLContext& context, YDrawer& drawer, const YRect& rect, bool inverted) const final;
    bool IsMultiLine() const final { return false; }

protected:
    explicit YSTMLObject(YSTMLSize width = {}) noexcept : wantedWidth_(width) {}

    /// Draws into the final rectangle, which is never empty.
    virtual void PaintObject(const YSTMLContext& context, YDrawer& drawer, const YRect& rect, bool inverted) const = 0;

private:
    int ComputeLayout(const YSTMLContext& context, YSize room) final;

    YSTMLSize wantedWidth_;
    YSTMLSize wantedHeight_;
    YHorizontalObjectLayout horizontalPlacement_ = YHorizontalObjectLayout::Left;
    YVerticalObjectLayout verticalPlacement_ = YVerticalObjectLayout::Center;
};
