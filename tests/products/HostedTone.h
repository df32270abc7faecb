#pragma once

#include "host/hosting/HostedPlugin.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "support/SoundMeasurement.h"
#include "support/TextNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

/// What a product played through a host, on all its channels, and how to hold one play against another, for the
/// surveys of what a host's move of one parameter plays: of a scale, which glides, and of every other parameter.
namespace tone
{
/// How far the survey of scales moves a parameter from its default, in the host's 0..1, towards the farther end.
constexpr double kScaleJump = 0.4;

constexpr double MoveOnScale(double standard) noexcept
{
    return standard < 0.5 ? standard + kScaleJump : standard - kScaleJump;
}

/// Whether the parameter is a scale, whose moves glide: neither a switch nor a choice, and with a number for its text
/// at its default or where the survey moves it. A scale whose end reads as a word, as silence, the centre of a pan or
/// an oscillator's "Disabled", is still a scale: one of the two texts a number is enough.
inline bool IsScale(const YQuillfernAudioEffectPlugin& plugin, int id)
{
    const YParameterType type = plugin.GetParameterType(id);
    if (type == YParameterType::Switch || type == YParameterType::Enumeration)
        return false;
    const double standard = plugin.GetParameterDefaultValue(id);
    return ReadsAsNumber(plugin.GetParameterValueNameFrom01(id, standard).ToUtf8()) ||
           ReadsAsNumber(plugin.GetParameterValueNameFrom01(id, MoveOnScale(standard)).ToUtf8());
}

struct Heard
{
    host::Channels channels;
    double peak = 0.0;
    double largestStep = 0.0;
    double largestBend = 0.0;

    /// Takes the peak, the largest step and the largest second difference of every channel.
    void Measure()
    {
        for (const std::vector<float>& channel : channels)
        {
            peak = std::max(peak, sound::Peak(channel));
            largestStep = std::max(largestStep, sound::LargestStep(channel));
            largestBend = std::max(largestBend, sound::LargestBend(channel));
        }
    }
};

/// How far apart two plays of one product lie, at most and from one sample to the next.
struct Apart
{
    double most = 0.0;
    double step = 0.0;
};

/// From sample `from` on.
inline Apart Compare(const Heard& one, const Heard& other, std::size_t from = 0)
{
    Apart apart;
    for (std::size_t channel = 0; channel < one.channels.size(); ++channel)
    {
        const std::vector<float>& a = one.channels[channel];
        const std::vector<float>& b = other.channels[channel];
        for (std::size_t i = from; i < a.size(); ++i)
        {
            const double gap = static_cast<double>(b[i]) - a[i];
            apart.most = std::max(apart.most, std::abs(gap));
            if (i > from)
                apart.step = std::max(apart.step, std::abs(gap - (static_cast<double>(b[i - 1]) - a[i - 1])));
        }
    }
    return apart;
}

/// The largest step that a fade from `before` to `after` over `frames` may take: the larger of theirs, and as much
/// again as the fade moves from one to the other in a sample, their distance over its length at most.
inline double StepOfAFade(const Heard& before, const Heard& after, int frames)
{
    return std::max(before.largestStep, after.largestStep) + Compare(before, after).most / frames;
}

/// The largest second difference of such a fade. What moves a delay's sweep bends the pitch while it glides, which
/// raises the largest step as the pitch rises, but not the second difference, in which a step shows at its full size.
/// There a glide's ends bend the slope by no more than a fade from the one sound to the other, as far apart as they
/// are, over the fade does.
inline double BendOfAFade(const Heard& before, const Heard& after, int frames)
{
    const Apart apart = Compare(before, after);
    return std::max(before.largestBend, after.largestBend) + apart.most / frames + 2.0 * apart.step / frames;
}
} // namespace tone
