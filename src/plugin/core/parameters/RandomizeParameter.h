#pragma once

struct YParameterDescription;

/// Moves a parameter at random by up to `amount` (0..1) of its range; an amount of 1 picks a new value outright.
/// Switches are tossed from an amount of 0.5 on. Without `force`, one that is not randomizable keeps its value. A
/// number's ramp still starts where the last block left it, as after any other change of its value.
void RandomizeParameter(YParameterDescription& parameter, double amount, bool force = false);
