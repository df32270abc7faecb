#include "products/freqshifter/ShifterChannel.h"

#include "dsp/levels/BlockOperations.h"
#include "dsp/primitives/FloatArrays.h"
#include "dsp/primitives/LoopCeiling.h"
#include "dsp/primitives/WaveOscillator.h"
#include "products/freqshifter/QuadratureFade.h"
#include "products/freqshifter/ShifterChannelSamples.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

using namespace YAudioFilters;

namespace
{
/// In cycles per sample: how near two increments must lie to be the same, far below a thousandth of a hertz.
constexpr double kSameIncrement = 1e-12;
} // namespace

ShifterChannel::~ShifterChannel()
{
    ReturnHistory();
    if (historyBorrower_ != nullptr)
        historyBorrower_->historyLender_ = nullptr;
}

void ShifterChannel::Prepare(int reservedDelay, double sampleRate)
{
    ReturnHistory();
    HandOverHistory();
    prefilter_.Reset();
    sampleRate_ = sampleRate;
    history_.Prepare(2, std::max(static_cast<int>(std::ceil(sampleRate * ShifterPrefilter::kSettlingSeconds)), 1));
    input_.Prepare(1, std::max(static_cast<int>(std::ceil(sampleRate * kLongestReplay)), 1));
    leap_.active = false;
    leap_.loops = false;
    ownShapeHeld_ = false;
    quadrature_.Reset();
    loopQuadrature_.Reset();
    loopSplit_ = false;
    change_.active = false;
    phase_ = 0.0;
    incrementHeard_ = false;
    deferredLeap_ = DeferredLeap::None;
    heardSlope_ = 0.0;
    movesOn_ = false;
    hostGlide_ = 0;
    mixGlide_ = {};
    feedbackGlide_ = {};
    join_ = {};
    delay_.Prepare(reservedDelay);
    oldLine_.Prepare(reservedDelay);
    delaySet_ = false;
    delayGlide_ = 0;
    leapsFromDelay_ = 0;
    leapsFromNetwork_ = false;
}

void ShifterChannel::ContinueFrom(const ShifterChannel& other, const YAllPassNetwork& otherNetwork,
                                  const YAllPassNetwork& network) noexcept
{
    prefilter_.ContinueFrom(other.prefilter_);
    BorrowHistory(other);
    // What the other heard so far is read from its own history, which takes the same blocks: only what comes from here
    // on is this channel's to keep, so that a twin copies none of a second of input at a switch.
    input_.ShareFrom(other.input_);
    leap_ = other.leap_;
    // The old loop's line is shared as the delay's is: a twin that takes over while a leap under feedback runs copies
    // none of it in its block, which on 8 channels at 192 kHz took a block of 32 frames past its deadline.
    if (leap_.active && leap_.loops)
        oldLine_.ShareFrom(other.oldLine_);
    quadrature_ = other.quadrature_;
    loopQuadrature_ = other.loopQuadrature_;
    loopSplit_ = other.loopSplit_;
    // A new design on its way in goes on towards this channel's own, from the design heard.
    change_ = other.change_;
    YAudioFilters::RetuneNetworkMemory(otherNetwork, network, change_.active ? change_.incoming : quadrature_);
    if (loopSplit_)
        YAudioFilters::RetuneNetworkMemory(otherNetwork, network,
                                           change_.active ? change_.loopIncoming : loopQuadrature_);
    phase_ = other.phase_;
    heardIncrement_ = other.heardIncrement_;
    incrementHeard_ = other.incrementHeard_;
    deferredLeap_ = other.deferredLeap_;
    heardSlope_ = other.heardSlope_;
    movesOn_ = other.movesOn_;
    hostGlide_ = other.hostGlide_;
    mixGlide_ = other.mixGlide_;
    feedbackGlide_ = other.feedbackGlide_;
    join_ = other.join_;
    ownShapeHeld_ = other.ownShapeHeld_;
    // The delays were prepared alike, so sharing takes no new memory unless the other's grew. What the other's line
    // holds is taken once this one reads it, where the loop feeds back, or as the other writes over it: a switch
    // without feedback copies none of a second of it in its block. A new delay fades in from the next block on.
    delay_.ShareFrom(other.delay_);
    delaySet_ = other.delaySet_;
    delayGlide_ = other.delayGlide_;
}

