#include "dsp/levels/YMovingAverage.h"

#include "core/math/Rounding.h"
#include "dsp/primitives/SimdRoutines.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

void YMovingAverage::SetLength(double length)
{
    // Bounds the memory that a damaged setting can ask for.
    constexpr int kMaxLength = 1 << 26;

    values_.resize(std::clamp(TruncateToInt(length), 1, kMaxLength));
    reciprocalLength_ = 1.0 / GetLength();
    Clear();
}

std::uint64_t YMovingAverage::NewVersion() noexcept
{
    // Windows of several instances change on their own audio threads.
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void YMovingAverage::Clear() noexcept
{
    MarkChanged();
    // Beyond what was written the window holds zeros: a long one cleared again and again by a control that starts its
    // measure anew at every move zeroes only what it took since.
    std::fill_n(values_.begin(), std::min(GetWritten(), values_.size()), 0.0f);
    sumOfRound_ = 0.0;
    StartRound();
    written_ = 0;
}

bool YMovingAverage::GetPushedSinceCopy(const YMovingAverage& other, size_t& first, size_t& count) const noexcept
{
    if (copied_.from != &other || copied_.fromVersion != other.version_ || copied_.ownVersion != version_ ||
        values_.size() != other.values_.size())
        return false;
    // Pushes into part of the window move on from the place where both stood, one place each.
    const std::uint64_t most = std::max(other.pushed_ - copied_.fromPushed, pushed_ - copied_.ownPushed);
    first = copied_.position;
    count = static_cast<size_t>(std::min<std::uint64_t>(most, values_.size()));
    return true;
}

void YMovingAverage::CopyFrom(const YMovingAverage& other)
{
    if (&other == this)
        return;
    size_t first = 0;
    size_t count = 0;
    if (GetPushedSinceCopy(other, first, count))
    {
        // The rest of both windows is what this one copied then.
        const size_t beforeEnd = std::min(count, values_.size() - first);
        std::copy_n(other.values_.begin() + static_cast<std::ptrdiff_t>(first), beforeEnd,
                    values_.begin() + static_cast<std::ptrdiff_t>(first));
        std::copy_n(other.values_.begin(), count - beforeEnd, values_.begin());
    }
    else if (values_.size() != other.values_.size())
    {
        *this = other;
    }
    else
    {
        const std::size_t theirs = other.GetWritten();
        const std::size_t mine = GetWritten();
        std::copy_n(other.values_.begin(), theirs, values_.begin());
        if (mine > theirs)
            std::fill(values_.begin() + static_cast<std::ptrdiff_t>(theirs),
                      values_.begin() + static_cast<std::ptrdiff_t>(mine), 0.0f);
    }
    written_ = other.written_;
    position_ = other.position_;
    sum_ = other.sum_;
    sumOfRound_ = other.sumOfRound_;
    reciprocalLength_ = other.reciprocalLength_;
    MarkChanged();
    copied_ = {.from = &other,
               .fromVersion = other.version_,
               .fromPushed = other.pushed_,
               .ownVersion = version_,
               .ownPushed = pushed_,
               .position = position_};
}

void YMovingAverage::TakeScaledZeros(double factor) noexcept
{
    if (!(factor >= 0.0 && std::isfinite(factor)))
        written_ = values_.size();
}

double YMovingAverage::GetMeanOfLast(int count) const noexcept
{
    const std::size_t length = values_.size();
    const auto taken = static_cast<std::size_t>(std::clamp(count, 1, static_cast<int>(length)));
    // The newest value lies just before `position_`, in at most two runs of the ring.
    const std::size_t inFirstRun = std::min(taken, position_);
    double sum = 0.0;
    for (std::size_t i = position_ - inFirstRun; i < position_; ++i)
        sum += values_[i];
    for (std::size_t i = length - (taken - inFirstRun); i < length; ++i)
        sum += values_[i];
    return sum / static_cast<double>(taken);
}

void YMovingAverage::ScaleLast(int count, double factor) noexcept
{
    MarkChanged();
    const std::size_t length = values_.size();
    const auto taken = static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(length)));
    if (taken > position_)
        TakeScaledZeros(factor);
    const std::size_t inThisRound = std::min(taken, position_);
    const auto scale = [&](std::size_t i, bool thisRound) {
        const auto scaled = static_cast<float>(values_[i] * factor);
        sum_ += static_cast<double>(scaled) - values_[i];
        if (thisRound)
            sumOfRound_ += static_cast<double>(scaled) - values_[i];
        values_[i] = scaled;
    };
    for (std::size_t i = position_ - inThisRound; i < position_; ++i)
        scale(i, true);
    for (std::size_t i = length - (taken - inThisRound); i < length; ++i)
        scale(i, false);
}

void YMovingAverage::Scale(double factor) noexcept
{
    MarkChanged();
    TakeScaledZeros(factor);
    for (float& value : values_)
        value = static_cast<float>(value * factor);
    sum_ *= factor;
    sumOfRound_ *= factor;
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
        written_ = values_.size();
        // It starts the ring anew at its first place, where a copy would look for the places pushed to elsewhere.
        MarkChanged();
        return;
    }

    size_t next = 0;
    while (next < count)
    {
        // Two sums that do not wait for each other run faster than one that adds and subtracts.
        const std::span<float> part = std::span(values_).subspan(position_, std::min(count - next, GetRoomInRound()));
        Run run;
        for (float& value : part)
        {
            run.leaving += value;
            value = valueAt(next++);
            run.entering += value;
        }
        position_ += part.size();
        pushed_ += part.size();
        EndRun(run);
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

void YMovingAverage::PushSquares(std::span<YMovingAverage* const> averages, std::span<const float> samples) noexcept
{
    size_t next = 0;
    for (; next + 1 < averages.size(); next += 2)
        PushSquaresPair(*averages[next], *averages[next + 1], samples);
    if (next < averages.size())
        averages[next]->PushSquares(samples);
}

void YMovingAverage::PushSquaresPair(YMovingAverage& first, YMovingAverage& second,
                                     std::span<const float> samples) noexcept
{
    if (samples.size() >= std::min(first.values_.size(), second.values_.size()))
    {
        first.PushSquares(samples);
        second.PushSquares(samples);
        return;
    }

    // Each window's runs end where they would on their own; the pass only pauses where the other's ring ends.
    Run firstRun;
    Run secondRun;
    for (size_t next = 0; next < samples.size();)
    {
        const size_t length = std::min({samples.size() - next, first.GetRoomInRound(), second.GetRoomInRound()});
        float* const firstValues = first.values_.data() + first.position_;
        float* const secondValues = second.values_.data() + second.position_;
        for (size_t i = 0; i < length; ++i)
        {
            const float square = samples[next + i] * samples[next + i];
            firstRun.leaving += firstValues[i];
            firstValues[i] = square;
            firstRun.entering += square;
            secondRun.leaving += secondValues[i];
            secondValues[i] = square;
            secondRun.entering += square;
        }
        next += length;
        first.position_ += length;
        second.position_ += length;
        first.pushed_ += length;
        second.pushed_ += length;
        for (auto [average, run] : {std::pair{&first, &firstRun}, {&second, &secondRun}})
        {
            if (next == samples.size() || average->GetRoomInRound() == 0)
            {
                average->EndRun(*run);
                *run = {};
            }
        }
    }
}

void YMovingAverage::PushZeros(int count) noexcept
{
    PushAll(std::max(count, 0), [](size_t) { return 0.0f; });
}
