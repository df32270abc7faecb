#pragma once

#include "gui/controls/scrolling/YScroller.h"

#include <optional>

/// The body of a window that may be larger than the room it has: taller than the screen it opens on, or larger than
/// the window that a host keeps it in. Where the window has room, the body is measured and placed as the window would
/// place it without the scroller; where it has not, the window takes the room and the body scrolls under a bar along
/// each side that is held. YWorkAreaWindow makes one its body and fits it.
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

    /// Measures the window whole and holds the body along each side along which the window needs more than `room`
    /// (pixels, the window's whole size), so that the window's minimal size fits into it where the rest of the window
    /// leaves the body any room; with none, lets the body go. The window keeps its size, for its owner to fit.
    void FitWindowInto(std::optional<YSize> room);

    /// For a window that shows already and has been measured afresh, as at a new scale of its style: fits it as
    /// FitWindowToWorkArea() does, and moves it as far as it must to lie in the work area, which the host does for an
    /// embedded window.
    void RefitShownWindow();

    /// Whether the body is held below its size along either side, and scrolls.
    bool IsHeld() const noexcept { return limit_.width || limit_.height; }

    YSize GetContentSize() const override;
    /// As the body: the window is as large as the body or the room allows, and grows where the body grows.
    YStretch GetStretchDirections() const override;
    void UpdatePlacement() override;

private:
    /// The most (pixels) the body may take across and down the window, along each side that is held.
    struct Limit
    {
        std::optional<int> width;
        std::optional<int> height;
    };

    /// Keeps the help button of the window for the texts of the body, and measures the window with the body whole.
    void MeasureWindowWhole();
    void SetLimit(Limit limit);

    Limit limit_;
};
