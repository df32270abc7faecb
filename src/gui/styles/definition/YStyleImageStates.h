#pragma once

#include "gui/graphics/DrawingFlags.h"
#include "gui/styles/definition/YStyleImageSet.h"

#include <optional>

/// One part of a control, in all its states. Only "normal" must be given: a missing state borrows the look of the
/// nearest one that is there, but keeps its own opacity. A default one draws nothing.
class YStyleImageStates
{
public:
    YStyleImageStates() = default;

    /// Throws YException.
    YStyleImageStates(const YXMLItem& element, const YStyleSource& source);

    YStyleImageSet& GetNormal() noexcept { return *sets_[Normal]; }
    const YStyleImageSet& GetNormal() const noexcept { return *sets_[Normal]; }
    const YStyleImageSet& GetSet(YDrawState state) const noexcept;
    std::uint8_t GetOpacity(YDrawState state) const noexcept;

    void Draw(YDrawer& drawer, const YRect& rect, YDrawState state) const;
    void DrawAligned(YDrawer& drawer, const YRect& rect, YDrawState state) const;

    /// Draws as Draw() does, but shows only what lies in `visible`.
    void DrawClipped(YDrawer& drawer, const YRect& rect, const YRect& visible, YDrawState state) const;

    /// Draws at the set's own height, cut off at the rectangle.
    void DrawCaption(YDrawer& drawer, const YRect& rect, YDrawState state) const;

    YSize border; ///< around the content, on either side
    YPoint contentOffset;

private:
    enum Look
    {
        Normal,
        Focused,
        Highlighted,
        FocusedHighlighted,
        Clicked,
        ClickedHighlighted,
        Disabled,
        kLookCount,
    };

    std::array<std::optional<YStyleImageSet>, kLookCount> sets_{YStyleImageSet()};
    std::array<std::uint8_t, kLookCount> opacities_{};
};
