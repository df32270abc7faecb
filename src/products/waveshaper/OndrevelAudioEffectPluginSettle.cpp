#include "products/waveshaper/OndrevelAudioEffectPlugin.h"

#include <algorithm>
#include <array>
#include <cmath>

// Settling the DC blocker and the automatic gain control on new settings within the block that moves to them.

namespace
{
/// The least mix at which the wet signal's difference from the dry one is told from the shaped block, whose rounding
/// to single precision it magnifies as much as the mix is below 1; below it the block is shaped wet alone once more.
constexpr double kLeastMixToTellWet = 0.01;
/// The longest piece in which the blocker's memories of the dry and the wet signal follow a block: what their work
/// space holds from the start.
constexpr int kFollowPieceFrames = YBlockBuffer<float>::kInitialLength;
} // namespace

bool OndrevelAudioEffectPlugin::SettleOnMix(double mix)
{
    if (!dcBlockerHeard_ || heldFrames_ < history_.GetLength())
        return false;
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        settledStates_[channel].Add(dryStates_[channel], wetStates_[channel], mix);
    return true;
}

void OndrevelAudioEffectPlugin::FollowDryAndWet(int channel, const Shaping& shaping, std::span<const float> shaped,
                                                int frames)
{
    // From what the history kept, since an output may be its input; in pieces that the work space holds without
    // allocating, as a long block would have it do on the audio thread. The settings hold over the block, and the
    // blocker runs on from one piece to the next, so the pieces follow as the whole block would.
    const double mix = shaping.held.mix.start;
    for (int done = 0; done < frames; done += kFollowPieceFrames)
    {
        const int count = std::min(kFollowPieceFrames, frames - done);
        const std::span<float> dry = dryBlock_.Get(count);
        const std::span<float> wet = wetBlock_.Get(count);
        history_.CopyLast(channel, frames, done, dry);
        if (!shaped.empty() && std::abs(mix) >= kLeastMixToTellWet)
        {
            shaping.held.inputGain.Apply(dry);
            const std::span<const float> piece = shaped.subspan(static_cast<std::size_t>(done), dry.size());
            for (int i = 0; i < count; ++i)
                wet[i] = static_cast<float>((piece[i] - dry[i]) / mix);
        }
        else
        {
            const ShapingRamps wetAlone{.inputGain = shaping.held.inputGain, .mix = {.start = 1.0}};
            shaping.shape(*shaping.curve, wetAlone, dry, wet.data());
            shaping.held.inputGain.Apply(dry);
            for (int i = 0; i < count; ++i)
                wet[i] -= dry[i];
        }
        YAudioFilters::ProcessCascadePair(dcBlocker_, {&dryStates_[channel], &wetStates_[channel]}, {dry, wet},
                                          {dry, wet});
    }
}

YGainCompensationMeter::Settled OndrevelAudioEffectPlugin::SettleOn(const Shaping& shaping, bool blocking,
                                                                    double outputGain, int frames)
{
    const int channelCount = GetChannelCount();
    // Without the blocker only the control hears the replay, and what it measures need not reach further back.
    const int replayed = blocking ? history_.GetKept() : GetFramesToMeasure(frames);
    int settledFrames = 0;
    for (int channel = 0; channel < channelCount; ++channel)
    {
        YIIRFilterStates<kDcBlockerSections>& states = settledStates_[channel];
        // A history that keeps all goes back to the first block since the preparation, which the blocker met at rest.
        bool started = history_.KeepsAll();
        states.Reset();
        float* settled = settledOutput_[channel].data();
        for (const std::span<const float> part : history_.GetLast(channel, replayed))
        {
            const std::span<float> through(settled, part.size());
            shaping.shape(*shaping.curve, shaping.held, part, through.data());
            if (blocking && !through.empty())
            {
                if (!std::exchange(started, true))
                    states.StartFromConstant(dcBlocker_, through.front());
                YAudioFilters::ProcessCascade(dcBlocker_, states, through, through);
            }
            settled += part.size();
        }
        settledFrames = static_cast<int>(settled - settledOutput_[channel].data());
    }
    if (outputGain <= 0.0)
        return YGainCompensationMeter::Settled::Untold;
    for (int channel = 0; channel < channelCount; ++channel)
        GainGlide{.start = outputGain}.Apply({settledOutput_[channel].data(), static_cast<std::size_t>(settledFrames)});
    std::array<const float*, kMaxChannels> settled{};
    for (int channel = 0; channel < channelCount; ++channel)
        settled[channel] = settledOutput_[channel].data();
    return automaticGain_.FollowSettingsTo(std::span(settled).first(channelCount), settledFrames);
}
