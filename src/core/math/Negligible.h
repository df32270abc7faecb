#pragma once

/// A setting of a smaller magnitude counts as zero: it has no effect, and where zero is the default it is not stored.
inline constexpr double kNegligible = 1e-50;

/// False for a NaN.
[[nodiscard]] constexpr bool IsNegligible(double value) noexcept
{
    return value > -kNegligible && value < kNegligible;
}