void ShifterChannel::BorrowHistory(const ShifterChannel& other) noexcept
{
    // What the other split lately is read from its own history, which takes the same blocks, until it changes
    // otherwise: a twin's channel that settles its filter against aliasing on it later copies none of it at a switch.
    ReturnHistory();
    other.HandOverHistory();
    history_.ShareFrom(other.history_);
    historyLender_ = &other;
    other.historyBorrower_ = this;
}

void ShifterChannel::ReturnHistory() noexcept
{
    if (historyLender_ == nullptr)
        return;
    historyLender_->historyBorrower_ = nullptr;
    historyLender_ = nullptr;
}

void ShifterChannel::HandOverHistory() const noexcept
{
    if (historyBorrower_ == nullptr)
        return;
    historyBorrower_->history_.TakeShared();
    historyBorrower_->historyLender_ = nullptr;
    historyBorrower_ = nullptr;
}

void ShifterChannel::SetDelay(int samples, int glideFrames, bool leaps)
{
    const int length = std::max(samples, 1);
    // A fade within the loop passes what it has mixed round again at each round of the shorter delay, and what comes
    // round steps beyond what the delays on the way step.
    const bool circulates = std::min(length, delay_.GetDelay()) < std::max(glideFrames, 1);
    leapsFromDelay_ =
        (leaps || circulates) && delaySet_ && !leap_.active && length != delay_.GetDelay() ? delay_.GetDelay() : 0;
    delayCirculates_ = circulates && !leaps;
    for (FadingDelayLine* line : {&delay_, &oldLine_})
    {
        if (length > line->GetLongest())
            line->Lengthen(length);
    }
    delay_.SetDelay(length);
    delaySet_ = true;
    delayGlide_ = glideFrames;
}

void ShifterChannel::RetuneNetwork(const YAllPassNetwork& before, const YAllPassNetwork& after,
                                   double sampleRate) noexcept
{
    if (!change_.active)
    {
        change_.heard = before;
        change_.incoming = quadrature_;
        change_.loopIncoming = loopQuadrature_;
        change_.active = true;
    }
    RetuneNetworkMemory(before, after, change_.incoming);
    if (loopSplit_)
        RetuneNetworkMemory(before, after, change_.loopIncoming);
    change_.warmUp = std::max(1, static_cast<int>(std::ceil(kNetworkWarmUp * GetNetworkTimeConstant(after))));
    change_.fade = std::max(1, static_cast<int>(std::ceil(kNetworkFade * sampleRate)));
    change_.faded = 0;
    leapsFromNetwork_ = !leap_.active;
}

int ShifterChannel::TakeNetworkAtOnce() noexcept
{
    if (!change_.active)
        return 0;
    quadrature_ = change_.incoming;
    loopQuadrature_ = change_.loopIncoming;
    change_.active = false;
    return change_.warmUp;
}

void ShifterChannel::SetShift(double hertz, double sampleRate, bool passesFar)
{
    increment_ = ToIncrement(hertz, sampleRate);
    hertz_ = hertz;
    passesFar_ = passesFar;
    prefilter_.SetShift(hertz, sampleRate);
}

void ShifterChannel::TakePhaseFrom(const ShifterChannel& other, bool leaps, int hostFrames) noexcept
{
    if (&other == this)
        return;
    const double joined = leaps ? other.increment_ : other.heardIncrement_;
    const bool heard = leaps || other.incrementHeard_;
    const double phase = leaps ? other.GetLeapPhase(hostFrames) : other.phase_;
    join_ = {.phase = phase,
             .heardIncrement = joined,
             .incrementHeard = heard,
             .active = phase != phase_ || joined != heardIncrement_ || heard != incrementHeard_};
}

void ShifterChannel::BeginBlock(const Block& block) noexcept
{
    if (ownShapeHeld_ && !block.heldShape.IsJoining())
        ownShapeHeld_ = false;
    if (leap_.active || !block.HasFeedback())
    {
        deferredLeap_ = DeferredLeap::None;
        return;
    }
    const int frames = block.GetLength();
    if (deferredLeap_ == DeferredLeap::Noted && block.startsHostBlock)
        deferredLeap_ = SweepsOn(increment_, frames, block.hostFrames) ? DeferredLeap::None : DeferredLeap::Due;
    if (deferredLeap_ == DeferredLeap::None && TurnsFar(increment_, frames, block.hostFrames) && !IsFarMove(block))
        deferredLeap_ = DeferredLeap::Noted;
}

