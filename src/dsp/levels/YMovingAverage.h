#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

/// The mean of the last values that were pushed. A new window is one value long and holds 0.
class YMovingAverage
{
public:
    /// Sets the window to max(1, trunc(length)) values and clears it. Allocates only for a longer one than before.
    void SetLength(double length);
    int GetLength() const noexcept { return static_cast<int>(values_.size()); }

    /// Fills the window with zeros, writing only where it has written since it was last cleared.
    void Clear() noexcept;

    /// Goes on as `other` would. Of a window as long as this one it takes only the values that `other` has written
    /// since it was last cleared, and clears only those that this one has, so that a window which has not yet come
    /// round copies no more than it holds; a window of another length allocates as an assignment would. Copied from
    /// the same window again, where neither has changed since but by pushes that did not fill it whole, it takes only
    /// the places that either has pushed to since: a twin that takes over a running control at every switch copies
    /// no more than the window has moved on by since the last.
    void CopyFrom(const YMovingAverage& other);

    /// Multiplies every value in the window by `factor`, as though each had been pushed so.
    void Scale(double factor) noexcept;
    /// The same for the last `count` values pushed only, at most the window's length.
    void ScaleLast(int count, double factor) noexcept;

    void Push(float value) noexcept
    {
        sum_ = sum_ - values_[position_] + value;
        sumOfRound_ += value;
        values_[position_] = value;
        ++pushed_;
        if (++position_ == values_.size())
            StartRound();
    }

    void Push(std::span<const float> values) noexcept;
    void PushSquares(std::span<const float> samples) noexcept;
    void PushZeros(int count) noexcept;

    /// PushSquares() of the same samples into each of `averages`, with the same results in less time: two windows
    /// at a time share one pass, in which neither's sums wait for the other's.
    static void PushSquares(std::span<YMovingAverage* const> averages, std::span<const float> samples) noexcept;

    /// After large values have left, rounding may make these slightly negative for up to one window.
    double GetSum() const noexcept { return sum_; }
    double GetMean() const noexcept { return sum_ * reciprocalLength_; }

    /// The mean of the last `count` values pushed, at most the window's length and at least 1, summed afresh.
    double GetMeanOfLast(int count) const noexcept;

private:
    /// The sums of what enters and what leaves during one pass through a part of the ring.
    struct Run
    {
        double entering = 0.0;
        double leaving = 0.0;
    };

    template <typename Source>
    void PushAll(size_t count, Source valueAt) noexcept;

    /// Takes a run's sums, and starts the next round if it reached the end of the ring.
    void EndRun(const Run& run) noexcept
    {
        sum_ += run.entering - run.leaving;
        sumOfRound_ += run.entering;
        if (position_ == values_.size())
            StartRound();
    }

    size_t GetRoomInRound() const noexcept { return values_.size() - position_; }

    static void PushSquaresPair(YMovingAverage& first, YMovingAverage& second, std::span<const float> samples) noexcept;

    /// A running sum keeps every rounding error, and an infinite value, for ever. So once in each round of
    /// the ring it is replaced by the plain sum of the values written in that round.
    void StartRound() noexcept
    {
        written_ = values_.size();
        position_ = 0;
        sum_ = sumOfRound_;
        sumOfRound_ = 0.0;
    }

    /// How many of the first values may be other than 0: beyond max(written_, position_) the window holds zeros.
    size_t GetWritten() const noexcept { return std::max(written_, position_); }
    /// Scaling a 0 by `factor` keeps it +0 unless the factor is negative or not finite.
    void TakeScaledZeros(double factor) noexcept;
    /// A version that no window has had.
    static std::uint64_t NewVersion() noexcept;
    /// After a change of the values other than a push into part of the window, which a copy cannot count.
    void MarkChanged() noexcept { version_ = NewVersion(); }
    /// Where this one stands as the same copy of `other` that it last took, apart from what either pushed since: the
    /// first place pushed to since and how many places from there on, at most the window's length; else false.
    bool GetPushedSinceCopy(const YMovingAverage& other, size_t& first, size_t& count) const noexcept;

    /// What this window copied last, and where both stood then.
    struct CopyMark
    {
        const YMovingAverage* from = nullptr;
        std::uint64_t fromVersion = 0;
        std::uint64_t fromPushed = 0;
        std::uint64_t ownVersion = 0;
        std::uint64_t ownPushed = 0;
        size_t position = 0; ///< of both
    };

    std::vector<float> values_{0.0f};
    size_t written_ = 0; ///< the whole window, once a round or a whole window's push has written it; 0 after Clear()
    size_t position_ = 0;
    double sum_ = 0.0;
    double sumOfRound_ = 0.0;
    double reciprocalLength_ = 1.0;
    /// Unique among every window's, and new at each change that MarkChanged() counts: a copy trusts the places that
    /// neither pushed to only while both windows stand at the versions they had when it was taken.
    std::uint64_t version_ = NewVersion();
    std::uint64_t pushed_ = 0; ///< values pushed into part of the window, one by one or in runs
    CopyMark copied_;
};
