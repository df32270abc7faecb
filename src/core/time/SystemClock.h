#pragma once

#include <cstdint>

/// Milliseconds since the system started. Wraps after 49 days, so compare only differences.
uint32_t GetTickMilliseconds() noexcept;
