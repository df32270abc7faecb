/*
 * Compares where parameters stood after the last block with where they stand now, and spreads each
 * difference over the coming block. A block begins with FindRamps(); if that returns true,
 * StartRamps(), Advance() for the sub-blocks and Finish() follow, and EndBlock() closes the block
 * either way. EndBlock() reads no values: it registers with the lock, whose callback
 * BeforeChange() stores the starting points just before something else changes them. The other
 * vectors refer to ramps by their position in ramps_, which follows the parameter numbers.
 */
#include "plugin/core/automation/YParameterInterpolator.h"

#include "core/diagnostics/EntryGuard.h"
#include "plugin/core/automation/YAutomationAdapter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace
{
/// Calls `function` with each element of a tuple.
template <typename Tuple, typename Function>
void ForEach(Tuple& tuple, Function function)
{
    std::apply([&function](auto&... elements) { (function(elements), ...); }, tuple);
}
} // namespace

template <typename Number>
bool YParameterInterpolator::Watches<Number>::Entry::HasMoved() const noexcept
{
    // Bits tell apart what a comparison of numbers does not: 0 and -0, and one NaN from another.
    return std::memcmp(source, &seen, sizeof(Number)) != 0;
}

template <typename Number>
template <typename Function>
void YParameterInterpolator::Watches<Number>::ForEachMoved(Function function) const
{
    for (const Entry& entry : entries_)
    {
        if (entry.HasMoved())
            function(entry.ramp);
    }
}

template <typename Number>
template <typename Function>
void YParameterInterpolator::Watches<Number>::TakeEachMoved(Function function)
{
    for (Entry& entry : entries_)
    {
        if (!entry.HasMoved())
            continue;
        // The number before the value, so that a change in between counts for the next look.
        entry.seen = *entry.source;
        function(entry.ramp);
    }
}

void YParameterInterpolator::Rebuild(const YAutomationAdapterList& adapters)
{
    Clear();
    for (int id = 0; id < adapters.GetParameterCount(); ++id)
    {
        // A list that has just been numbered has no gaps, so the adapter is not null here.
        const auto [adapter, index] = adapters.Find(id);
        if (!adapter->IsInterpolated(index))
            continue;
        ramps_.push_back({.parameter = {adapter, index}});
        Watch(ramps_.size() - 1, adapter->GetValueSource(index));
        TakePrevious(ramps_.size() - 1);
    }
    // The audio thread never allocates.
    moved_.reserve(ramps_.size());
    active_.reserve(ramps_.size());
}

void YParameterInterpolator::Clear() noexcept
{
    // First, so that no callback comes for ramps that are being forgotten.
    lock_.StopWatching();
    ramps_.clear();
    unwatched_.clear();
    moved_.clear();
    active_.clear();
    ForEach(watches_, [](auto& watches) { watches.Clear(); });
}

bool YParameterInterpolator::FindRamps(int frames)
{
    // A block of one frame has no room for a line, and this test also keeps the division by
    // `frames` below from meeting zero.
    if (firstBlock_ || frames <= 1 || lock_.GetChangeCount() == seenChanges_)
        return false;

    // All targets are read before anything is set, since one parameter may drive others, and they are set in the
    // order of the parameters.
    moved_.assign(unwatched_.begin(), unwatched_.end());
    ForEach(watches_, [this](const auto& watches) {
        // The numbers are not marked as seen here, so that TakeMovedAsPrevious() still finds these
        // ramps after the block and moves their starting points along.
        watches.ForEachMoved([this](std::size_t ramp) { moved_.push_back(ramp); });
    });
    // The unwatched ramps and those of each number type arrive in separate groups; sorting the
    // positions restores the order of the parameters.
    std::ranges::sort(moved_);
    for (const std::size_t ramp : moved_)
        ReadTarget(ramps_[ramp]);

    constexpr double kSmallestRamp = 1e-5;
    active_.clear();
    for (const std::size_t index : moved_)
    {
        Ramp& ramp = ramps_[index];
        ramp.current = ramp.previous;
        // Negated so that a NaN difference also ends up here and starts no ramp. A parameter
        // skipped here simply keeps the value it already has.
        if (!(std::abs(ramp.target - ramp.current) > kSmallestRamp))
            continue;

        ramp.active = true;
        active_.push_back(index);
        // From 0.2 to 0.6 over 400 frames the step is 0.001, so Advance(100) takes the parameter
        // to 0.3.
        ramp.step = (ramp.target - ramp.current) / frames;
    }
    return !active_.empty();
}

