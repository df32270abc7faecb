/*
 * Moves one parameter to a random value, by a step around the present one or, at an amount of
 * exactly 1, by a fresh draw over the whole range. The entry point picks the routine by kind, and
 * kinds without a number, index or switch pass through unchanged. Steps may overshoot, and the
 * clamp at the end brings them back.
 */
#include "plugin/core/parameters/RandomizeParameter.h"

#include "core/math/Rounding.h"
#include "core/random/YRandomGenerator.h"
#include "plugin/core/parameters/YParameterDescription.h"

#include <algorithm>

namespace
{
constexpr double kSwitchAmount = 0.5;

/// Uniform in -reach..reach.
double DrawStep(double reach)
{
    return YRandomGenerator::NextFraction() * reach * 2.0 - reach;
}

void RandomizeReal(YParameterDescription& parameter, double amount)
{
    YParameterDescription::Real& real = parameter.real;
    // The step is taken in position, not in value, so it follows the parameter's curve: from
    // position 0.9 with an amount of 0.2 it lands between 0.7 and 1.1, which is cut to 1.
    const double position = amount == 1.0 ? YRandomGenerator::NextFraction()
                                          : std::clamp(real.ToPosition(real.value) + DrawStep(amount), 0.0, 1.0);
    real.value = real.FromPosition(position);
    if (parameter.flags.wholeNumbers)
        real.value = RoundHalfUp(real.value);
    parameter.ClampValue();
}

void RandomizeInteger(YParameterDescription::Integer& integer, double amount)
{
    const double range = integer.maximum - integer.minimum;
    if (amount == 1.0)
        integer.value = RoundHalfUpToInt(YRandomGenerator::NextFraction() * range + integer.minimum);
    else
        integer.value += RoundHalfUpToInt(DrawStep(range * amount));
}

void RandomizeList(YParameterDescription::List& list, double amount)
{
    // Truncation gives each item an equal share: with 4 items a fraction of 0.8 gives 3.2, so
    // index 3.
    if (amount == 1.0)
        list.index = static_cast<int>(YRandomGenerator::NextFraction() * list.GetCount());
    else
        list.index += RoundHalfUpToInt(DrawStep(list.GetCount() * amount));
}

void RandomizeSwitch(bool* state, double amount)
{
    // A group without a switch of its own passes null here.
    if (state != nullptr && amount >= kSwitchAmount)
        *state = YRandomGenerator::NextCoin();
}
} // namespace

void RandomizeParameter(YParameterDescription& parameter, double amount, bool force)
{
    if (!force && !parameter.flags.randomizable)
        return;

    if (parameter.kind == YParameterKind::Real)
        RandomizeReal(parameter, amount);
    else if (parameter.kind == YParameterKind::Integer)
        RandomizeInteger(parameter.integer, amount);
    else if (parameter.kind == YParameterKind::List)
        RandomizeList(parameter.list, amount);
    else if (parameter.kind == YParameterKind::Switch)
        RandomizeSwitch(&parameter.toggle.value, amount);
    else if (parameter.kind == YParameterKind::Group)
        RandomizeSwitch(parameter.group.enabled, amount);
    parameter.ClampValue();
}