void ShifterChannel::Process(const Block& block, const Signal& signal)
{
    input_.Record(&signal.input, block.GetLength());
    SilenceIdleLine(block.GetLength());
    if (!TakesWholeBlock(block))
    {
        ProcessSampleBySample(block, signal);
    }
    else
    {
        const WorkSpace& split = block.work[0];
        const YBlockRamp feedback = PrepareInput(block, signal.input, split);
        Split(block, split, feedback);
        Prefilter(block, split);
        Modulate(block, split, signal);
    }
    EndBlock();
}

ShifterChannel::IncrementRamp ShifterChannel::TakeIncrementRamp(int frames) noexcept
{
    if (hostGlide_ > frames)
    {
        // The glide from the old loop spreads over the rest of the host's block, of which this block is a piece.
        const IncrementRamp ramp = Glide(heardIncrement_, increment_, hostGlide_);
        hostGlide_ -= frames;
        heardIncrement_ = ramp.At(frames - 1);
        heardIncrement_ -= std::floor(heardIncrement_);
        heardSlope_ = ramp.step;
        return ramp;
    }
    hostGlide_ = 0;
    const IncrementRamp ramp = RampFrom(heardIncrement_, incrementHeard_, frames);
    heardIncrement_ = increment_;
    incrementHeard_ = true;
    heardSlope_ = ramp.step;
    // A run of moves ends where the shift holds for a block.
    movesOn_ = movesOn_ && ramp.step != 0.0;
    return ramp;
}

ShifterChannel::IncrementRamp ShifterChannel::RampFrom(double from, bool heard, int frames) const noexcept
{
    if (!heard || from == increment_ || frames < 1)
        return {.start = increment_};
    return Glide(from, increment_, frames);
}

ShifterChannel::IncrementRamp ShifterChannel::Glide(double from, double to, int frames) noexcept
{
    const double move = ShortestMove(from, to);
    IncrementRamp ramp{.start = from, .step = move / frames};
    const auto signedIncrement = [](double increment) { return increment > 0.5 ? increment - 1.0 : increment; };
    const double start = signedIncrement(from);
    const double end = signedIncrement(to);
    if (move != 0.0 && std::abs(start + move - end) < kSameIncrement)
    {
        ramp.root = std::cbrt(start);
        ramp.rootStep = (std::cbrt(end) - ramp.root) / frames;
    }
    return ramp;
}

double ShifterChannel::GetGlideTurn(double from, double to, int frames) noexcept
{
    if (from == to)
        return to * frames;
    // The sum of IncrementRamp::At() over the frames, each the ramp's value after k = 1 to `frames` of its steps.
    const IncrementRamp ramp = Glide(from, to, frames);
    const double n = frames;
    const double steps = n * (n + 1.0) / 2.0; // the sum of k
    if (ramp.rootStep == 0.0)
        return n * ramp.start + ramp.step * steps;
    const double squares = n * (n + 1.0) * (2.0 * n + 1.0) / 6.0;
    const double a = ramp.root;
    const double b = ramp.rootStep;
    return n * a * a * a + 3.0 * a * a * b * steps + 3.0 * a * b * b * squares + b * b * b * steps * steps;
}

double ShifterChannel::GetLeapPhase(int hostFrames) const noexcept
{
    if (!incrementHeard_)
        return phase_;
    const int frames = std::max(hostFrames, 1);
    double turn = GetGlideTurn(heardIncrement_, increment_, frames) - frames * increment_;
    turn -= std::floor(turn);
    return phase_ + turn;
}

ShifterChannel::IncrementRamp ShifterChannel::TakeJoinedRamp(int frames) noexcept
{
    if (!join_.active)
        return {};
    if (!join_.incrementHeard || !incrementHeard_)
        return RampFrom(join_.heardIncrement, join_.incrementHeard, frames);
    // The joined carrier runs at the channel's own pitch, from the phase on which it reaches the block's end where the
    // other's does.
    double turn =
        GetGlideTurn(join_.heardIncrement, increment_, frames) - GetGlideTurn(heardIncrement_, increment_, frames);
    turn -= std::floor(turn);
    join_.phase += turn;
    return RampFrom(heardIncrement_, incrementHeard_, frames);
}

