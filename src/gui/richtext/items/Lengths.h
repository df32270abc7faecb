#pragma once

#include "gui/graphics/geometry/YPoint.h"

/// Arithmetic on lengths in pixels. It saturates, because documents are measured at an unlimited width and their
/// markup may come from anybody's preset.
namespace stml
{

inline constexpr int kUnlimited = std::numeric_limits<int>::max();
inline constexpr int kWholePercent = 100;

constexpr int Add(std::int64_t a, std::int64_t b) noexcept
{
    return SaturateCoordinate(a + b);
}

constexpr int Subtract(std::int64_t a, std::int64_t b) noexcept
{
    return SaturateCoordinate(a - b);
}

constexpr int PercentOf(int percent, int length) noexcept
{
    return SaturateCoordinate(std::int64_t{percent} * length / kWholePercent);
}

/// The least length of which `percent`, which is above 0, is `part`.
constexpr int WholeOf(int percent, int part) noexcept
{
    return SaturateCoordinate((std::int64_t{part} * kWholePercent + percent - 1) / percent);
}

} // namespace stml
