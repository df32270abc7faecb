#pragma once

#include "dsp/signal/generator/YSignalGenerator.h"

#include <array>

/// Gives a shape a smooth amplitude transform that bends a sine beyond 1 near its peaks, and below -1 near its
/// troughs, as a user's curve can, and asks for the new table.
inline void BendBeyondFullSwing(YSignalGenerator& shape)
{
    shape.operations.amplitudeTransformEnable = true;
    std::array<YEnvelopePoint, 3> points{};
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        points[i] = {.x = i - 1.0, .y = i == 1 ? 0.99 : i - 1.0, .type = YEnvelopePointType::Smooth2};
        points[i].SetFlags(YEnvelopePoint::Fixed, i != 1);
    }
    shape.operations.amplitudeTransform.points.Assign(points);
    shape.changedFlag = true;
}
