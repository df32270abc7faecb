#include "dsp/levels/loudness/YGainCompensationMeter.h"

#include "core/math/Rounding.h"
#include "dsp/levels/Decibels.h"
#include "dsp/levels/loudness/Loudness.h"
#include "dsp/primitives/SimdRoutines.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace
{
constexpr double kGeneratorPower = 0.05;
constexpr double kLowestGain = 0.01;
constexpr double kHighestGain = 100.0;
constexpr double kHighestDecibels = 40.0; ///< of kHighestGain
/// Blocks up to this many frames hold a fall without allocating.
constexpr size_t kReservedFrames = 8192;
/// How fast a held fall may move, as a share of itself per sample, times the block's length: a gain that moves by
/// that share adds a step of at most that share of the ceiling over the block, as a fade over it would. Fast enough to
/// follow an output that grows by 24 dB within the block, slow enough not to bend each wave of a tone at its peaks.
constexpr double kHeldFallRate = 4.0;
/// A fall larger than that rate covers over the block may move fast enough to cover this many times its decibels over
/// the block, so that a gain that follows an effect's glide of its own ends where it should without a step at the
/// start.
constexpr double kHeldFallReach = 1.25;
/// How much of the block in which the output rises tells what it has become: an effect that glides to its new
/// setting over the block is there only at the end.
constexpr double kRiseEndSeconds = 0.002;
/// How many of a block's last samples tell how fast its waves turn at its end (Envelope()), or, for shorter blocks, the
/// fewest of the last samples that do: a few waves of a low tone, and short against the syllables of a voice, whose
/// spectrum turns within a block of 4,096. Taken from the whole of such a block, the slow waves of a voice's earlier
/// syllables would set how its end's envelope is read, and a rise would start from a gain far below what the end
/// itself gives.
constexpr int kTurnFrames = 512;

/// In single precision, as the windows' sums of whole blocks are taken, in a few passes.
double Sum(std::span<const float> values) noexcept
{
    float sum = 0.0f;
    SimdSum(values.data(), static_cast<std::uint32_t>(values.size()), &sum);
    return sum;
}

double BlockPeak(std::span<float* const> channels, int frames) noexcept
{
    double peak = 0.0;
    for (const float* channel : channels)
        for (const float sample : std::span(channel, frames))
            peak = std::max(peak, static_cast<double>(std::abs(sample)));
    return peak;
}
} // namespace

void YGainCompensationMeter::Setup(double sampleRate, int channelCount, int latency)
{
    input_.Prepare(sampleRate, channelCount, latency, windowSeconds_);
    output_.Prepare(sampleRate, channelCount, 0, windowSeconds_);
    settled_.Prepare(sampleRate, channelCount, 0, windowSeconds_);
    fadeWeighting_.Prepare(sampleRate, channelCount);
    settledUpToBlock_ = fadeMeasuredApart_ = false;
    quieter_ = {};
    inputPower_ = 0.0;
    inputBlock_ = {};
    inputEnd_ = {};
    inputEndWaves_ = {};
    inputTurn_ = {};
    inputTurnLately_ = {};
    outputTurnLately_ = {};
    endsLately_ = {};
    rise_ = {};
    gain_ = 0.0;
    heardPeak_ = 0.0;
    heardLately_ = {};
    inputLately_ = {};
    outputLately_ = {};
    peakLately_ = {};
    heardBeforeLately_ = {};
    fadeInLeft_ = kHeardPeakFrames;
    loudestHeard_ = {};
    loudestMade_ = {};
    scaling_ = false;
    settingsMove_ = settingsMoved_ = false;
    settledPower_ = 0.0;
    settledBlock_ = {};
    settledSteps_ = {};
    settledLead_ = 0;
    fade_ = {};
    fadeGains_ = {};
    scaleTaken_ = false;
    gains_.reserve(kReservedFrames);
    settlingLength_ = RoundHalfUpToInt(sampleRate * kSettlingSeconds);
    settlingSamples_ = settlingLength_;
    sampleRate_ = sampleRate;
    liftLength_ = static_cast<int>(std::ceil(kHighestDecibels / kLiftDecibelsPerSecond * sampleRate));
}

void YGainCompensationMeter::MeasureInput(std::span<const float* const> channels, int frames)
{
    inputPower_ = input_.Measure(channels, frames);
    inputBlock_ = input_.block;
    inputEnd_ = input_.end;
    inputEndWaves_ = input_.endWaves;
    inputTurn_ = input_.turn;
}

