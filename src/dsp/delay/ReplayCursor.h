#pragma once

#include "dsp/delay/InputHistory.h"

#include <algorithm>
#include <cmath>

/// Where a replay of what an InputHistory keeps stands, for a stage of another design that settles on the signal over
/// the blocks after a move, unheard, while the one heard plays on. Its place counts frames of the stream that the
/// history was given (InputHistory::GetRecorded()), so that it holds while the history takes more blocks. Each block
/// grants it a budget of work in whatever unit its user counts (samples through a section, frames through a loop) and
/// each stretch says what a frame of it costs; the user runs the stretch itself. Audio thread.
///
///     cursor.Start(history.GetRecorded() - frames);
///     ...
///     cursor.Grant(work);
///     while (cursor.GetLeft(history) > 0)
///     {
///         const long long frames = cursor.Next(history, cost, most);
///         if (frames == 0)
///             return false; // the rest waits for the next block
///         ... replay `frames` from cursor.GetBack(history) frames back ...
///         cursor.Advance(frames, cost);
///     }
class ReplayCursor
{
public:
    /// The work that replays may take up in a block, in their users' units, for each second that the block lasts: at
    /// about half a nanosecond a unit, a fifth of the block's time, so that the design heard and its own work fit
    /// beside it.
    static constexpr double kWorkPerSecond = 4e8;

    /// A block's share of kWorkPerSecond: that of `frames` at `sampleRate`, unrounded.
    static constexpr double GetBlockWork(int frames, double sampleRate) noexcept
    {
        return kWorkPerSecond * frames / sampleRate;
    }

    /// The budget of a block of `frames` at `sampleRate` (Grant()): its share rounded to a whole unit, and at least
    /// `least`, so that a replay gains on a history that the block lengthens, whatever the rate.
    static long long GetBlockShare(int frames, double sampleRate, long long least) noexcept
    {
        return std::max(std::llround(GetBlockWork(frames, sampleRate)), least);
    }

    /// Starts a replay at the frame at `position` of the history's stream, with no budget yet.
    void Start(long long position) noexcept
    {
        position_ = position;
        budget_ = 0;
        runs_ = true;
    }
    /// Drops the replay.
    void Stop() noexcept { runs_ = false; }
    /// Whether a replay started is not yet done or dropped.
    bool Runs() const noexcept { return runs_; }
    /// The place of the next frame to replay.
    long long GetPosition() const noexcept { return position_; }

    /// Gives the coming block's budget in place of what was left.
    void Grant(long long budget) noexcept { budget_ = budget; }
    long long GetBudget() const noexcept { return budget_; }

    /// How many frames are left up to the last that `history` holds. Frames that it no longer holds are passed over:
    /// the replay goes on from the oldest that it does.
    long long GetLeft(const InputHistory& history) noexcept
    {
        const long long present = history.GetRecorded();
        position_ = std::max(position_, present - history.GetKept());
        return std::max(present - position_, 0LL);
    }

    /// How far back from the last frame that `history` holds the place lies: what InputHistory::CopyLast() and
    /// GetLast() take. At most GetKept() once GetLeft() has passed over what dropped out.
    int GetBack(const InputHistory& history) const noexcept
    {
        return static_cast<int>(std::max(history.GetRecorded() - position_, 0LL));
    }

    /// The length of the next stretch: what is left (GetLeft()), at most `most` frames, and as many as the budget left
    /// pays for at `cost` a frame, but at least one while any budget is left; 0 once the budget is spent.
    long long Next(const InputHistory& history, long long cost, long long most) noexcept
    {
        if (budget_ <= 0)
            return 0;
        const long long frames = std::min(GetLeft(history), most);
        return std::clamp(budget_ / std::max(cost, 1LL), std::min(frames, 1LL), frames);
    }

    /// Moves past a stretch of `frames` replayed at `cost` a frame, which the budget pays.
    void Advance(long long frames, long long cost) noexcept
    {
        position_ += frames;
        budget_ -= frames * cost;
    }

    /// Whether what is left and `more` frames beyond it, at `cost` a frame, fit within the budget left.
    bool Fits(const InputHistory& history, long long more, long long cost) noexcept
    {
        return (GetLeft(history) + more) * cost <= budget_;
    }

private:
    long long position_ = 0;
    long long budget_ = 0;
    bool runs_ = false;
};
