#pragma once

#include "gui/window/layouts/YLayout.h"

/// Shows one of its children at a time, the first visible one, like the pages of a tab set. It asks for room enough
/// for any of them.
class YLayoutSwitch final : public YLayout
{
public:
    using YLayout::YLayout;

    /// Makes this child visible and hides the others; null hides them all. `update` lays the owner out afresh.
    void ShowControl(const YControl* control, bool update = true);

    YRect Place(const YRect& area) override;
    void Measure(YLayoutExtent& extent, SizeComputer computer) override;
    YStretch GetStretchDirections() const override;
};
