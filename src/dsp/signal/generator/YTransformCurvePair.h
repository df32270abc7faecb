#pragma once

#include "dsp/signal/envelope/YEnvelope.h"

/// The two curves through which a signal generator can send its wave. Both start as straight lines that change nothing.
struct YTransformCurvePair
{
    bool transformEnable = false;
    bool amplitudeTransformEnable = false;
    YEnvelope transform;          ///< for each place in the period, the place that it is read from; 0..1
    YEnvelope amplitudeTransform; ///< for each value, the value that replaces it; -1..1

    YTransformCurvePair()
    {
        transform.SetLine(0.0, 1.0);
        amplitudeTransform.minX = -1.0;
        amplitudeTransform.minY = -1.0;
        amplitudeTransform.SetLine(-1.0, 1.0);
    }
};