double ShifterChannel::ShiftJoining(const YShapeJoin::Reader& shape, int frame, int frames, QuadratureSample split,
                                    const IncrementRamp& increment, const IncrementRamp& joined) noexcept
{
    const double own = Shift(shape, frame, split, phase_, increment.At(frame));
    if (!join_.active)
        return own;
    // The carrier fades from the channel's own phase to the joined one; the shifted signal is linear in it.
    const double target = Shift(shape, frame, split, join_.phase, joined.At(frame));
    const double share = static_cast<double>(frame + 1) / frames;
    return own + (target - own) * share;
}

void ShifterChannel::AimPrefilter(int frames) noexcept
{
    if (hostGlide_ <= 0)
        return;
    // Where the glide that spreads over the host's block stands after this block.
    const IncrementRamp ramp = Glide(heardIncrement_, increment_, hostGlide_);
    const double move = hostGlide_ > frames ? ShortestMove(increment_, ramp.At(frames - 1)) : 0.0;
    prefilter_.SetShift(hertz_ + move * sampleRate_, sampleRate_);
}

ShifterChannel::HeardShifts ShifterChannel::GetHeardShifts() const noexcept
{
    // The increment runs backwards through the cycle for a shift down; one beyond half the rate is taken as that.
    const double increment = heardIncrement_ > 0.5 ? heardIncrement_ - 1.0 : heardIncrement_;
    return {.oscillator = increment * sampleRate_, .filter = prefilter_.GetDesignedShift()};
}

void ShifterChannel::EndBlock() noexcept
{
    leapsFromDelay_ = 0;
    delayCirculates_ = false;
    leapsFromNetwork_ = false;
    if (std::exchange(join_.active, false))
        phase_ = join_.phase;
    for (double* phase : {&phase_, &leap_.phase})
    {
        WrapPhase(*phase);
        if (*phase < 0.0)
            *phase += 1.0;
    }
}

void ShifterChannel::ProcessTwo(const Block& block, std::span<ShifterChannel, 2> channels,
                                std::span<const Signal, 2> signals)
{
    for (size_t c = 0; c < channels.size(); ++c)
    {
        channels[c].input_.Record(&signals[c].input, block.GetLength());
        channels[c].SilenceIdleLine(block.GetLength());
    }
    std::array<YBlockRamp, 2> feedback;
    for (size_t c = 0; c < channels.size(); ++c)
        feedback[c] = channels[c].PrepareInput(block, signals[c].input, block.work[c]);

    if (channels[0].change_.active || channels[1].change_.active)
    {
        for (size_t c = 0; c < channels.size(); ++c)
            channels[c].Split(block, block.work[c], feedback[c]);
    }
    else
    {
        const auto part = [](ShifterChannel& channel, const WorkSpace& split) {
            return HilbertChannelBlock{.state = channel.quadrature_,
                                       .input = split.lagging,
                                       .lagging = split.lagging,
                                       .leading = split.leading};
        };
        ProcessFilterPair(block.network, part(channels[0], block.work[0]), part(channels[1], block.work[1]));
        const auto loopPart = [](ShifterChannel& channel, const WorkSpace& split) {
            return HilbertChannelBlock{.state = channel.loopQuadrature_,
                                       .input = split.loopLagging,
                                       .lagging = split.loopLagging,
                                       .leading = split.loopLeading};
        };
        if (Loops(feedback[0]) && Loops(feedback[1]))
        {
            ProcessFilterPair(block.network, loopPart(channels[0], block.work[0]),
                              loopPart(channels[1], block.work[1]));
        }
        else
        {
            for (size_t c = 0; c < channels.size(); ++c)
            {
                const WorkSpace& split = block.work[c];
                if (Loops(feedback[c]))
                    ProcessFilterPair(block.network, channels[c].loopQuadrature_, split.loopLagging, split.loopLagging,
                                      split.loopLeading);
            }
        }
        for (size_t c = 0; c < channels.size(); ++c)
        {
            if (Loops(feedback[c]))
                AddLoop(block.work[c], feedback[c]);
        }
    }

    for (size_t c = 0; c < channels.size(); ++c)
    {
        channels[c].Prefilter(block, block.work[c]);
        channels[c].Modulate(block, block.work[c], signals[c]);
        channels[c].EndBlock();
    }
}

