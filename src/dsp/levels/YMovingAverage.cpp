#include "dsp/levels/YMovingAverage.h"

#include "core/math/Rounding.h"
#include "dsp/primitives/SimdRoutines.h"

#include <algorithm>
#include <cstdint>

void YMovingAverage::SetLength(double length)
{
    // Bounds the memory that a damaged setting can ask for.
    constexpr int kMaxLength = 1 << 26;

    values_.resize(std::clamp(TruncateToInt(length), 1, kMaxLength));
    reciprocalLength_ = 1.0 / GetLength();
    Clear();
}

void YMovingAverage::Clear() noexcept
{
    std::ranges::fill(values_, 0.0f);
    sumOfRound_ = 0.0;
    StartRound();
}

template <typename Source>
void YMovingAverage::PushAll(size_t count, Source valueAt) noexcept
{
    if (count >= values_.size())
    {
        // A whole window at once: its sum starts afresh, taken in single precision as the meters always have.
        const size_t first = count - values_.size();
        for (size_t i = 0; i < values_.size(); ++i)
            values_[i] = valueAt(first + i);
        float sum = 0.0f;
        SimdSum(values_.data(), static_cast<std::uint32_t>(values_.size()), &sum);
        sum_ = sum;
        sumOfRound_ = 0.0;
        position_ = 0;
        return;
    }

    size_t next = 0;
    while (next < count)
    {
        // Two sums that do not wait for each other run faster than one that adds and subtracts.
        const std::span<float> run =
            std::span(values_).subspan(position_, std::min(count - next, values_.size() - position_));
        double entering = 0.0;
        double leaving = 0.0;
        for (float& value : run)
        {
            leaving += value;
            value = valueAt(next++);
            entering += value;
        }
        sum_ += entering - leaving;
        sumOfRound_ += entering;
        position_ += run.size();
        if (position_ == values_.size())
            StartRound();
    }
}

void YMovingAverage::Push(std::span<const float> values) noexcept
{
    PushAll(values.size(), [values](size_t i) { return values[i]; });
}

void YMovingAverage::PushSquares(std::span<const float> samples) noexcept
{
    PushAll(samples.size(), [samples](size_t i) { return samples[i] * samples[i]; });
}

void YMovingAverage::PushZeros(int count) noexcept
{
    PushAll(std::max(count, 0), [](size_t) { return 0.0f; });
}
