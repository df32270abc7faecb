#pragma once

#include "gui/graphics/geometry/YSize.h"

#include <algorithm>

/// The larger width with the larger height.
constexpr YSize Larger(YSize a, YSize b) noexcept
{
    return {std::max(a.width, b.width), std::max(a.height, b.height)};
}
