#include "products/flanger/WetGainGlide.h"

#include <algorithm>
#include <cmath>

WetGainGlide::Ramp WetGainGlide::Take(YParameterDescription::Real& real, int frames, int hostFrames, int flushFrames,
                                      bool waits) noexcept
{
    const YParameterDescription::Real::RampEnds ends = real.TakeRampEnds(frames);
    // A wait begins only where a move does: a glide stopped on its way would leave the fade of the mix that it made.
    const bool startsHere = waiting_ || (!IsUnderWay() && (!ends.moving || ends.start.Value() == ends.start.from));
    if (waits && startsHere && !std::isnan(heard_))
    {
        if (!waiting_ || real.value != target_)
        {
            target_ = real.value;
            glideFrom_ = heard_;
        }
        if (!waiting_)
            glideLeft_ = std::max(glideLeft_, hostFrames);
        waiting_ = true;
        heldLeft_ -= std::min(heldLeft_, frames);
        return {.start = heard_, .held = frames, .from = heard_, .to = heard_};
    }
    waiting_ = false;
    const double start = ends.start.Value();
    const bool takenAtOnce = !ends.moving && !std::isnan(heard_) && heard_ != start;
    if (takenAtOnce && !IsUnderWay())
    {
        target_ = real.value;
        glideFrom_ = heard_;
        heldLeft_ = flushFrames;
        glideLeft_ = hostFrames;
    }
    if (!IsUnderWay())
    {
        const double end = ends.end.Value();
        heard_ = end;
        if (!ends.moving)
            return {.start = start, .from = start, .to = start};
        // A piece of a glide across the host's block that goes where the glide goes lies on the whole glide's line.
        const bool onGlide = ends.end.to == ends.start.to;
        return {.start = start,
                .step = (end - start) / frames,
                .moving = true,
                .from = onGlide ? ends.start.from : start,
                .to = onGlide ? ends.start.to : end};
    }
    if (real.value != target_)
    {
        target_ = real.value;
        glideFrom_ = heard_;
        glideLeft_ = std::max(glideLeft_, hostFrames);
    }

    const int held = std::min(heldLeft_, frames);
    heldLeft_ -= held;
    const int gliding = frames - held;
    Ramp piece{.start = heard_, .held = held, .moving = gliding > 0, .from = glideFrom_, .to = target_};
    if (gliding == 0)
        return piece;
    // One that ends within the piece ends with it.
    piece.step = (target_ - heard_) / std::max(glideLeft_, gliding);
    heard_ = glideLeft_ <= gliding ? target_ : piece.At(frames);
    glideLeft_ = std::max(glideLeft_ - gliding, 0);
    return piece;
}
