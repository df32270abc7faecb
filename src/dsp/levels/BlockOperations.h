#pragma once

#include <span>

// Operations on whole blocks. As in an assignment, results come first. Unless it is said otherwise all blocks
// have one length, and a result may be an operand.

/// The channels that an effect, a meter or a bank of smoothers handles at once.
inline constexpr int kMaxChannelsPerGroup = 8;

/// mid = (left + right) / 2 and side = (left - right) / 2.
void ConvertToMidSide(std::span<float> mid, std::span<float> side, std::span<const float> left,
                      std::span<const float> right) noexcept;

/// left = mid + side and right = mid - side.
void ConvertFromMidSide(std::span<float> left, std::span<float> right, std::span<const float> mid,
                        std::span<const float> side) noexcept;

/// result = source * gain, with the gain growing by `step` after each sample.
void ScaleWithRamp(std::span<float> result, std::span<const float> source, float gain, float step) noexcept;

/// result += source * gain, with the gain growing by `step` after each sample.
void AddRamped(std::span<float> result, std::span<const float> source, float gain, float step) noexcept;

/// Stretches the source over a separate result of any length by linear interpolation; both ends are kept.
void ResampleLinear(std::span<float> result, std::span<const float> source) noexcept;

/// Maps the smallest value to 0 and the largest to 1. When all are equal, the result is not written.
void NormalizeToUnitRange(std::span<float> result, std::span<const float> source) noexcept;
