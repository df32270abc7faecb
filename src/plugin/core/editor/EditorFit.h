#pragma once

#include "gui/graphics/geometry/YSize.h"

#include <algorithm>

/// The size (pixels) that an editor takes: the size that the host or the opening chose, grown to the least that its
/// content needs, and no higher than `room`, the height that its screen leaves beneath the host's caption, unless the
/// content needs more.
constexpr YSize FitEditorSize(YSize least, YSize chosen, int room) noexcept
{
    return {std::max(chosen.width, least.width), std::clamp(chosen.height, least.height, std::max(room, least.height))};
}