void YGainCompensationMeter::AssumeGeneratorInput() noexcept
{
    inputPower_ = kGeneratorPower;
    inputBlock_ = {kGeneratorPower, 1};
    inputEnd_ = inputBlock_;
    inputEndWaves_ = {};
    inputTurn_ = {};
}

void YGainCompensationMeter::MeasureOutputAndCompensate(std::span<float* const> channels, int frames)
{
    if (frames < 1)
    {
        fade_ = {};
        settledUpToBlock_ = false;
        quieter_ = {};
        return;
    }

    const Fade fade = std::exchange(fade_, {});
    // A fade that ends within the block plays the old settings at the gain that it began at and the new ones at the
    // gain that it ends on: quieter new settings may take at once the gain that their replay measured, as louder ones
    // do, and a held instance of them plays. Across later blocks the old ones would be heard at it.
    if (const SettledPower quieter = std::exchange(quieter_, {});
        quieter.scale > 0.0 && scaling_ && gain_ > 0.0 && fade.length > 0 && fade.joined == 0 && frames >= fade.length)
        TakeSettledAs(quieter);
    double outputPower = MeasureOutput(channels, frames, fade);
    if (const PowerSum block = std::exchange(settledBlock_, {}); block.frames == frames)
        settledPower_ = block.sum / (static_cast<double>(frames) * static_cast<double>(settled_.measuredChannels));
    // A block that glides to settings that the windows have taken as played all along would leave a gap in them.
    const double settled = std::exchange(settledPower_, 0.0);
    if (settled > 0.0)
    {
        output_.TakeBlockAs(settled);
        outputPower = std::max(0.0, output_.mean.GetMean());
    }
    const double blockPeak = BlockPeak(channels, frames);
    MeasureLately(frames, blockPeak);
    double target = std::min(GetTarget(outputPower, blockPeak, settled > 0.0), GetSettlingCeiling(frames));
    settlingSamples_ = std::max(settlingSamples_ - frames, -liftLength_);
    // A fresh meter fades in from 0 as over one block of kHeardPeakFrames, however the host cuts it.
    fadeInLeft_ = std::max(0, fadeInLeft_ - frames);
    target *= 1.0 - static_cast<double>(fadeInLeft_) / kHeardPeakFrames;

    // The last block was heard at its peak, and this one is heard at its own at the new gain: the louder of the two is
    // as loud as a fall may play. A ramp from a gain meant for a far quieter output would play louder.
    const double heardPeak = rise_.output.frames > 0 ? rise_.heardPeak : heardPeak_;
    const double ceiling = std::max(heardPeak, target * blockPeak);
    if (fade.length == 0)
        fadeGains_ = {};
    // A scale taken at once starts the block on what was heard: the ramp from there fades the old setting at its gain
    // into the new one at the target, each sample between the two. Held below a ceiling from before a rise, the fall
    // would step from the last sample heard to that ceiling.
    const bool scaleTaken = std::exchange(scaleTaken_, false);
    if (scaling_ && fade.length > 0 && gain_ > 0.0)
    {
        // Each sample lies between the two settings' outputs at their gains, which bounds it as a held fall would.
        ScaleAlongFade(channels, frames, fade, target);
    }
    else if (scaling_ && !scaleTaken && gain_ > target && gain_ * blockPeak > ceiling)
    {
        if (gains_.size() < static_cast<size_t>(frames))
            gains_.resize(frames);
        const std::span<float> gains = std::span(gains_).first(frames);
        HoldFall(channels, gains, target, ceiling);
        for (float* channel : channels)
        {
            const std::span<float> samples(channel, frames);
            std::transform(samples.begin(), samples.end(), gains.begin(), samples.begin(), std::multiplies<>());
        }
    }
    else
    {
        const auto start = static_cast<float>(gain_);
        const auto step = static_cast<float>((target - gain_) / frames);
        for (float* channel : channels)
        {
            const std::span<float> samples(channel, frames);
            ScaleWithRamp(samples, samples, start, step);
        }
    }
    const double blockHeard = BlockPeak(channels, frames);
    heardPeak_ = HearPeak(blockHeard, frames);
    loudestHeard_.Add(blockHeard, frames, output_.mean.GetLength());
    loudestMade_.Add(blockPeak, frames, output_.mean.GetLength());
    gain_ = target;
    scaling_ = true;
}

