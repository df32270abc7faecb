/*
 * Replaces NaNs and infinities in place, in one setting or a whole range, and leaves finite values
 * untouched.
 */
#pragma once

#include <cmath>
#include <ranges>

inline void ReplaceIfNotFinite(double& setting, double fallback = 0.0) noexcept
{
    if (!std::isfinite(setting))
        setting = fallback;
}

void ZeroWhatIsNotFinite(std::ranges::range auto& values) noexcept
{
    for (auto& value : values)
        value = std::isfinite(value) ? value : 0;
}
