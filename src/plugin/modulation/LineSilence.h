#pragma once

#include "dsp/delay/YArrayQueue.h"
#include "dsp/primitives/FloatArrays.h"

/// Whether every sample that a delay line holds is smaller in magnitude than `threshold`.
inline bool IsLineSilent(const YArrayQueue<float>& line, float threshold = 1e-20f) noexcept
{
    return MaxAbs(line.GetStorage().data(), line.GetCount()) < threshold;
}
