#pragma once

#include <cstdint>

/// Marks an enumeration of one byte whose values are bits, and so gives it the operations below:
///
///     template <> inline constexpr bool kIsFlagSet<YEdges> = true;
template <class T>
inline constexpr bool kIsFlagSet = false;

template <class T>
concept FlagSet = kIsFlagSet<T> && sizeof(T) == 1;

template <FlagSet T>
constexpr T operator|(T a, T b) noexcept
{
    return static_cast<T>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

/// Whether every bit of `wanted` is set.
template <FlagSet T>
constexpr bool HasFlags(T flags, T wanted) noexcept
{
    return (flags | wanted) == flags;
}

/// `flags` with the bits of `changed` set or cleared.
template <FlagSet T>
constexpr T WithFlags(T flags, T changed, bool isSet) noexcept
{
    const auto others = static_cast<T>(static_cast<std::uint8_t>(flags) & ~static_cast<std::uint8_t>(changed));
    return isSet ? others | changed : others;
}
