#pragma once

#include "gui/window/layouts/YLayoutClient.h"

#include <array>

/// A place in a YLayoutCorner.
enum class YCornerTarget
{
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    Left,
    Top,
    Right,
    Bottom,
};

template <>
inline constexpr auto kEnumNames<YCornerTarget> = EnumNames("corner0", "corner1", "corner2", "corner3", "left", "top",
                                                            "right", "bottom");

/// Frames the area with one control in each corner and a strip of controls along each edge, and hands the inside on.
class YLayoutCorner final : public YLayout
{
public:
    explicit YLayoutCorner(YControl& owner) noexcept;

    /// A corner centres its control, and drops the one that it had.
    void AddAt(YControl& control, YCornerTarget target);

    /// Does nothing: a loaded control enters through LoadChildAttributes(), which tells where it goes.
    void AddLoaded(YControl&) override {}

    /// Throws YException unless "target" names a YCornerTarget.
    void LoadChildAttributes(YControl& control, const YXMLItem& element) override;
    void Remove(YControl& control) override;

    YRect Place(const YRect& area) override;

    /// Always from minimal sizes.
    void Measure(YLayoutExtent& extent, SizeComputer computer) override;
    YStretch GetStretchDirections() const override;

private:
    struct Frame
    {
        // The thickness of each side
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;

        YSize inside; ///< what the strips need along the edges
    };

    Frame MeasureFrame();

    /// Null for a corner.
    YLayoutClient* FindStrip(YCornerTarget target) noexcept;
    YControl*& GetCorner(YCornerTarget corner) noexcept { return corners_[static_cast<std::size_t>(corner)]; }

    /// 1 for a corner that has a control, else 0.
    int Count(YCornerTarget corner) noexcept { return GetCorner(corner) != nullptr; }

    YLayoutVertical left_;
    YLayoutHorizontal top_;
    YLayoutVertical right_;
    YLayoutHorizontal bottom_;
    std::array<YControl*, 4> corners_{};
};
