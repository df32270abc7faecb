#include "products/utility/OrvanelAudioEffectPlugin.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

// The old chain of a change: taken where the join is decided, played alone while the new chain's DC blocker settles,
// and faded into the new chain.

void OrvanelAudioEffectPlugin::TakeOldChain(bool wasDelaying, int frames)
{
    ForgetLevelsInLine();
    // The old chain holds its settings where the last block left them, and the new one at their values: each ramp
    // ends, so that the next block starts from the values.
    joined_.settings = {HoldRamps(Held::AtStart, frames), playedStages_, HoldDetectors(playedStages_), dcQuality_};
    joined_.shape = shape_;
    joined_.delay = !wasDelaying ? DelayUse::None : running_.delay.IsRunning() ? DelayUse::Store : DelayUse::Held;
    joined_.ownLines = joined_.delay == DelayUse::Store && joined_.linesHeld;
    joined_.refillsLines = false;
    joined_.retaken = {};
    joined_.playedAlone = 0;
    for (int channel = 0; joined_.delay == DelayUse::Held && channel < GetChannelCount(); ++channel)
        joined_.heldLines[channel].Start(delays_[channel]);
}

bool OrvanelAudioEffectPlugin::RefillsLines(const ChainBefore& before, const ChainShape& shape, const Ramps& levels,
                                            ReplayPace pace) const noexcept
{
    // Through stages that only scale, mix or offset what the line gives, the old level is heard as it leaves the line,
    // as a glide of the level alone is.
    const bool shapesAfterDelay =
        IsOn(shape, kRms) || IsOn(shape, kEnvelope) || shape.back() != 0 ||
        (IsOn(shape, kMath) && (levels.exponential.start != 0.0 || levels.logarithm.start != 0.0));
    // Where the stages after the delay stay as they were, what the line holds of the old level leaves it through them
    // as the old chain would play it.
    const ChainChange change = DescribeChange(before, shape);
    // A delay that starts with the change holds nothing that the old chain fed it: filled with the first sample that
    // it takes in, it would play that one level for as long as it delays, a wall of DC at the new levels that neither
    // setting plays, however plain the stages after it.
    const bool refills = !before.delays || (shapesAfterDelay && change.beforeDelay && change.afterDelay);
    return refills && ReachesLines(pace);
}

bool OrvanelAudioEffectPlugin::ReachesLines(ReplayPace pace) const noexcept
{
    const int length = delays_[0].GetCount();
    const int reach = GetReplayReach(pace);
    return GetChannelCount() > 0 && length > 0 &&
           (length <= reach || (recentInput_.KeepsAll() && recentInput_.GetKept() <= reach));
}

OrvanelAudioEffectPlugin::ChainChange OrvanelAudioEffectPlugin::DescribeChange(const ChainBefore& before,
                                                                               const ChainShape& shape) noexcept
{
    const ChainShape& old = before.shape;
    const auto differs = [&](std::span<const Parameter> parameters) {
        return std::ranges::any_of(parameters, [&](Parameter parameter) { return shape[parameter] != old[parameter]; });
    };
    const bool afterDetectors = shape.back() != old.back() || differs(std::array{kMath, kBase, kCoder, kCoderMode});
    return {.beforeDelay = before.movesLevels || GetDcStages(shape) != GetDcStages(old) ||
                           differs(std::array{kInvertLeft, kInvertRight, kSwap}),
            .afterDelay = afterDetectors || differs(std::array{kRms, kEnvelope}),
            .afterDetectors = afterDetectors};
}

OrvanelAudioEffectPlugin::Started OrvanelAudioEffectPlugin::RetakenDetectors(const ChainBefore& before,
                                                                             const ChainShape& shape,
                                                                             bool refills) const noexcept
{
    const ChainChange change = DescribeChange(before, shape);
    const bool retakes = GetChannelCount() > 0 && change.beforeDelay && change.afterDetectors &&
                         (!running_.delay.IsRunning() || refills) && recentInput_.GetKept() > 0;
    return {.rms = retakes && IsOn(shape, kRms), .envelope = retakes && IsOn(shape, kEnvelope)};
}

OrvanelAudioEffectPlugin::NewLines OrvanelAudioEffectPlugin::DecideNewLines(const ChainShape& shape,
                                                                            const Ramps& levels,
                                                                            bool refilling) const noexcept
{
    const Ramps& old = joined_.settings.ramps;
    const bool movesLevels = std::ranges::any_of(kRampSources, [&](const RampSource& source) {
        return source.level != nullptr && (old.*source.ramp).start != (levels.*source.ramp).start;
    });
    const ChainBefore before{
        .shape = joined_.shape, .delays = joined_.delay == DelayUse::Store, .movesLevels = movesLevels};
    const bool refills =
        running_.delay.IsRunning() && (RefillsLines(before, shape, levels, ReplayPace::BesideOldChain) ||
                                       (refilling && ReachesLines(ReplayPace::BesideOldChain)));
    return {.refillsLines = refills, .retaken = RetakenDetectors(before, shape, refills)};
}

void OrvanelAudioEffectPlugin::TakeNewLines(const NewLines& lines)
{
    joined_.refillsLines = lines.refillsLines;
    joined_.retaken = lines.retaken;
    // The old chain goes on hearing what its own stages fed the lines.
    if (joined_.refillsLines && joined_.delay == DelayUse::Store && !joined_.ownLines)
    {
        for (int channel = 0; channel < GetChannelCount(); ++channel)
            joined_.heldLines[channel].Start(delays_[channel]);
        joined_.ownLines = true;
    }
}

