#pragma once

#include "plugin/core/automation/YAutomationAdapterList.h"
#include "plugin/core/automation/YNumberView.h"
#include "plugin/core/automation/YProcessingLock.h"

#include <cstdint>
#include <tuple>
#include <vector>

/// Turns the jump that automation makes at the start of a block into a straight line across it, for the parameters
/// that ask for that. The processing lock guards it.
///
/// Most parameters stand still in most blocks, and a block pays only for those that move. It compares the number that
/// each value follows from, where an adapter tells it (see YAutomationAdapter::GetValueSource()), with the one it saw
/// last, and asks the adapter only once the number has changed, whoever changed it. A block that finds the processing
/// lock's change count (YProcessingLock::GetChangeCount()) where the last one left it knows that nothing else has moved
/// any, and does not look at all.
///
/// A parameter whose adapter has renumbered its parameters since the ramp's start (YAutomationAdapter::GetNumbering())
/// takes its new value at once: the start stood for another part of the value.
///
/// What a block itself moves, past the adapters too, is no change for the next. Where the moved ones stand is taken
/// when the lock first counts a change after a block, before that change is made, so that blocks between which nothing
/// else changes a parameter never look.
class YParameterInterpolator final : private YProcessingLock::Watcher
{
public:
    explicit YParameterInterpolator(YProcessingLock& lock) noexcept : lock_(lock) {}
    ~YParameterInterpolator() { lock_.StopWatching(); }

    YParameterInterpolator(const YParameterInterpolator&) = delete;
    YParameterInterpolator& operator=(const YParameterInterpolator&) = delete;

    /// Follows the interpolated parameters of a list that has just been numbered.
    void Rebuild(const YAutomationAdapterList& adapters);

    /// Forgets all parameters without touching them.
    void Clear() noexcept;

    /// Has the next block take the values as they are, like the first.
    void Restart() noexcept { firstBlock_ = true; }

    /// Finds each parameter that has changed and ramps across a block of `frames`, leaving it at its target, where
    /// the block ends. Returns whether there is any; then StartRamps() follows before the block.
    bool FindRamps(int frames);

    /// Sets each parameter that FindRamps() found back to where the last block left it.
    void StartRamps();

    /// Moves the ramps on by a sub-block.
    void Advance(int frames);

    /// Lands the ramps on their targets.
    void Finish();

    /// Ends a block, ramped or not: where the parameters stand now is where the next block starts from.
    void EndBlock() noexcept;

private:
    struct Ramp
    {
        YParameterAddress parameter;
        double previous = 0.0; ///< at the end of the last block
        double target = 0.0;
        double current = 0.0;
        double step = 0.0;          ///< per sample
        std::int64_t numbering = 0; ///< the adapter's, where `previous` was taken (YAutomationAdapter::GetNumbering())
        bool active = false;
    };

    /// The numbers of one type behind ramps (see YAutomationAdapter::GetValueSource()), kept apart from the ramps so
    /// that a look over all of them is a tight loop.
    template <typename Number>
    class Watches
    {
    public:
        void Add(const Number& source, std::size_t ramp) { entries_.push_back({&source, source, ramp}); }
        void Clear() noexcept { entries_.clear(); }

        /// Calls `function` with the ramp of each number that has changed since it was last taken as seen.
        template <typename Function>
        void ForEachMoved(Function function) const;

        /// The same, taking each as seen.
        template <typename Function>
        void TakeEachMoved(Function function);

    private:
        struct Entry
        {
            const Number* source;
            Number seen; ///< what the source held when the ramp's `previous` was taken
            std::size_t ramp;

            bool HasMoved() const noexcept;
        };

        std::vector<Entry> entries_;
    };

    static double Read(const Ramp& ramp);
    /// Where the ramp goes in this block; from there at once where its adapter has renumbered its parameters.
    static void ReadTarget(Ramp& ramp);
    void Watch(std::size_t ramp, YNumberView source);
    void TakePrevious(std::size_t ramp);

    /// Takes where each parameter that has moved stands as where the last block left it.
    void TakeMovedAsPrevious();
    void BeforeChange() noexcept override;

    YProcessingLock& lock_;
    std::vector<Ramp> ramps_;
    std::tuple<Watches<double>, Watches<float>, Watches<std::int32_t>, Watches<std::int8_t>> watches_;
    std::vector<std::size_t> unwatched_; ///< ramps whose adapter must always be asked
    std::vector<std::size_t> moved_;     ///< in this block, in order; room for all is kept
    std::vector<std::size_t> active_;    ///< the ramps of moved_ that go somewhere
    std::uint64_t seenChanges_ = 0;      ///< the lock's change count when the last block ended
    bool firstBlock_ = true;
};
