#include "products/utility/OrvanelAudioEffectPlugin.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

// The levels at which the DC blocker takes in its input: its memory taken to new levels, and the gains that move
// played as though they came after it.

namespace
{
/// The least common gain, -120 dB, from which the DC blocker's memory is scaled to a new one: below it what the blocker
/// holds of the old level is unheard.
constexpr double kLeastScaledGain = 1e-6;
/// The least share of its own input, -60 dB, that the panorama leaves a channel of a pair for the DC blocker's memory
/// to be mixed anew to other levels: from less, the rounding of what the blocker gives at the old levels would be
/// heard.
constexpr double kLeastOwnShare = 1e-3;

} // namespace

OrvanelAudioEffectPlugin::BlockerLevels OrvanelAudioEffectPlugin::BlockerLevelsAt(const Ramps& ramps,
                                                                                  int sample) noexcept
{
    return {.common = ramps.volume.At(sample) * ramps.gain.At(sample), .position = ramps.position.At(sample)};
}

void OrvanelAudioEffectPlugin::TakeBlockerLevels(int stages, const Ramps& ramps) noexcept
{
    const int channels = GetChannelCount();
    const std::optional<BlockerLevels> was = memories_[0].dcLevels;
    const BlockerLevels now = BlockerLevelsAt(ramps, 0);
    if (stages == 0 || channels == 0 || !was || *was == now)
        return;
    const bool pair = channels == 2;
    // From less, the rounding of what the blocker gives at the old levels would be heard.
    const double ownShare = pair ? 1.0 - std::abs(was->position) : 1.0;
    if (std::abs(was->common) < kLeastScaledGain || ownShare < kLeastOwnShare ||
        std::ranges::any_of(std::span(memories_).first(static_cast<std::size_t>(channels)),
                            [](const Memory& memory) { return memory.dcBlocker.IsStarting(); }))
        return;
    if (!pair)
    {
        for (Memory& memory : std::span(memories_).first(static_cast<std::size_t>(channels)))
            memory.dcBlocker.Scale(now.common / was->common);
        return;
    }
    DCBlockerState::Mix(
        memories_[0].dcBlocker, memories_[1].dcBlocker,
        Product(PanMatrixOf(now.common, now.position), Inverse(PanMatrixOf(was->common, was->position))));
}

bool OrvanelAudioEffectPlugin::PlayGainsBeyondDcBlocker(int stages, const Settings& settings,
                                                        const float* const* inputs, float* const* outputs, int frames)
{
    const Ramps& ramps = settings.ramps;
    const int channels = GetChannelCount();
    // The panorama plays on a pair alone, where it moves a share of each channel into the other.
    const bool pans = channels == 2 && ramps.position.moving;
    if (stages == 0 || frames <= 0 || !(ramps.volume.moving || ramps.gain.moving || pans) || ramps.left.moving ||
        ramps.right.moving)
        return false;
    // What takes the placed channels to what the blocker hears at a sample: as each ramp gives it, where the blocks
    // start, and as the block plays it.
    const auto common = [pans](double volume, double gain, double position) {
        return pans ? PanMatrixOf(volume * gain, position) : PanMatrix<double>{volume * gain, 0.0, 0.0, volume * gain};
    };
    const auto ramped = [&](int sample) {
        return common(ramps.volume.At(sample), ramps.gain.At(sample), ramps.position.At(sample));
    };
    const JointLevels& joint = ramps.joint;
    const PanMatrix<double> jointFrom = common(joint.from.volume, joint.from.gain, joint.from.position);
    const PanMatrix<double> jointTo = common(joint.to.volume, joint.to.gain, joint.to.position);
    const auto levels = [&](int sample) {
        return joint.moving ? Between(jointFrom, jointTo, joint.share.At(sample)) : ramped(sample);
    };
    // A ramp starts the block at the levels that the blocker's memory holds, and the block after at its end.
    const PanMatrix<double> before = ramped(0);
    const double ownShare = pans ? 1.0 - std::abs(ramps.position.At(0)) : 1.0;
    const bool scales = std::abs(ramps.volume.At(0) * ramps.gain.At(0)) >= kLeastScaledGain &&
                        ownShare >= kLeastOwnShare &&
                        std::ranges::none_of(std::span(memories_).first(static_cast<std::size_t>(channels)),
                                             [](const Memory& memory) { return memory.dcBlocker.IsStarting(); });
    if (!scales)
        return false;
    const PanMatrix<double> undo = Inverse(before);
    // From the levels where the block starts to those at a sample, and to those where the next block starts.
    const auto from = [&](int sample) { return Product(levels(sample), undo); };
    const PanMatrix<double> toNext = Product(ramped(frames), undo);
    Ramps held = ramps;
    held.joint = {};
    held.volume = HeldAt(ramps.volume.start);
    held.gain = HeldAt(ramps.gain.start);
    held.position = HeldAt(ramps.position.start);
    ApplyLevels(held, inputs, outputs, frames);
    for (int channel = 0; channel < channels; ++channel)
        memories_[channel].dcBlocker.Process(std::span(outputs[channel], frames), stages, settings.dcQuality);
    if (pans)
    {
        for (int i = 0; i < frames; ++i)
        {
            const PanMatrix<double> mix = from(i);
            const double first = outputs[0][i];
            const double second = outputs[1][i];
            outputs[0][i] = static_cast<float>(first * mix.a + second * mix.b);
            outputs[1][i] = static_cast<float>(first * mix.c + second * mix.d);
        }
        DCBlockerState::Mix(memories_[0].dcBlocker, memories_[1].dcBlocker, toNext);
        return true;
    }
    for (int channel = 0; channel < channels; ++channel)
    {
        const std::span samples(outputs[channel], frames);
        for (int i = 0; i < frames; ++i)
            samples[static_cast<std::size_t>(i)] =
                static_cast<float>(samples[static_cast<std::size_t>(i)] * (levels(i).a / before.a));
        memories_[channel].dcBlocker.Scale(ramped(frames).a / before.a);
    }
    return true;
}
