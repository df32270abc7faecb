#pragma once

/// std::clamp() for numbers from outside: a NaN becomes the minimum.
template <typename T>
[[nodiscard]] constexpr T LimitTo(T value, T minimum, T maximum) noexcept
{
    return value > maximum ? maximum : value > minimum ? value : minimum;
}
