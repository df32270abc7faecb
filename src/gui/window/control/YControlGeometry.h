#pragma once

#include "gui/graphics/geometry/YRect.h"
#include "gui/window/layouts/YAlignment.h"

class YLayout;

/// Where a YControl is and how large, in pixels. "Local" coordinates start at its top-left corner.
struct YControlGeometry
{
    static constexpr int kUnlimited = std::numeric_limits<int>::max();

    /// That of a window is on the screen, that of a free control in its parent's client area, and that of any other
    /// in its parent's local coordinates.
    YPoint position;
    YSize size;
    YSize minimalSize;
    YSize maximalSize{kUnlimited, kUnlimited}; ///< up to which the user may drag a window
    YSize minimalClientSize;                   ///< before the style scales it
    YSize collapsedSize;                       ///< from the style; a side of 0 does not collapse
    YPoint scrollOffset;                       ///< added to the position
    float aspectFactor = 1.0f;                 ///< on the screen's proportions, for `plasticAdaptSize`
    int resizeBorder = 6;                      ///< the width of a window's resize zone
    /// 0 to 1: how far caption buttons that need more than their bar (`captionButtonsScroll`) are moved to the left,
    /// as a share of what the bar lacks.
    float captionScroll = 0.0f;

    // For the parent's layout

    YPoint layoutRatio{100, 100}; ///< its share of the spare room; 0 keeps the size
    YSize layoutBorder;           ///< kept empty on both sides
    YAlignment placement = YAlignment::Left;
    std::int32_t layoutData = 0;    ///< whatever that layout makes of it
    YLayout* ownerLayout = nullptr; ///< kept by YLayout

    // Computed by placement. The rectangles are local.

    YPoint positionInWindow;
    YRect contentRect;     ///< inside the frame, less what the layouts have taken
    YRect clientRect;      ///< what the layouts have left for the client control and the free children
    YRect overlayRect;     ///< the client area before the layouts took their share
    YRect visibleClipRect; ///< what the ancestors leave visible
};
