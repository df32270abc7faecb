#include "products/flanger/SperrowAudioEffectPlugin.h"

#include <algorithm>
#include <cmath>

namespace
{
/// How fast a channel's phase offset may move its reads along the swept line as it glides, beyond where the LFO moves
/// them, in samples a sample: as fast as the offset moves, the flanging signal's pitch bends, and the loop carries
/// the bent echoes on.
constexpr double kFastestPhaseGlide = 0.1;
/// How much faster or slower than the LFO's own speed a channel's phase offset may move its reads as it glides: a read
/// that stood still, or swept far faster than the LFO, would pass through the feedback's resonance otherwise than any
/// setting on the way does, and play as much louder.
constexpr double kPhaseGlideShare = 0.5;
/// The fastest that the LFO may sweep a channel's reads itself, in samples a sample, for its phase offset to glide.
/// Faster, the reads skip over what the line holds, and where between its samples they fall changes with the offset:
/// a glide then passes through more of those patterns than any setting on its way plays, and steps further.
constexpr double kFastestSweepUnderGlide = 2.0;
} // namespace

int SperrowAudioEffectPlugin::GetLineFlushLength() const noexcept
{
    // The sweep reads the line up to twice its depth back, or its target's where it still glides there, and its
    // kernel a little further.
    const int kernel = settings_.sinc ? YAudioFilters::Vibrato<float>::kSincKernelLength
                                      : YAudioFilters::Vibrato<float>::kCubicKernelLength;
    return static_cast<int>(std::ceil(2.0 * std::max(sweep_.GetDepth(), sweep_.GetTargetDepth()))) + kernel;
}

int SperrowAudioEffectPlugin::GetEchoFallLength(EchoRound round) const noexcept
{
    // An echo goes round once in the line's mean delay, half of what the sweep reads back; each round scales it by the
    // feedback. Under a slow LFO the reads stand near one end of the sweep for far longer than the echoes take to
    // fall, and at the far end each round lasts twice the mean.
    const double feedback = feedbackGlide_.GetSlowerFalling(parameters_[kFeedback].real);
    const double farthest = GetLineFlushLength();
    const double roundFrames = round == EchoRound::FarthestRead ? farthest : 0.5 * farthest;
    return LoopGlide::GetEchoFallLength(feedback, roundFrames, GetSampleRate());
}

double SperrowAudioEffectPlugin::GetSteepestSlope() noexcept
{
    const YShapeJoin& shape = GetHeardShape();
    if (shape.GetWaveStamp() == slopeStamp_)
        return steepestSlope_;
    const float* wave = shape.GetWave();
    float steepest = 0.0f;
    for (int k = 0; k < kWaveLength; ++k)
        steepest = std::max(steepest, std::abs(wave[k + 1] - wave[k]));
    steepestSlope_ = static_cast<double>(steepest) * kWaveLength;
    slopeStamp_ = shape.GetWaveStamp();
    return steepestSlope_;
}

int SperrowAudioEffectPlugin::GetPhaseGlideLength(double cycles, double slope, int hostFrames,
                                                  int echoFallFrames) const noexcept
{
    // Along the way the reads move by as much as the shape's slope there, scaled by the sweep's depth.
    const double depth = std::max(sweep_.GetDepth(), sweep_.GetTargetDepth());
    const double readWay = std::abs(cycles) * slope * depth;
    const double frames =
        std::max(readWay / kFastestPhaseGlide, std::abs(cycles) / (kPhaseGlideShare * std::abs(GetIncrement())));
    // An LFO that stands still, or runs too slowly for the way, or that sweeps the reads too fast itself, fades.
    if (!(frames <= LoopGlide::kLongestSeconds * GetSampleRate()) ||
        slope * depth * std::abs(GetIncrement()) > kFastestSweepUnderGlide)
        return 0;
    return std::max({hostFrames, echoFallFrames, static_cast<int>(std::ceil(frames))});
}
