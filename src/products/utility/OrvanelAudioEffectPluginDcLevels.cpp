#include "products/utility/OrvanelAudioEffectPlugin.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

// The levels at which the DC blocker takes in its input: its memory taken to new levels, and the levels that move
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
    return {.common = ramps.volume.At(sample) * ramps.gain.At(sample),
            .position = ramps.position.At(sample),
            .left = ramps.left.At(sample),
            .right = ramps.right.At(sample)};
}

OrvanelAudioEffectPlugin::BlockerLevels OrvanelAudioEffectPlugin::BlockerLevelsOf(const Levels& levels) noexcept
{
    return {
        .common = levels.volume * levels.gain, .position = levels.position, .left = levels.left, .right = levels.right};
}

PanMatrix<double> OrvanelAudioEffectPlugin::BlockerMatrixOf(const BlockerLevels& levels, bool moves) noexcept
{
    const PanMatrix<double> pan = PanMatrixOf(levels.common, levels.position);
    return moves ? Product(pan, PlacementOf(levels.left, levels.right)) : pan;
}

double OrvanelAudioEffectPlugin::OwnShareOf(const BlockerLevels& levels, bool moves) noexcept
{
    // The placement's determinant is half the distance between its positions: 1 where each input keeps its side.
    const double placed = moves ? std::abs(levels.right - levels.left) / 2.0 : 1.0;
    return (1.0 - std::abs(levels.position)) * placed;
}

bool OrvanelAudioEffectPlugin::CanMoveBlockerMemoryFrom(const BlockerLevels& levels, bool mixes,
                                                        bool places) const noexcept
{
    // From less, the rounding of what the blocker gives at the old levels would be heard.
    return std::abs(levels.common) >= kLeastScaledGain && (!mixes || OwnShareOf(levels, places) >= kLeastOwnShare) &&
           std::ranges::none_of(std::span(memories_).first(static_cast<std::size_t>(GetChannelCount())),
                                [](const Memory& memory) { return memory.dcBlocker.IsStarting(); });
}

void OrvanelAudioEffectPlugin::TakeBlockerLevels(int stages, const Ramps& ramps) noexcept
{
    const int channels = GetChannelCount();
    const std::optional<BlockerLevels> was = memories_[0].dcLevels;
    const BlockerLevels now = BlockerLevelsAt(ramps, 0);
    if (stages == 0 || channels == 0 || !was || *was == now)
        return;
    const bool pair = channels == 2;
    const bool places = pair && (was->left != now.left || was->right != now.right);
    if (!CanMoveBlockerMemoryFrom(*was, pair, places))
        return;
    if (!pair)
    {
        for (Memory& memory : std::span(memories_).first(static_cast<std::size_t>(channels)))
            memory.dcBlocker.Scale(now.common / was->common);
        return;
    }
    DCBlockerState::Mix(memories_[0].dcBlocker, memories_[1].dcBlocker,
                        Product(BlockerMatrixOf(now, places), Inverse(BlockerMatrixOf(*was, places))));
}

bool OrvanelAudioEffectPlugin::PlayLevelsBeyondDcBlocker(int stages, const Settings& settings,
                                                         const float* const* inputs, float* const* outputs, int frames)
{
    const Ramps& ramps = settings.ramps;
    const int channels = GetChannelCount();
    // The placement and the panorama play on a pair alone, where they move a share of each channel into the other.
    const bool places = channels == 2 && (ramps.left.moving || ramps.right.moving);
    const bool mixes = places || (channels == 2 && ramps.position.moving);
    if (stages == 0 || frames <= 0 || !(ramps.volume.moving || ramps.gain.moving || mixes))
        return false;
    // What takes the channels to what the blocker hears at a sample: as each ramp gives it, where the blocks start,
    // and as the block plays it.
    const auto matrixOf = [places, mixes](const BlockerLevels& levels) {
        return mixes ? BlockerMatrixOf(levels, places) : PanMatrix<double>{levels.common, 0.0, 0.0, levels.common};
    };
    const auto ramped = [&](int sample) { return matrixOf(BlockerLevelsAt(ramps, sample)); };
    const JointLevels& joint = ramps.joint;
    const PanMatrix<double> jointFrom = matrixOf(BlockerLevelsOf(joint.from));
    const PanMatrix<double> jointTo = matrixOf(BlockerLevelsOf(joint.to));
    const auto levels = [&](int sample) {
        return joint.moving ? Between(jointFrom, jointTo, joint.share.At(sample)) : ramped(sample);
    };
    // A ramp starts the block at the levels that the blocker's memory holds, and the block after at its end.
    const BlockerLevels start = BlockerLevelsAt(ramps, 0);
    if (!CanMoveBlockerMemoryFrom(start, mixes, places))
        return false;
    const PanMatrix<double> before = matrixOf(start);
    const PanMatrix<double> undo = Inverse(before);
    // From the levels where the block starts to those at a sample, and to those where the next block starts.
    const auto from = [&](int sample) { return Product(levels(sample), undo); };
    const PanMatrix<double> toNext = Product(ramped(frames), undo);
    ApplyLevels(LevelsHeldAt(ramps, 0), inputs, outputs, frames);
    for (int channel = 0; channel < channels; ++channel)
        memories_[channel].dcBlocker.Process(std::span(outputs[channel], frames), stages, settings.dcQuality);
    if (mixes)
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
