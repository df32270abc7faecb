#pragma once

#include "values/enums/EnumNames.h"

#include <cstdint>

/// Where the positions that a source sweeps lie, given a value, a maximal value and a range.
enum class YRangeMode : std::int32_t
{
    UpAndDown, ///< around the value; the swing shrinks where it would leave 0..1
    FullRange, ///< around the value; the centre moves where the swing would leave 0..1
    UpOnly,    ///< from the value upwards
    DownOnly,  ///< from the value downwards
    Interval   ///< from the value to the maximal value, in either direction; the range plays no part
};

template <>
inline constexpr auto kEnumNames<YRangeMode> = EnumNames("Up and down", "Full range", "Up only", "Down only",
                                                         "Interval");

/// The position of a parameter for a source of -1..1. The three settings are positions in 0..1.
/// A mode outside the enumeration gives `value`.
[[nodiscard]] double MapValueToParameterRange(double source, double value, double maxValue, double range,
                                              YRangeMode mode, bool invert) noexcept;