void ShifterChannel::ProcessSampleBySample(const Block& block, const Signal& signal) noexcept
{
    const float* const input = signal.input;
    // A move that comes before the new loop of a leap is heard glides from the old one, as the moves after it do, and
    // leaps only where it is too far for the filter against aliasing to follow, without a loop of its own.
    if (GoesBack())
        GoBackToOldLoop(block);
    if (!leap_.active && IsFarMove(block))
        StartLeap(block);
    else if (leap_.active && leap_.replay.Runs())
        GoOnSettling(block);
    const YShapeJoin::Reader shape = GetOwnShape(block).GetReader();
    // The old loop of a leap under feedback plays into the second channel's work space, which this way leaves free.
    const bool loops = leap_.active && leap_.loops;
    const std::span<float> old = block.work[1].lagging;
    if (loops)
        PlayOldLoop(block, input, old);
    if (loops && leap_.replay.Runs() && !CatchUp(block))
    {
        HearOldLoopAlone(signal, old);
        // The loop that is not yet heard needs no join of its phase.
        join_.active = false;
        return;
    }
    AimPrefilter(block.GetLength());
    const IncrementRamp joined = TakeJoinedRamp(block.GetLength());
    const IncrementRamp increment = TakeIncrementRamp(block.GetLength());
    const YBlockRamp mix = TakeMix(block);
    const YBlockRamp feedback = TakeFeedback(block);
    const bool feedsBack = Loops(feedback);
    if (!feedsBack)
        ForgetLoop();
    loopSplit_ = feedsBack;
    // What is split goes into the work space, which this way leaves free, to be kept after the block.
    const WorkSpace& work = block.work[0];
    delay_.ExchangeEach(signal.output.size(), delayGlide_, [&](std::size_t frame, float delayed) {
        const auto i = static_cast<int>(frame);
        const QuadratureSample split = Split(block.network, input[i], delayed, feedback.At(i), feedsBack);
        work.lagging[frame] = static_cast<float>(split.lagging);
        work.leading[frame] = static_cast<float>(split.leading);
        if (i == 0)
        {
            prefilter_.Begin(block.prefiltering, block.GetLength(), split);
            if (leap_.active && !loops)
                leap_.prefilter.Begin(block.prefiltering, block.GetLength(), split);
        }
        const QuadratureSample filtered = prefilter_.Process(split, i);
        double shifted = ShiftJoining(shape, i, block.GetLength(), filtered, increment, joined);
        if (loops)
        {
            // Each loop goes on from its own line; what is heard fades from the old to the new.
            shifted = LoopCeiling::Bound(shifted);
            const double share = TakeLeapShare();
            const float before = Mix(input[i], old[frame], leap_.mix);
            signal.output[i] = static_cast<float>(before + (Mix(input[i], shifted, mix.At(i)) - before) * share);
            return static_cast<float>(shifted);
        }
        if (leap_.active)
            shifted = Leap(shape, i, split, shifted);
        shifted = LoopCeiling::Bound(shifted);
        signal.output[i] = Mix(input[i], shifted, mix.At(i));
        return static_cast<float>(shifted);
    });
    Hear(work, signal.output.size());
}

void ShifterChannel::Hear(const WorkSpace& split, std::size_t frames) noexcept
{
    const std::array<const float*, 2> parts{split.lagging.data(), split.leading.data()};
    history_.Record(parts.data(), static_cast<int>(frames));
}

void ShifterChannel::Split(const Block& block, const WorkSpace& split, const YBlockRamp& feedback) noexcept
{
    const bool loops = Loops(feedback);
    if (!change_.active)
    {
        ProcessFilterPair(block.network, quadrature_, split.lagging, split.lagging, split.leading);
        if (loops)
        {
            ProcessFilterPair(block.network, loopQuadrature_, split.loopLagging, split.loopLagging, split.loopLeading);
            AddLoop(split, feedback);
        }
        return;
    }
    for (size_t i = 0; i < split.lagging.size(); ++i)
    {
        const int frame = static_cast<int>(i);
        const QuadratureSample sample =
            Split(block.network, split.lagging[i], loops ? split.loopLagging[i] : 0.0, feedback.At(frame), loops);
        split.lagging[i] = static_cast<float>(sample.lagging);
        split.leading[i] = static_cast<float>(sample.leading);
    }
}

