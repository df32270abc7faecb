#pragma once

#include "gui/graphics/geometry/YRect.h"

#include <memory>

class YBitmap;

/// What the renderer keeps with each control. The rectangles are local to the control.
struct YPaintState
{
    YRect dirty;   ///< collected since the last paint; under the renderer's lock
    YRect toPaint; ///< the share of the paint that is under way

    /// The control over its background, without its children. Null until it is painted.
    std::shared_ptr<YBitmap> picture;

    /// Where the picture lags behind what shows, because the control painted straight into the window there.
    YRect outdated;
};
