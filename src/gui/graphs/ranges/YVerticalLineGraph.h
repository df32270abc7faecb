#pragma once

#include "gui/graphs/ranges/YGraphWithRanges.h"

#include <array>
#include <span>
#include <vector>

/// Vertical lines across the drawing area at values of the x range that only show, such as a level that moves with
/// the sound. Lines of values outside the range are left out. Give it the `overlay` flag to repaint the lines alone
/// (YGraphEditor::InvalidateGraph()).
class YVerticalLineGraphBase : public YGraphWithRanges
{
public:
    void Paint(YGraphEditor& editor, YDrawer& drawer) override;

    /// With an overlay painter: repaints only the columns that lines have left or taken since they were last painted,
    /// and nothing if none has moved. Otherwise, or before the first painting, the graph repaints whole. GUI thread.
    void RedrawMoved(YGraphEditor& editor);

    int glowLeft = 0;         ///< fainter lines on this many pixels left of each line
    int glowRight = 0;        ///< and right of it
    bool wholePixels = false; ///< lines on whole pixels; otherwise smoothed at their exact place

protected:
    virtual std::span<const double> GetValues() const = 0;

private:
    /// Where the line of the value lies in the editor, or NaN where it is left out.
    double PlaceOf(double value) const;

    std::vector<double> paintedPlaces_; ///< of each value, as last painted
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