QuadratureSample ShifterChannel::Split(const YAllPassNetwork& network, double sample, double delayed, double feedback,
                                       bool loops) noexcept
{
    const auto through = [&](const YAllPassNetwork& design, HilbertChannelState& own, HilbertChannelState& loop) {
        QuadratureSample split = ProcessFilterPair(design, own, sample);
        if (loops)
        {
            const QuadratureSample fed = ProcessFilterPair(design, loop, delayed);
            split.lagging += feedback * fed.lagging;
            split.leading += feedback * fed.leading;
        }
        return split;
    };
    if (!change_.active)
        return through(network, quadrature_, loopQuadrature_);
    const QuadratureSample heard = through(change_.heard, quadrature_, loopQuadrature_);
    const QuadratureSample incoming = through(network, change_.incoming, change_.loopIncoming);
    if (change_.warmUp > 0)
    {
        --change_.warmUp;
        return heard;
    }
    // The fade's last sample is the new design's alone, which then runs on from its own memory.
    if (++change_.faded >= change_.fade)
    {
        quadrature_ = change_.incoming;
        loopQuadrature_ = change_.loopIncoming;
        change_.active = false;
        return incoming;
    }
    const double share = static_cast<double>(change_.faded) / change_.fade;
    return QuadratureFade::Blend(heard, incoming, QuadratureFade::Eased(share));
}

YBlockRamp ShifterChannel::PrepareInput(const Block& block, const float* input, const WorkSpace& work)
{
    std::copy_n(input, work.lagging.size(), work.lagging.begin());
    delay_.StartBlock(work.lagging.size(), delayGlide_);
    const YBlockRamp feedback = TakeFeedback(block);
    if (Loops(feedback))
    {
        delay_.Peek(work.loopLagging.first(work.lagging.size()));
        loopSplit_ = true;
    }
    else
        ForgetLoop();
    return feedback;
}

void ShifterChannel::AddLoop(const WorkSpace& split, const YBlockRamp& feedback) noexcept
{
    const std::size_t frames = split.lagging.size();
    const auto gain = static_cast<float>(feedback.start);
    const auto step = static_cast<float>(feedback.step);
    AddRamped(split.lagging, split.loopLagging.first(frames), gain, step);
    AddRamped(split.leading, split.loopLeading.first(frames), gain, step);
}

void ShifterChannel::ForgetLoop() noexcept
{
    if (!std::exchange(loopSplit_, false))
        return;
    loopQuadrature_.Reset();
    change_.loopIncoming.Reset();
}

HilbertChannelState ShifterChannel::GetJoinedMemory(double feedback) const noexcept
{
    HilbertChannelState joined = quadrature_;
    AddNetworkMemory(joined, loopQuadrature_, feedback);
    return joined;
}

void ShifterChannel::Prefilter(const Block& block, const WorkSpace& split) noexcept
{
    if (split.lagging.empty())
        return;
    Hear(split, split.lagging.size());
    AimPrefilter(block.GetLength());
    if (prefilter_.Begin(block.prefiltering, block.GetLength(),
                         {.lagging = split.lagging.front(), .leading = split.leading.front()}))
        prefilter_.Process(split.lagging, split.leading);
}

void ShifterChannel::Modulate(const Block& block, const WorkSpace& split, const Signal& signal)
{
    // Each frame's shifted sample takes the place of its lagging part, and the block goes into the delay at once.
    const int frames = static_cast<int>(signal.output.size());
    const IncrementRamp joined = TakeJoinedRamp(frames);
    const IncrementRamp increment = TakeIncrementRamp(frames);
    const YBlockRamp mix = TakeMix(block);
    const YShapeJoin& own = GetOwnShape(block);
    if (own.IsJoining() || increment.step != 0.0 || join_.active)
    {
        const YShapeJoin::Reader shape = own.GetReader();
        for (int i = 0; i < frames; ++i)
        {
            const double shifted = LoopCeiling::Bound(ShiftJoining(
                shape, i, frames, {.lagging = split.lagging[i], .leading = split.leading[i]}, increment, joined));
            split.lagging[i] = static_cast<float>(shifted);
            signal.output[i] = Mix(signal.input[i], shifted, mix.At(i));
        }
    }
    else
    {
        WaveOscillator oscillator{
            .wave = own.GetWave(), .length = kWaveLength, .phase = phase_, .increment = increment_};
        const SidebandBlock parts{.lagging = split.lagging.data(),
                                  .leading = split.leading.data(),
                                  .dry = signal.input,
                                  .shifted = split.lagging.data(),
                                  .output = signal.output.data()};
        SidebandModulate(parts, oscillator, {.start = mix.start, .step = mix.step},
                         static_cast<int32_t>(signal.output.size()));
        phase_ = oscillator.phase;
    }
    delay_.Write(split.lagging);
}