double YGainCompensationMeter::MeasureOutput(std::span<float* const> channels, int frames, const Fade& fade)
{
    const bool settled = std::exchange(settledUpToBlock_, false);
    if (fade.length == 0)
        fadeMeasuredApart_ = false;
    else if (fade.joined == 0)
        fadeMeasuredApart_ = settled;
    if (!fadeMeasuredApart_)
        return output_.Measure(channels, frames);
    if (fade.joined == 0)
    {
        fadeWeighting_.CopyFrom(output_.weighting);
        output_.weighting.CopyFrom(settled_.weighting);
    }
    const double power = output_.MeasureFade(channels, frames, fade, fadeWeighting_);
    // From its end on, the output is the new settings' alone, whose memory the output's measure holds.
    if (fade.joined + frames >= fade.length)
        fadeMeasuredApart_ = false;
    return power;
}

void YGainCompensationMeter::FollowFade(std::span<const float* const> from, int length, int joined) noexcept
{
    const int frames = std::max(length, 1);
    fade_ = {.length = frames, .joined = std::clamp(joined, 0, frames - 1)};
    fade_.channels = std::min(from.size(), fade_.from.size());
    std::copy_n(from.begin(), fade_.channels, fade_.from.begin());
}

void YGainCompensationMeter::ScaleAlongFade(std::span<float* const> channels, int frames, const Fade& fade,
                                            double target) noexcept
{
    // A fade across pieces of a host's block holds the old settings at the gain that it began at, and moves the new
    // ones' from where the piece before left it, so that the pieces join.
    const bool joins = fade.joined > 0 && fadeGains_.from > 0.0;
    if (!joins)
        fadeGains_ = {.from = gain_, .to = target};
    const double from = fadeGains_.from;
    const double toStart = joins ? fadeGains_.to : target;
    const double toStep = (target - toStart) / frames;
    // output = (1 - share) old + share new, so the fade of the two at their gains is
    // to * output + (1 - share) (from - to) old.
    for (std::size_t channel = 0; channel < channels.size(); ++channel)
    {
        const std::span<float> samples(channels[channel], frames);
        const float* old = channel < fade.channels ? fade.from[channel] : nullptr;
        for (int i = 0; i < frames; ++i)
        {
            const double share = fade.ShareAt(i);
            const double to = toStart + toStep * (i + 1);
            const double oldPart = old != nullptr ? (1.0 - share) * (from - to) * old[i] : 0.0;
            samples[i] = static_cast<float>(to * samples[i] + oldPart);
        }
    }
    fadeGains_.to = target;
    if (fade.joined + frames >= fade.length)
        fadeGains_ = {};
}

double YGainCompensationMeter::GetSettlingCeiling(int frames) const noexcept
{
    // A block that starts before the measurements have settled ends at 1 at most, as one within them.
    if (settlingSamples_ > 0)
        return 1.0;
    // Never set up: nothing to settle.
    if (liftLength_ == 0)
        return kHighestGain;
    const int lifted = std::min(frames - settlingSamples_, liftLength_);
    return DecibelsToGain(kLiftDecibelsPerSecond * lifted / sampleRate_);
}

double YGainCompensationMeter::MatchingGain(double inputPower, double outputPower) noexcept
{
    if (outputPower < kSilentPower)
        return 1.0;
    return std::clamp(std::sqrt(inputPower / outputPower), kLowestGain, kHighestGain);
}

double YGainCompensationMeter::GetTarget(double outputPower, double blockPeak, bool settled) noexcept
{
    const double matching = MatchingGain(inputPower_, outputPower);
    const Ends ends = MeasureEnds();
    FollowRise(ends, outputPower, matching, blockPeak, settled);
    endsLately_.Add(ends.Ratio(), output_.block.frames, 2 * kHeardPeakFrames);
    if (rise_.output.frames == 0)
        return matching;
    // Once the windows hold nothing older than the rise, they know what the output has become. Until then the less of
    // the two: a measure of the few blocks since may stray either way, and the windows never play the new output
    // louder than the old.
    if (rise_.output.frames >= output_.mean.GetLength())
    {
        rise_ = {};
        return matching;
    }
    return std::min(matching, MatchingGain(rise_.input.GetMean(), rise_.output.GetMean()));
}

void YGainCompensationMeter::PeakHold::Add(double peak, int frames, int length) noexcept
{
    current = std::max(current, peak);
    currentFrames += frames;
    if (currentFrames * 2 >= length)
    {
        previous = std::exchange(current, 0.0);
        currentFrames = 0;
    }
}

