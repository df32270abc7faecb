#pragma once

#include "gui/controls/scrolling/YScroller.h"

#include <optional>

/// The body of a window that may be taller than the screen it opens on. Where the screen has room, the body is
/// measured and placed as the window would place it without the scroller; on a screen too low, the window takes the
/// work area's height and the body scrolls under a vertical bar. YWorkAreaWindow makes one its body and fits it.
///
/// GUI thread, under the window's lock.
class YWorkAreaScroller final : public YScroller
{
public:
    YWorkAreaScroller(YControl* window, YString scrollerName);

    /// Measures the window whole and, when it is taller than the work area of the screen that it is centred on (its
    /// owner's, else the primary one; the host's for an embedded window), holds the body to the height that makes the
    /// window as high as that area. `reservedHeight` (pixels) is what lies around the window on that screen and must
    /// fit too, such as the caption and the frame of the host's window around an editor. A window that measuring does
    /// not size (`growsToMinimal` off, as an editor) keeps its size, for its owner to fit.
    void FitWindowToWorkArea(int reservedHeight = 0);

    /// For a window that shows already and has been measured afresh, as at a new scale of its style: fits it as
    /// FitWindowToWorkArea() does, and moves it as far as it must to lie in the work area, which the host does for an
    /// embedded window.
    void RefitShownWindow();

    /// Whether the body is held below its height, and scrolls.
    bool IsHeld() const noexcept { return limit_.has_value(); }

    YSize GetContentSize() const override;
    /// As the body: the window is as high as the body or the screen allows, and grows where the body grows.
    YStretch GetStretchDirections() const override;
    void UpdatePlacement() override;

private:
    void SetHeightLimit(std::optional<int> limit);

    std::optional<int> limit_; ///< the most (pixels) the body may take down the window
};