void YParameterInterpolator::StartRamps()
{
    for (const std::size_t index : active_)
    {
        const Ramp& ramp = ramps_[index];
        ramp.parameter.adapter->SetInterpolating(ramp.parameter.index, true);
        ramp.parameter.adapter->SetValue01(ramp.parameter.index, ramp.current, true);
    }
}

void YParameterInterpolator::Advance(int frames)
{
    for (const std::size_t index : active_)
    {
        Ramp& ramp = ramps_[index];
        if (!ramp.active)
            continue;
        ramp.current += frames * ramp.step;
        ramp.parameter.adapter->SetValue01(ramp.parameter.index, ramp.current, true);
    }
}

void YParameterInterpolator::Finish()
{
    for (const std::size_t index : active_)
    {
        Ramp& ramp = ramps_[index];
        if (!std::exchange(ramp.active, false))
            continue;
        ramp.parameter.adapter->SetInterpolating(ramp.parameter.index, false);
        // Sets the target itself and not the sum of the steps, which rounding may leave slightly
        // beside it.
        ramp.parameter.adapter->SetValue01(ramp.parameter.index, ramp.target, true);
    }
    active_.clear();
}

void YParameterInterpolator::EndBlock() noexcept
{
    // A block may move parameters itself, past their adapters too, which nothing counts. Until something else counts
    // a change, only blocks can have moved any.
    firstBlock_ = false;
    seenChanges_ = lock_.GetChangeCount();
    lock_.Watch(*this);
}

void YParameterInterpolator::BeforeChange() noexcept
{
    GuardEntry("YParameterInterpolator::BeforeChange", [this] { TakeMovedAsPrevious(); });
}

// If a block ends at 0.5 and a change to 0.8 follows, this runs while 0.5 can still be read, and
// the next FindRamps() ramps from 0.5 to 0.8. A watched number with unchanged bits needs no
// reading, because the `previous` of its ramp still holds.
void YParameterInterpolator::TakeMovedAsPrevious()
{
    for (const std::size_t ramp : unwatched_)
        TakePrevious(ramp);
    ForEach(watches_,
            [this](auto& watches) { watches.TakeEachMoved([this](std::size_t ramp) { TakePrevious(ramp); }); });
}

double YParameterInterpolator::Read(const Ramp& ramp)
{
    return ramp.parameter.adapter->GetValue01(ramp.parameter.index);
}

void YParameterInterpolator::ReadTarget(Ramp& ramp)
{
    ramp.target = Read(ramp);
    const std::int64_t numbering = ramp.parameter.adapter->GetNumbering();
    if (numbering == ramp.numbering)
        return;
    // With start and target equal, FindRamps() sees no distance and starts no ramp.
    ramp.previous = ramp.target;
    ramp.numbering = numbering;
}

void YParameterInterpolator::Watch(std::size_t ramp, YNumberView source)
{
    // The type of the pointer selects the matching member of the tuple. An empty view arrives as a
    // null pointer, and its ramp is then read at every look.
    source.Visit([this, ramp]<typename Number>(const Number* number) {
        if (number != nullptr)
            std::get<Watches<Number>>(watches_).Add(*number, ramp);
        else
            unwatched_.push_back(ramp);
    });
}

void YParameterInterpolator::TakePrevious(std::size_t ramp)
{
    ramps_[ramp].previous = Read(ramps_[ramp]);
    // Stored together with the value, so that ReadTarget() can tell whether the two still belong
    // to the same numbering.
    ramps_[ramp].numbering = ramps_[ramp].parameter.adapter->GetNumbering();
}