bool OrvanelAudioEffectPlugin::SettlesBesideOldChain() const noexcept
{
    return settlesDcBlocker_ || parameters_[kDcQuality].GetReal() != dcQuality_;
}

void OrvanelAudioEffectPlugin::PlayOldChainAlone(const float* const* inputs, float* const* outputs, int frames)
{
    if (!joined_.ownLines)
    {
        Play(joined_.shape, joined_.settings, joined_.delay, inputs, outputs, frames);
        return;
    }
    PlayBeforeDelay(joined_.shape, joined_.settings, inputs, outputs, frames);
    StartLines(outputs, frames);
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        const std::span samples(outputs[channel], frames);
        if (!delays_[channel].IsEmpty() && !joined_.refillsLines)
            delays_[channel].Write(samples);
        joined_.heldLines[channel].ProcessInPlace(samples);
    }
    PlayAfterDelay(joined_.shape, joined_.settings, outputs, frames);
}

void OrvanelAudioEffectPlugin::StartJoin(int frames)
{
    joined_.memories = memories_;
    joined_.expression = expression_.GetMemory();
    const int length = std::min(GetFramesLeftInHostBlock(frames), kJoinLength);
    join_.Start(length);
    // Lines filled anew hear the new chain's stages alone.
    if (joined_.delay == DelayUse::Store && !joined_.refillsLines)
        joined_.beforeDelay.Start(length);
}

void OrvanelAudioEffectPlugin::StartJoinOnSettled(int frames)
{
    StartJoin(frames);
    // The new chain's blockers take what they settled on; the old chain's go on from where they were.
    TakeSettledMemories();
}

void OrvanelAudioEffectPlugin::PlayJoined(const ChainShape& shape, const float* const* inputs, float* const* outputs,
                                          int frames, bool settled)
{
    // The new chain takes the quality at once, on stages settled at it. Where they have just settled over the blocks
    // before, on a quality that has moved since, the quality glides on from there once the join has ended.
    const bool settlesDcBlocker =
        !settled && (std::exchange(settlesDcBlocker_, false) || parameters_[kDcQuality].GetReal() != dcQuality_);
    if (!settled)
        SettleDcQuality();
    const Settings held{HoldRamps(Held::AtValue, frames), stages_, HoldDetectors(stages_), dcQuality_};
    if (settlesDcBlocker)
        SettleDcBlockers(shape, held.ramps, dcQuality_);
    recentInput_.Record(inputs, frames);
    const DelayUse delay = running_.delay.IsRunning() ? DelayUse::Store : DelayUse::None;
    const Settings& old = joined_.settings;
    if (joined_.delay != DelayUse::Store)
    {
        join_.Process(
            GetChannelCount(), inputs, outputs, frames,
            [&](const float* const* in, float* const* out, int count) {
                WithOldMemories([&] { Play(joined_.shape, old, joined_.delay, in, out, count); });
            },
            [&](const float* const* in, float* const* out, int count) { Play(shape, held, delay, in, out, count); });
        return;
    }

    // Both joins fade over the same runs; the old chain's own lines, where it has them, give the second what the
    // first fed them.
    int oldAt = 0;
    const auto playOldBeforeDelay = [&](const float* const* in, float* const* out, int count) {
        WithOldMemories([&] { PlayBeforeDelay(joined_.shape, old, in, out, count); });
        for (int channel = 0; joined_.ownLines && channel < GetChannelCount(); ++channel)
        {
            const std::span delayed = std::span(joined_.delayed[channel]).subspan(oldAt, count);
            std::copy_n(out[channel], count, delayed.begin());
            joined_.heldLines[channel].ProcessInPlace(delayed);
        }
        oldAt += count;
    };
    const auto playNewBeforeDelay = [&](const float* const* in, float* const* out, int count) {
        PlayBeforeDelay(shape, held, in, out, count);
    };
    if (!joined_.refillsLines)
    {
        joined_.beforeDelay.Process(GetChannelCount(), inputs, outputs, frames, playOldBeforeDelay, playNewBeforeDelay);
    }
    else
    {
        // The old chain feeds its own lines alone, over as much of the block as the join may last, and the new chain
        // the lines that hold what its stages made of the recent input.
        std::array<std::array<float, kOldRun>, kMaxChannels> fed;
        const int count = std::min(frames, kJoinLength);
        for (int done = 0; done < count; done += kOldRun)
        {
            std::array<const float*, kMaxChannels> in{};
            std::array<float*, kMaxChannels> out{};
            for (int channel = 0; channel < GetChannelCount(); ++channel)
            {
                in[channel] = inputs[channel] + done;
                out[channel] = fed[channel].data();
            }
            playOldBeforeDelay(in.data(), out.data(), std::min(kOldRun, count - done));
        }
        playNewBeforeDelay(inputs, outputs, frames);
    }
    ApplyDelay(delay, outputs, frames);
    oldAt = 0;
    join_.Process(
        GetChannelCount(), outputs, outputs, frames,
        [&](const float* const* in, float* const* out, int count) {
            for (int channel = 0; channel < GetChannelCount(); ++channel)
            {
                const float* const from = joined_.ownLines ? &joined_.delayed[channel][oldAt] : in[channel];
                std::copy_n(from, count, out[channel]);
            }
            oldAt += count;
            WithOldMemories([&] { PlayAfterDelay(joined_.shape, old, out, count); });
        },
        [&](const float* const*, float* const* out, int count) { PlayAfterDelay(shape, held, out, count); });
}
