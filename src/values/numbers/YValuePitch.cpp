/*
 * Configures the steps and signed pattern of an otherwise plain YValueNumber.
 */
#include "values/numbers/YValuePitch.h"

YValuePitch::YValuePitch(YValueBinding<double> binding, double minimum, double maximum)
    : YValueNumber(binding, minimum, maximum)
{
    // On 0.25..4 this gives steps of 0.0375 and pages of 0.375.
    SetStepsWithinRange(double{0.1f}, 1.0);
    SetFormat("{0;+.02}");
}
