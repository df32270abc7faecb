#include "plugin/modulation/LoopGlide.h"

#include "dsp/delay/LoopEchoes.h"

#include <algorithm>
#include <cmath>

YBlockRamp LoopGlide::Take(YParameterDescription::Real& real, int frames, int hostFrames, int echoFallFrames) noexcept
{
    // The value's own ramp across the host's block is taken too, so that it knows the piece as heard, and a glide of
    // the whole host's block lies within this one's.
    const YBlockRamp own = real.TakeRamp(frames);
    const double wanted = real.value;
    if (std::isnan(heard_))
    {
        heard_ = own.start;
        to_ = own.start;
    }
    if (wanted != to_)
    {
        to_ = wanted;
        left_ = std::max({hostFrames, echoFallFrames, 1});
    }
    if (frames < 1)
        return {.start = heard_};
    return GlideOn(heard_, to_, left_, frames);
}

YBlockRamp GlideOn(double& heard, double to, int& left, int frames) noexcept
{
    if (left == 0)
        return {.start = heard};
    const double start = heard;
    if (left <= frames)
    {
        heard = to;
        left = 0;
    }
    else
    {
        heard += (to - heard) * frames / left;
        left -= frames;
    }
    return {.start = start, .step = (heard - start) / frames, .moving = true};
}

int LoopGlide::GetEchoFallLength(double gain, double roundFrames, double sampleRate) noexcept
{
    const double longest = kLongestSeconds * sampleRate;
    // Echoes that never fall, or of a gain that is NaN, take infinitely many rounds: the longest.
    const double frames = LoopEchoes::RoundsToFall(gain, kEchoFall) * roundFrames;
    return static_cast<int>(std::ceil(frames < longest ? frames : longest));
}
