#pragma once

#include "gui/graphs/ranges/YGraphWithRanges.h"

#include <array>
#include <span>

/// Vertical lines across the drawing area at values of the x range that only show, such as a level that moves with
/// the sound. Lines of values outside the range are left out. Give it the `overlay` flag to repaint the lines alone
/// (YGraphEditor::InvalidateGraph()).
class YVerticalLineGraphBase : public YGraphWithRanges
{
public:
    void Paint(YGraphEditor& editor, YDrawer& drawer) override;

    int glowLeft = 0;         ///< fainter lines on this many pixels left of each line
    int glowRight = 0;        ///< and right of it
    bool wholePixels = false; ///< lines on whole pixels; otherwise smoothed at their exact place

protected:
    virtual std::span<const double> GetValues() const = 0;
};

/// N such lines, whose values the owner sets on the GUI thread.
template <std::size_t N>
class YVerticalLineGraph final : public YVerticalLineGraphBase
{
public:
    std::array<double, N> values{};

protected:
    std::span<const double> GetValues() const override { return values; }
};
