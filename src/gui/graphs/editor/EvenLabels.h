#pragma once

#include <span>

/// One of the evenly spaced labels between the two end labels of an axis, in pixels along the axis.
struct YEvenLabel
{
    int start = 0;
    int length = 0;
};

/// Every how many of the `inner` labels to show, so that those shown keep `gap` from each other and from the end
/// labels, the first of which ends at `firstEnd` and the last starts at `lastStart`. Showing every second or third
/// label, rather than each one that happens to fit, keeps the labels evenly spaced; a stride that divides the
/// sections between the ends is taken before one that does not. inner.size() + 1, which shows none, where not even
/// one fits.
int GetEvenLabelStride(std::span<const YEvenLabel> inner, int firstEnd, int lastStart, int gap) noexcept;
