#pragma once

#include "core/containers/YList.h"
#include "core/threads/YLock.h"
#include "gui/graphics/geometry/YRect.h"
#include "gui/graphs/base/YGraph.h"
#include "values/numbers/YValueFrequencyLog.h"

/// Named areas of an axis drawn as labelled, coloured boxes, each over an interval of values and one or more rows:
/// the frequency areas over an equalizer's response. `Value` is the type of the interval's ends; the boxes follow its
/// normalized position, so a logarithmic frequency type gives a logarithmic axis.
///
/// The graph only paints; its owner edits the list, and stores it. Whoever changes the list or an area holds
/// `lock`, as the painting does.
template <typename Value>
class YAreasGraphT : public YGraph
{
public:
    struct Item
    {
        Item();

        bool IsEnabled() const noexcept { return (flags & kEnabledMask) != 0; }

        static constexpr std::uint8_t kEnabledMask = 0x03; ///< the enabled state, 0..3; 0 is not drawn
        std::uint8_t flags = 0x27;
        YString name = "Undefined";
        Value from;
        Value to;
        YColor color = YColor::FromRGB(255, 0, 0, 100);
        int row = 0;        ///< the first row, counted from the origin edge
        int height = 1;     ///< the number of rows
        int displayRow = 0; ///< where the last painting put it
    };

    void Paint(YGraphEditor& editor, YDrawer& drawer) override;

    YList<Item> areas; ///< in display order
    YLock lock;

    int rowHeight = 20;       ///< unscaled pixels
    bool fromTop = false;     ///< rows counted down from the top
    bool invertRows = false;  ///< rows mirrored within the span of the drawn areas
    bool maximizeRows = true; ///< the rows in use stretched to the drawing area's height
    double alpha = 0.5;       ///< the opacity of the areas' colours, 0..1
    /// Scaled pixels along the bottom of the drawing area that the names keep clear of, where the owner paints a
    /// strip of its own; a name still stays within its area.
    int nameClearance = 0;

private:
    /// The display rows, and the row pitch in pixels. False when no area is drawn.
    bool ArrangeRows(const YRect& area, double& pitch);
};

extern template class YAreasGraphT<YValueFrequencyLog>;
