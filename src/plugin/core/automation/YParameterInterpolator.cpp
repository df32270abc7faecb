#include "plugin/core/automation/YParameterInterpolator.h"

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
bool YParameterInterpolator::Watches<Number>::AnyMoved() const noexcept
{
    return std::ranges::any_of(entries_, [](const Entry& entry) { return entry.HasMoved(); });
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
        const auto [adapter, index] = adapters.Find(id);
        if (!adapter->IsInterpolated(index))
            continue;
        ramps_.push_back({.parameter = {adapter, index}});
        Watch(ramps_.size() - 1, adapter->GetValueSource(index));
        TakePrevious(ramps_.size() - 1);
    }
}

void YParameterInterpolator::Clear() noexcept
{
    ramps_.clear();
    unwatched_.clear();
    ForEach(watches_, [](auto& watches) { watches.Clear(); });
}

bool YParameterInterpolator::Prepare(int frames)
{
    if (firstBlock_ || frames <= 1 || !AnyMayHaveMoved())
        return false;

    // All targets are read before anything is set, since one parameter may drive others.
    for (Ramp& ramp : ramps_)
        ramp.target = ramp.previous;
    for (const std::size_t ramp : unwatched_)
        ramps_[ramp].target = Read(ramps_[ramp]);
    ForEach(watches_, [this](const auto& watches) {
        watches.ForEachMoved([this](std::size_t ramp) { ramps_[ramp].target = Read(ramps_[ramp]); });
    });

    constexpr double kSmallestRamp = 1e-5;
    bool anyActive = false;
    for (Ramp& ramp : ramps_)
    {
        ramp.current = ramp.previous;
        ramp.active = std::abs(ramp.target - ramp.current) > kSmallestRamp;
        if (!ramp.active)
            continue;

        anyActive = true;
        ramp.step = (ramp.target - ramp.current) / frames;
        ramp.parameter.adapter->SetInterpolating(ramp.parameter.index, true);
        ramp.parameter.adapter->SetValue01(ramp.parameter.index, ramp.current, true);
    }
    return anyActive;
}

void YParameterInterpolator::Advance(int frames)
{
    for (Ramp& ramp : ramps_)
    {
        if (!ramp.active)
            continue;
        ramp.current += frames * ramp.step;
        ramp.parameter.adapter->SetValue01(ramp.parameter.index, ramp.current, true);
    }
}

void YParameterInterpolator::Finish()
{
    for (Ramp& ramp : ramps_)
    {
        if (!std::exchange(ramp.active, false))
            continue;
        ramp.parameter.adapter->SetInterpolating(ramp.parameter.index, false);
        ramp.parameter.adapter->SetValue01(ramp.parameter.index, ramp.target, true);
    }
}

void YParameterInterpolator::EndBlock()
{
    firstBlock_ = false;
    for (const std::size_t ramp : unwatched_)
        TakePrevious(ramp);
    ForEach(watches_,
            [this](auto& watches) { watches.TakeEachMoved([this](std::size_t ramp) { TakePrevious(ramp); }); });
}

double YParameterInterpolator::Read(const Ramp& ramp)
{
    return ramp.parameter.adapter->GetValue01(ramp.parameter.index);
}

void YParameterInterpolator::Watch(std::size_t ramp, YNumberView source)
{
    source.Visit([this, ramp]<typename Number>(const Number* number) {
        if (number != nullptr)
            std::get<Watches<Number>>(watches_).Add(*number, ramp);
        else
            unwatched_.push_back(ramp);
    });
}

bool YParameterInterpolator::AnyMayHaveMoved() const noexcept
{
    bool moved = !unwatched_.empty();
    ForEach(watches_, [&moved](const auto& watches) { moved = moved || watches.AnyMoved(); });
    return moved;
}

void YParameterInterpolator::TakePrevious(std::size_t ramp)
{
    ramps_[ramp].previous = Read(ramps_[ramp]);
}
