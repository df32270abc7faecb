#include "plugin/core/automation/YParameterInterpolator.h"

#include "plugin/core/automation/YAutomationAdapter.h"

#include <cmath>
#include <utility>

void YParameterInterpolator::Rebuild(const YAutomationAdapterList& adapters)
{
    ramps_.clear();
    for (int id = 0; id < adapters.GetParameterCount(); ++id)
    {
        const auto [adapter, index] = adapters.Find(id);
        if (adapter->IsInterpolated(index))
            ramps_.push_back({.parameter = {adapter, index}, .previous = adapter->GetValue01(index)});
    }
}

bool YParameterInterpolator::Prepare(int frames)
{
    if (firstBlock_ || frames <= 1)
        return false;

    // All targets are read before anything is set, since one parameter may drive others.
    for (Ramp& ramp : ramps_)
        ramp.target = ramp.parameter.adapter->GetValue01(ramp.parameter.index);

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
    for (Ramp& ramp : ramps_)
        ramp.previous = ramp.parameter.adapter->GetValue01(ramp.parameter.index);
}
