#pragma once

#include "gui/richtext/items/YSTMLItem.h"

#include <span>
#include <vector>

/// Items stacked from the top down.
class YSTMLContainer : public YSTMLItem
{
public:
    YSTMLContainer() = default;
    YSTMLContainer(const YSTMLContainer& other);

    template <std::derived_from<YSTMLItem> Item>
    Item& Append(std::unique_ptr<Item> item)
    {
        return static_cast<Item&>(*children_.emplace_back(std::move(item)));
    }

    std::span<const std::unique_ptr<YSTMLItem>> GetChildren() const noexcept { return children_; }

    std::unique_ptr<YSTMLItem> Clone() const override;
    YSize Measure(const YSTMLContext& context, int width) const override;
    int GetMinimalWidth(const YSTMLContext& context) const override;
    int GetMinimalHeight(const YSTMLContext& context) const override;
    void Paint(const YSTMLContext& context, YDrawer& drawer, const YRect& rect, bool inverted) const override;
    bool IsMultiLine() const override;

protected:
    int ComputeLayout(const YSTMLContext& context, YSize room) override;

    /// From the top of the rectangle, and past its bottom if they need to.
    void PaintChildren(const YSTMLContext& context, YDrawer& drawer, const YRect& rect, bool inverted) const;

private:
    std::vector<std::unique_ptr<YSTMLItem>> children_;
};
