#pragma once

#include "core/threads/YLock.h"
#include "gui/graphics/geometry/YRect.h"

#include <memory>

class YBitmap;
class YControl;

/// Paints a window's controls, and only what is dirty of them.
///
/// Each control keeps a picture of itself over its background. To repaint a rectangle, the renderer copies it from
/// the picture of the nearest painted ancestor, lets the control draw over it and copies the result to the window.
/// A meter that moves therefore costs its own pixels and nothing of the panels behind it.
class YRenderer_YBitmap
{
public:
    /// Marks a local rectangle dirty, and returns the area of the window that must now be shown anew: the empty one
    /// if the rectangle was dirty already. Any thread that holds the window's lock.
    YRect InvalidateControl(YControl& control, const YRect& rect);

    /// Brings the window's bitmap up to date. What a control throws ends the paint and reaches the caller.
    void PaintWindow(YControl& window, YBitmap& target);

    /// Frees the control's picture; the next paint makes a new one.
    static void DropCachedBitmap(YControl& control) noexcept;

private:
    static YRect MarkDirty(YControl& control, const YRect& rect);

    /// Takes the control's dirty rectangle for this paint, with what its parent will paint over, and hands the
    /// children their shares.
    void PreparePaint(YControl& control, const YRect& fromParent);
    static void PaintTree(YControl& control, YBitmap& target);
    static void PaintControl(YControl& control, const YRect& rect, YBitmap& target);
    static bool CanPaintStraight(const YControl& control, const YRect& rect);
    static void PaintStraight(YControl& control, const YRect& rect, YBitmap& target);
    /// A new picture is left transparent black, for PaintControl() to fill.
    static std::shared_ptr<YBitmap> PrepareControlBitmap(YControl& control);
    /// Returns the part of the rectangle that it has set.
    static YRect CopyBackground(const YControl& control, const YRect& rect, YBitmap& picture);

    YLock dirtyLock_; ///< taken inside the window's lock
};