void YGainCompensationMeter::PowerHold::Add(const PowerSum& block, int length) noexcept
{
    current.Add(block);
    if (current.frames * 2 >= length)
        previous = std::exchange(current, {});
}

void YGainCompensationMeter::MeasureLately(int frames, double blockPeak) noexcept
{
    // A generator's assumed input is a mean alone.
    inputLately_.Add({inputBlock_.GetMean() * frames, frames}, 2 * kHeardPeakFrames);
    outputLately_.Add(output_.block, 2 * kHeardPeakFrames);
    inputTurnLately_.Add(inputTurn_, 2 * kTurnFrames);
    outputTurnLately_.Add(output_.turn, 2 * kTurnFrames);
    if (peakLately_.currentFrames == 0)
        heardBeforeLately_.current = loudestHeard_.Get();
    peakLately_.Add(blockPeak, frames, 2 * kHeardPeakFrames);
    if (peakLately_.currentFrames == 0)
        heardBeforeLately_.previous = heardBeforeLately_.current;
}

double YGainCompensationMeter::HearPeak(double peak, int frames) noexcept
{
    heardLately_.Add(peak, frames, 2 * kHeardPeakFrames);
    return heardLately_.previous;
}

void YGainCompensationMeter::HoldFall(std::span<float* const> channels, std::span<float> gains, double target,
                                      double ceiling) const noexcept
{
    const auto frames = static_cast<int>(gains.size());
    const auto start = static_cast<float>(gain_);
    const auto step = static_cast<float>((target - gain_) / frames);
    const auto limit = static_cast<float>(ceiling);
    for (int i = 0; i < frames; ++i)
    {
        float loudest = 0.0f;
        for (const float* channel : channels)
            loudest = std::max(loudest, std::abs(channel[i]));
        const float ramp = start + static_cast<float>(i) * step;
        // At least the target: no sample of the block is louder than the ceiling at that.
        gains[i] = loudest * ramp > limit ? limit / loudest : ramp;
    }
    // The largest gains that fall by at most `rate` of themselves per sample, never rise, and nowhere exceed those
    // found: each sample's gain is the least of every later one's, raised by the rate for each sample between them,
    // and of every earlier one's. A gain that rose again between the peaks of a tone would bend each of its waves.
    const auto rate =
        static_cast<float>(std::max(1.0 + kHeldFallRate / frames, std::pow(gain_ / target, kHeldFallReach / frames)));
    for (int i = frames - 2; i >= 0; --i)
        gains[i] = std::min(gains[i], gains[i + 1] * rate);
    for (int i = 1; i < frames; ++i)
        gains[i] = std::min(gains[i], gains[i - 1]);
}

void YGainCompensationMeter::Release(std::span<float* const> channels, int frames)
{
    if (frames < 1)
        return;
    // The block plays as the effect made it: a control turned on later starts from that gain, not from the fade-in
    // of a fresh one, whose output has been heard all along.
    if (!scaling_)
    {
        gain_ = 1.0;
        fadeInLeft_ = 0;
        heardPeak_ = HearPeak(BlockPeak(channels, frames), frames);
        return;
    }
    // The gain is never below kLowestGain after a scaled block.
    const double factor = std::pow(1.0 / gain_, 1.0 / frames);
    for (float* channel : channels)
    {
        double gain = gain_;
        for (float& sample : std::span(channel, frames))
        {
            sample *= static_cast<float>(gain);
            gain *= factor;
        }
    }
    heardPeak_ = HearPeak(BlockPeak(channels, frames), frames);
    gain_ = 1.0;
    scaling_ = false;
    input_.Restart();
    output_.Restart();
    inputPower_ = 0.0;
    inputBlock_ = {};
    inputEnd_ = {};
    inputEndWaves_ = {};
    inputTurn_ = {};
    inputTurnLately_ = {};
    outputTurnLately_ = {};
    endsLately_ = {};
    rise_ = {};
    inputLately_ = {};
    outputLately_ = {};
    peakLately_ = {};
    heardBeforeLately_ = {};
    fadeInLeft_ = 0;
    loudestHeard_ = {};
    loudestMade_ = {};
    settingsMove_ = settingsMoved_ = false;
    settledPower_ = 0.0;
    settledBlock_ = {};
    fade_ = {};
    fadeGains_ = {};
    settledUpToBlock_ = fadeMeasuredApart_ = false;
    quieter_ = {};
    scaleTaken_ = false;
    settlingSamples_ = settlingLength_;
}

