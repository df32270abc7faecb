#include "products/flanger/WetGainGlide.h"

#include <algorithm>
#include <cmath>

WetGainGlide::Ramp WetGainGlide::Take(YParameterDescription::Real& real, int frames, int hostFrames,
                                      int flushFrames) noexcept
{
    const YBlockRamp ramp = real.TakeRamp(frames);
    const bool takenAtOnce = !ramp.moving && !std::isnan(heard_) && heard_ != ramp.start;
    if (takenAtOnce && !IsUnderWay())
    {
        target_ = real.value;
        heldLeft_ = flushFrames;
        glideLeft_ = hostFrames;
    }
    if (!IsUnderWay())
    {
        heard_ = ramp.At(frames);
        return {.start = ramp.start, .step = ramp.step, .moving = ramp.moving};
    }
    if (real.value != target_)
    {
        target_ = real.value;
        glideLeft_ = std::max(glideLeft_, hostFrames);
    }

    const int held = std::min(heldLeft_, frames);
    heldLeft_ -= held;
    const int gliding = frames - held;
    Ramp piece{.start = heard_, .held = held, .moving = gliding > 0};
    if (gliding == 0)
        return piece;
    // One that ends within the piece ends with it.
    piece.step = (target_ - heard_) / std::max(glideLeft_, gliding);
    heard_ = glideLeft_ <= gliding ? target_ : piece.At(frames);
    glideLeft_ = std::max(glideLeft_ - gliding, 0);
    return piece;
}
