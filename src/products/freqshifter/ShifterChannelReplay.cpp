#include "products/freqshifter/ShifterChannel.h"

#include "dsp/delay/LoopEchoes.h"
#include "dsp/primitives/LoopCeiling.h"
#include "dsp/primitives/WaveOscillator.h"
#include "products/freqshifter/ShifterChannelSamples.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

using namespace YAudioFilters;

namespace
{
/// In frames: a loop that starts anew replays its input in pieces of this many at most, each of which passes whole
/// where the delay is no shorter than kShortestWholePiece.
constexpr int kReplayPiece = 256;
constexpr int kShortestWholePiece = 32;
/// Samples of the old loop's line, idle between leaps, cleared for each frame of a block, so that a leap that starts
/// finds it silent.
constexpr int kSilencedPerFrame = 16;
} // namespace

void ShifterChannel::SilenceIdleLine(int frames) noexcept
{
    if (!leap_.active || !leap_.loops)
        oldLine_.SilenceOldest(static_cast<std::size_t>(kSilencedPerFrame) * static_cast<std::size_t>(frames));
}

bool ShifterChannel::CatchUp(const Block& block) noexcept
{
    // The replay never falls behind what is kept, as each block's share is longer than the block; the cursor only
    // guards that. What is left of it and the block itself, both passed through the loop, fit or wait.
    ReplayCursor& replay = leap_.replay;
    const long long share = static_cast<long long>(kReplayPerFrame) * block.GetLength();
    replay.Grant(share);
    if (!replay.Fits(input_, 0, 1))
    {
        Replay(block, static_cast<int>(share));
        return false;
    }
    Replay(block, static_cast<int>(std::max(replay.GetLeft(input_) - block.GetLength(), 0LL)));
    replay.Stop();
    leap_.frames = std::max({block.hostFrames, leap_.leastFade, 1});
    leap_.faded = 0;
    return true;
}

void ShifterChannel::Replay(const Block& block, int frames) noexcept
{
    // What is replayed is split anew, and lengthens the history beyond the blocks that a channel which borrows it
    // takes.
    HandOverHistory();
    // A delay no shorter than a piece lets each piece pass whole, as a block does; a shorter one, or a shape that
    // joins, goes sample by sample.
    const bool whole = delay_.GetDelay() >= kShortestWholePiece && !block.shape.IsJoining();
    const int pieceLength = whole ? std::min(kReplayPiece, delay_.GetDelay()) : kReplayPiece;
    const int back = leap_.replay.GetBack(input_);
    std::array<float, kReplayPiece> lagging{};
    std::array<float, kReplayPiece> leading{};
    std::array<float, kReplayPiece> spare{};
    for (int start = 0; start < frames; start += pieceLength)
    {
        const auto length = static_cast<std::size_t>(std::min(pieceLength, frames - start));
        const WorkSpace piece{.lagging = std::span(lagging).first(length), .leading = std::span(leading).first(length)};
        input_.CopyLast(0, back, start, piece.lagging);
        if (whole)
            ReplayWhole(block, piece, std::span(spare).first(length), phase_);
        else
            ReplayEach(block, piece, phase_);
    }
    leap_.replay.Advance(frames, 1);
    heardIncrement_ = increment_;
    heardSlope_ = 0.0;
    WrapPhase(phase_);
    if (phase_ < 0.0)
        phase_ += 1.0;
}

void ShifterChannel::ReplayWhole(const Block& block, const WorkSpace& piece, std::span<float> spare,
                                 double& phase) noexcept
{
    const auto frames = static_cast<std::int32_t>(piece.lagging.size());
    delay_.StartBlock(piece.lagging.size(), 0);
    delay_.Peek(piece.leading);
    AddScaled(piece.lagging.data(), piece.leading.data(), frames, static_cast<float>(block.feedback.start));
    ProcessFilterPair(block.network, quadrature_, piece.lagging, piece.lagging, piece.leading);
    Hear(piece, piece.lagging.size());
    if (prefilter_.Begin(block.prefiltering, frames, {.lagging = piece.lagging[0], .leading = piece.leading[0]}))
        prefilter_.Process(piece.lagging, piece.leading);
    WaveOscillator oscillator{
        .wave = block.shape.GetWave(), .length = kWaveLength, .phase = phase, .increment = increment_};
    const SidebandBlock parts{.lagging = piece.lagging.data(),
                              .leading = piece.leading.data(),
                              .dry = spare.data(),
                              .shifted = piece.lagging.data(),
                              .output = spare.data()};
    SidebandModulate(parts, oscillator, {.start = 1.0, .step = 0.0}, frames);
    phase = oscillator.phase;
    delay_.Write(piece.lagging);
}

void ShifterChannel::ReplayEach(const Block& block, const WorkSpace& piece, double& phase) noexcept
{
    const YShapeJoin::Reader shape = block.shape.GetReader();
    const double feedback = block.feedback.start;
    delay_.ExchangeEach(piece.lagging.size(), 0, [&](std::size_t i, float delayed) {
        const QuadratureSample split =
            ProcessFilterPair(block.network, quadrature_, delayed * feedback + piece.lagging[i]);
        piece.lagging[i] = static_cast<float>(split.lagging);
        piece.leading[i] = static_cast<float>(split.leading);
        return static_cast<float>(LoopCeiling::Bound(Shift(shape, 0, prefilter_.Replay(split), phase, increment_)));
    });
    Hear(piece, piece.lagging.size());
}

int ShifterChannel::GetReplayFrames(const Block& block) const noexcept
{
    // Taken by the feedback alone, the echoes of where a replay began would not have fallen by the time the new loop
    // is heard: a shape that reaches further than a sine, as a rectangle does by sqrt(2), multiplies what comes round.
    const double feedback =
        std::max(std::abs(block.feedback.start), std::abs(block.feedback.At(block.GetLength() - 1)));
    const double gain = feedback * block.shapeReach.Of(block.shape);
    const int kept = std::max(input_.GetKept() - block.GetLength(), 0);
    if (gain >= 1.0)
        return kept;
    // The loop falls by kLoopFall, while what the network's start left dies away.
    const double rounds = LoopEchoes::RoundsToFall(gain, kLoopFall);
    const double wanted = std::max(rounds * delay_.GetDelay(), kNetworkWarmUp * GetNetworkTimeConstant(block.network));
    return static_cast<int>(std::min(std::ceil(wanted), static_cast<double>(kept)));
}

double ShifterChannel::ShapeReach::Of(const YShapeJoin& shape) const noexcept
{
    const double to = Of(shape.GetWave(), to_, shape.GetWaveStamp());
    return shape.IsJoining() ? std::max(to, Of(shape.GetJoinedFrom(), from_, shape.GetJoinedFromStamp())) : to;
}

double ShifterChannel::ShapeReach::Of(const float* wave, Known& known, std::uint64_t stamp) noexcept
{
    if (stamp == known.stamp)
        return known.reach;
    constexpr int kQuarter = kWaveLength / 4;
    float most = 0.0f;
    for (int index = 0; index < kWaveLength; ++index)
    {
        const float value = wave[index];
        const float quarterOn = wave[(index + kQuarter) % kWaveLength];
        most = std::max(most, value * value + quarterOn * quarterOn);
    }
    known = {.stamp = stamp, .reach = std::sqrt(double{most})};
    return known.reach;
}