void YGainCompensationMeter::Side::Prepare(double sampleRate, int channelCount, int delay, double windowSeconds)
{
    measuredChannels = std::clamp(channelCount, 0, kMaxChannelsPerGroup);
    mean.SetLength(RoundHalfUp(sampleRate * windowSeconds));
    endLength = std::max(1, RoundHalfUpToInt(sampleRate * kRiseEndSeconds));
    block = {};
    end = {};
    endWaves = {};
    turn = {};
    lastWeighted = {};
    weighting.Prepare(sampleRate, channelCount);
    for (YAudioFilters::Delay<float>& line : std::span(delays).first(measuredChannels))
    {
        if (delay > 0)
            line.SetCount(delay);
        else
            line.Clear();
    }
}

void YGainCompensationMeter::Side::Scale(double power) noexcept
{
    mean.Scale(power);
    block.Scale(power);
    end.Scale(power);
    endWaves.Scale(power);
    turn.Scale(power);
}

void YGainCompensationMeter::Side::TakeBlockAs(double power) noexcept
{
    const double measured = block.GetMean();
    if (measured <= 0.0)
        return;
    mean.ScaleLast(block.frames, power / measured);
    block.Scale(power / measured);
}

void YGainCompensationMeter::Side::Restart() noexcept
{
    mean.Clear();
    block = {};
    end = {};
    endWaves = {};
    turn = {};
    lastWeighted = {};
    for (int channel = 0; channel < static_cast<int>(measuredChannels); ++channel)
    {
        delays[channel].Silence();
        weighting.Reset(channel);
    }
}

double YGainCompensationMeter::Side::Measure(std::span<const float* const> channels, int frames)
{
    const int channelCount = static_cast<int>(std::min(channels.size(), measuredChannels));
    return MeasureWeighted(channelCount, frames, [&](int channel, int done, std::span<float> weighted) {
        delays[channel].Process({channels[channel] + done, weighted.size()}, weighted);
        weighting.Process(channel, weighted, weighted);
    });
}

double YGainCompensationMeter::Side::MeasureFade(std::span<const float* const> channels, int frames, const Fade& fade,
                                                 YKWeighting& fromWeighting)
{
    const int channelCount = static_cast<int>(std::min(channels.size(), measuredChannels));
    return MeasureWeighted(channelCount, frames, [&](int channel, int done, std::span<float> weighted) {
        const std::span<const float> output(channels[channel] + done, weighted.size());
        const float* old = static_cast<std::size_t>(channel) < fade.channels ? fade.from[channel] : nullptr;
        if (old == nullptr)
        {
            weighting.Process(channel, output, weighted);
            return;
        }
        old += done;
        // output = (1 - share) old + share new, the new settings' share never 0.
        std::array<float, kChunkLength> scratch;
        const std::span<float> from = std::span(scratch).first(weighted.size());
        for (std::size_t i = 0; i < weighted.size(); ++i)
        {
            const double share = fade.ShareAt(done + static_cast<int>(i));
            weighted[i] = static_cast<float>((output[i] - (1.0 - share) * old[i]) / share);
        }
        weighting.Process(channel, weighted, weighted);
        fromWeighting.Process(channel, {old, weighted.size()}, from);
        for (std::size_t i = 0; i < weighted.size(); ++i)
        {
            const double share = fade.ShareAt(done + static_cast<int>(i));
            weighted[i] = static_cast<float>(from[i] + (weighted[i] - from[i]) * share);
        }
    });
}

