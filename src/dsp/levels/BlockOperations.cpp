/*
 * Works on whole blocks of samples: mid/side conversion, gains that may ramp, linear resampling
 * and normalizing. Nothing is kept between calls. Except in ResampleLinear(), loops run over the
 * source's length, so the result must be at least as long.
 */
#include "dsp/levels/BlockOperations.h"

#include "dsp/primitives/FloatArrays.h"
#include "dsp/primitives/WaveWarp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// Steps and ranges below this count as zero.
constexpr double kNegligible = 1e-20;
}

void ConvertToMidSide(std::span<float> mid, std::span<float> side, std::span<const float> left,
                      std::span<const float> right) noexcept
{
    for (size_t i = 0; i < left.size(); ++i)
    {
        // Both are computed before either is stored, so the outputs may be the inputs. Left 0.75
        // and right 0.25 give mid 0.5 and side 0.25, which ConvertFromMidSide() turns back into
        // 0.75 and 0.25.
        const float sum = left[i] + right[i];
        const float difference = left[i] - right[i];
        mid[i] = sum * 0.5f;
        side[i] = difference * 0.5f;
    }
}

void ConvertFromMidSide(std::span<float> left, std::span<float> right, std::span<const float> mid,
                        std::span<const float> side) noexcept
{
    for (size_t i = 0; i < mid.size(); ++i)
    {
        const float sum = mid[i] + side[i];
        const float difference = mid[i] - side[i];
        left[i] = sum;
        right[i] = difference;
    }
}

void ScaleWithRamp(std::span<float> result, std::span<const float> source, float gain, float step) noexcept
{
    if (std::abs(step) < kNegligible)
    {
        // Unity gain in place leaves nothing to do.
        if (gain != 1.0f || result.data() != source.data())
            ScaleCopy(result.data(), source.data(), static_cast<int>(source.size()), gain);
        return;
    }
    // The first sample gets `gain` itself and the last gain + (n - 1) * step, so a following block
    // continues at gain + n * step.
    for (size_t i = 0; i < source.size(); ++i, gain += step)
        result[i] = source[i] * gain;
}

void AddRamped(std::span<float> result, std::span<const float> source, float gain, float step) noexcept
{
    if (std::abs(step) < kNegligible)
    {
        AddScaled(result.data(), source.data(), static_cast<int>(source.size()), gain);
        return;
    }
    for (size_t i = 0; i < source.size(); ++i, gain += step)
        result[i] += source[i] * gain;
}

void ResampleLinear(std::span<float> result, std::span<const float> source) noexcept
{
    if (result.empty() || source.empty())
        return;
    // A single point leaves no interval to interpolate over.
    if (result.size() == 1 || source.size() == 1)
    {
        std::ranges::fill(result, source.front());
        return;
    }

    WaveStretchLinear(source.data(), static_cast<std::int32_t>(source.size()), result.data(),
                      static_cast<std::int32_t>(result.size()));
}

void NormalizeToUnitRange(std::span<float> result, std::span<const float> source) noexcept
{
    if (source.empty())
        return;
    const auto [smallest, largest] = std::ranges::minmax(source);
    // A constant source has no range to divide by, and `result` is left untouched.
    if (largest - smallest < kNegligible)
        return;

    // For -1, 0 and 3 the scale is 0.25, which gives 0, 0.25 and 1.
    const float scale = 1.0f / (largest - smallest);
    for (size_t i = 0; i < source.size(); ++i)
        result[i] = (source[i] - smallest) * scale;
}
