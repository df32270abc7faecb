#pragma once

#include "gui/graphics/drawers/YStdMetric.h"

class YDrawer;

/// A width or a height as markup gives it: "12", "50%" or "MaxStdIconSizeX".
struct YSTMLSize
{
    enum class Kind
    {
        Pixels, ///< before the style's scale
        Percent,
        Metric,
    };

    /// Larger numbers are cut down to this, which no screen reaches and any scale can multiply.
    static constexpr int kMaxValue = 1'000'000;

    /// A text that does not start with a digit names a metric, and an unknown name the first one.
    static YSTMLSize Parse(const YString& text);

    bool IsPercent() const noexcept { return kind == Kind::Percent; }

    /// 0 pixels, which leaves the size to the content.
    bool IsNatural() const noexcept { return kind == Kind::Pixels && value == 0; }

    /// In pixels on the screen, for a size that is no percentage.
    int GetWidth(const YDrawer& drawer) const;
    int GetHeight(const YDrawer& drawer) const;

    Kind kind = Kind::Pixels;
    int value = 0;
    YStdMetric metric{};
};
