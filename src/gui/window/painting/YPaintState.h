#pragma once

#include "gui/graphics/geometry/YRect.h"

#include <cstdint>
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

    /// Set before each paint: where the bitmap that the control paints into no longer holds what the control painted
    /// there last, which is all of it when it painted elsewhere last.
    YRect overwritten;

    // Where the last paint went: the picture, or the window's bitmap at a place and size of the control.
    const YBitmap* lastTarget = nullptr;
    YRect lastPlace;             ///< in the window
    std::uint64_t lastWrite = 0; ///< the renderer's count of writes into the window's bitmap, with that paint's
};