template <typename Weigh>
double YGainCompensationMeter::Side::MeasureWeighted(int channelCount, int frames, Weigh weigh)
{
    block = {0.0, frames};
    end = {0.0, std::min(frames, endLength)};
    endWaves = {.frames = end.frames};
    const int turnFrames = std::min(frames, kTurnFrames);
    turn = {.power = {0.0, turnFrames}, .slope = {0.0, turnFrames}};
    if (channelCount == 0)
        return 0.0;

    const auto share = static_cast<float>(1.0 / channelCount);
    const int turnStart = frames - turnFrames;
    const int endStart = frames - end.frames;
    for (int done = 0; done < frames; done += kChunkLength)
    {
        const size_t count = std::min(frames - done, kChunkLength);
        std::array<float, kChunkLength> powers{};
        std::array<float, kChunkLength> slopes{};
        std::array<float, kChunkLength> shifted{};
        std::array<float, kChunkLength> scratch;
        const std::span<float> weighted = std::span(scratch).first(count);
        // The waves count over the block's last turnFrames alone, the end among them.
        const auto wavesFrom = static_cast<size_t>(std::clamp(turnStart - done, 0, static_cast<int>(count)));
        for (int channel = 0; channel < channelCount; ++channel)
        {
            weigh(channel, done, weighted);
            for (size_t i = 0; i < wavesFrom; ++i)
                powers[i] += weighted[i] * weighted[i] * share;
            float last = wavesFrom > 0 ? weighted[wavesFrom - 1] : lastWeighted[channel];
            for (size_t i = wavesFrom; i < count; ++i)
            {
                powers[i] += weighted[i] * weighted[i] * share;
                const float slope = weighted[i] - last;
                slopes[i] += slope * slope * share;
                shifted[i] += last * last * share;
                last = weighted[i];
            }
            lastWeighted[channel] = weighted[count - 1];
        }
        const std::span<const float> chunk = std::span(powers).first(count);
        const std::span<const float> slopeChunk = std::span(slopes).first(count);
        const std::span<const float> shiftedChunk = std::span(shifted).first(count);
        mean.Push(chunk);
        const double chunkSum = Sum(chunk);
        block.sum += chunkSum;
        if (done + static_cast<int>(count) > turnStart)
        {
            const auto from = static_cast<size_t>(std::max(0, turnStart - done));
            turn.power.sum += from == 0 ? chunkSum : Sum(chunk.subspan(from));
            turn.slope.sum += Sum(slopeChunk.subspan(from));
        }
        if (done + static_cast<int>(count) > endStart)
        {
            const auto from = static_cast<size_t>(std::max(0, endStart - done));
            end.sum += Sum(chunk.subspan(from));
            endWaves.slope += Sum(slopeChunk.subspan(from));
            endWaves.shifted += Sum(shiftedChunk.subspan(from));
        }
    }

    // A mean that rounding has taken below 0 would have no square root.
    return std::max(0.0, mean.GetMean());
}

void YGainCompensationMeter::CopyFrom(const YGainCompensationMeter& other)
{
    input_.CopyFrom(other.input_);
    output_.CopyFrom(other.output_);
    settled_.CopyFrom(other.settled_);
    windowSeconds_ = other.windowSeconds_;
    inputPower_ = other.inputPower_;
    inputBlock_ = other.inputBlock_;
    inputEnd_ = other.inputEnd_;
    inputEndWaves_ = other.inputEndWaves_;
    inputTurn_ = other.inputTurn_;
    inputTurnLately_ = other.inputTurnLately_;
    outputTurnLately_ = other.outputTurnLately_;
    endsLately_ = other.endsLately_;
    rise_ = other.rise_;
    gain_ = other.gain_;
    heardPeak_ = other.heardPeak_;
    heardLately_ = other.heardLately_;
    inputLately_ = other.inputLately_;
    outputLately_ = other.outputLately_;
    peakLately_ = other.peakLately_;
    heardBeforeLately_ = other.heardBeforeLately_;
    fadeInLeft_ = other.fadeInLeft_;
    loudestHeard_ = other.loudestHeard_;
    loudestMade_ = other.loudestMade_;
    settlingLength_ = other.settlingLength_;
    settlingSamples_ = other.settlingSamples_;
    sampleRate_ = other.sampleRate_;
    liftLength_ = other.liftLength_;
    scaling_ = other.scaling_;
    settingsMove_ = other.settingsMove_;
    settingsMoved_ = other.settingsMoved_;
    settledPower_ = other.settledPower_;
    settledBlock_ = other.settledBlock_;
    settledSteps_ = other.settledSteps_;
    settledLead_ = other.settledLead_;
    // What a fade reads belongs to the other's block.
    fade_ = {};
    settledUpToBlock_ = other.settledUpToBlock_;
    quieter_ = other.quieter_;
    fadeMeasuredApart_ = other.fadeMeasuredApart_;
    fadeWeighting_.CopyFrom(other.fadeWeighting_);
    fadeGains_ = other.fadeGains_;
    scaleTaken_ = other.scaleTaken_;
}

void YGainCompensationMeter::Side::CopyFrom(const Side& other)
{
    delays = other.delays;
    weighting.CopyFrom(other.weighting);
    mean.CopyFrom(other.mean);
    block = other.block;
    end = other.end;
    endWaves = other.endWaves;
    turn = other.turn;
    lastWeighted = other.lastWeighted;
    endLength = other.endLength;
    measuredChannels = other.measuredChannels;
}
