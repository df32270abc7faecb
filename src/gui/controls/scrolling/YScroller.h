#pragma once

#include "gui/window/control/YPanel.h"

class YLayoutCorner;
class YScrollBar;

/// The bars that a YScroller shows.
enum class YScrollBars : std::uint8_t
{
    None = 0,
    Horizontal = 1,
    Vertical = 2,
    Both = 3,
};

template <>
inline constexpr bool kIsFlagSet<YScrollBars> = true;

/// Shows a part of a container that may be larger than itself. Add the scrolled controls to GetContainer(), and call
/// Actualise() when they have changed. Along an axis without a bar it is as large as they need.
class YScroller : public YControl
{
public:
    YScroller(YControl* parent, YString scrollerName, YScrollBars bars, YControlType type = YControlType::Empty);

    YContainer& GetContainer() const noexcept { return container_; }
    YScrollBar& GetHorizontalBar() const noexcept { return horizontalBar_; }
    YScrollBar& GetVerticalBar() const noexcept { return verticalBar_; }

    /// Measures the container again and places it.
    void Actualise() override;

    /// Reads "hscrollbar" and "vscrollbar".
    void LoadAttributes(const YXMLItem& element) override;
    YSize GetContentSize() const override;
    YStretch GetStretchDirections() const override { return YStretch::Both; }
    void UpdatePlacement() override;

    /// The wheel moves the vertical bar.
    bool HandleEvent(const YSystemEvent& event) override;

    /// The gap (pixels) that the frame leaves between a shown bar and the container. The frame's measure counts gaps
    /// beside corner controls only, so a scroller that must be as large as its container beside a bar adds this.
    int GetBarSpacing() const;

private:
    YScrollBar& AddBar(YString barName, YDirection orientation, bool isVisible);

    YLayoutCorner& frame_; ///< the bars along the right and bottom edges, the container inside
    YScrollBar& horizontalBar_;
    YScrollBar& verticalBar_;
    YContainer& container_;
};
