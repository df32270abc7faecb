#pragma once

#include <algorithm>
#include <iterator>
#include <string_view>

/// Whether a product plays something new each time it starts, as the noise generator does, which seeds its noise from
/// the clock at every start. Its plays cannot be held to one another sample by sample; and since two instances that
/// start within the same millisecond play alike, no comparison of two plays tells it reliably.
constexpr bool PlaysSomethingNewEachStart(std::string_view product) noexcept
{
    constexpr std::string_view kSeededFromTheClock[] = {"Felzarin"};
    return std::ranges::find(kSeededFromTheClock, product) != std::end(kSeededFromTheClock);
}
