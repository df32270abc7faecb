#pragma once

#include <cstdint>

/// For this long after a window that activates when shown has hidden, by the window system's clock (GetTime()), no
/// window takes a click, lest the click that closed a menu reach what lay behind it.
inline constexpr std::uint32_t kClickGuardMilliseconds = 100;
