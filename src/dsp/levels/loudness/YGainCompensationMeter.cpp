#include "dsp/levels/loudness/YGainCompensationMeter.h"

#include "core/math/Rounding.h"
#include "dsp/levels/Decibels.h"
#include "dsp/levels/loudness/Loudness.h"
#include "dsp/primitives/SimdRoutines.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>

namespace
{
constexpr double kGeneratorPower = 0.05;
constexpr double kSilentPower = 1e-10;
constexpr double kLowestGain = 0.01;
constexpr double kHighestGain = 100.0;
constexpr double kHighestDecibels = 40.0; ///< of kHighestGain
constexpr int kChunkLength = 512;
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
/// How much louder against its input than what the gain follows, as a ratio of powers, a block's output must be for
/// the gain to follow it from there: 3 dB, well below what a change that the ear takes for a burst adds.
constexpr double kRise = 2.0;
/// How much louder than any sample heard lately, as a ratio, a block's loudest must be at the gain it would get for
/// the gain to follow its rise: 6 dB. A short block of a narrow band that a steady effect lets through strays from
/// its input's loudness by more than kRise, but its waves seldom grow that far above their recent peaks.
constexpr double kRisePeak = 2.0;
/// How much of the block in which the output rises tells what it has become: an effect that glides to its new
/// setting over the block is there only at the end.
constexpr double kRiseEndSeconds = 0.002;
/// How long the K-weighting runs on what FollowSettingsTo() is given before that is measured: 8 time constants of its
/// high-pass, by which an offset that it starts on has died away.
constexpr double kSettledLeadSeconds = 0.035;
/// The fewest samples whose peak as heard bounds a held fall: a piece of a host's block far shorter than a tone's wave
/// may hold none of its crests, and the gain, held below the last piece's peak, would bend each wave as it rose.
/// Blocks of at least this many are heard by their own peak alone. The same length bounds what a rise is judged on, and
/// the fade-in after a Setup().
constexpr int kHeardPeakFrames = 512;
/// How many of a block's last samples tell how fast its waves turn at its end (Envelope()), or, for shorter blocks, the
/// fewest of the last samples that do: a few waves of a low tone, and short against the syllables of a voice, whose
/// spectrum turns within a block of 4,096. Taken from the whole of such a block, the slow waves of a voice's earlier
/// syllables would set how its end's envelope is read, and a rise would start from a gain far below what the end
/// itself gives.
constexpr int kTurnFrames = 512;

/// The gain that brings an output of that mean power to the input's.
double MatchingGain(double inputPower, double outputPower) noexcept
{
    if (outputPower < kSilentPower)
        return 1.0;
    return std::clamp(std::sqrt(inputPower / outputPower), kLowestGain, kHighestGain);
}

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

YGainCompensationMeter::PowerSum YGainCompensationMeter::Envelope(const PowerSum& stretch, const Waves& waves,
                                                                  const TurnHold& lately) noexcept
{
    // Of a sine that turns by w a sample, x[n]^2 + x[n-1]^2 - 2 cos(w) x[n] x[n-1] is its peak squared times
    // sin(w)^2 at every sample, wherever the stretch falls, where the power of a stretch shorter than a wave alone
    // strays from nearly nothing to twice its mean with the wave's phase there. cos(w) is taken from the slope's power
    // against the signal's lately, 2 - 2 cos(w), as of the waves that the stretch continues; for noise it is near 0,
    // and the measure the mean of the stretch's power and of the one a sample earlier. 2 x[n] x[n-1] is what the
    // slope's power leaves of the two.
    const double power = lately.power.Get().GetMean();
    if (waves.frames != stretch.frames || power < kSilentPower)
        return stretch;
    const double turn = std::clamp(1.0 - 0.5 * lately.slope.Get().GetMean() / power, -1.0, 1.0);
    // A stretch that holds a whole wave of that mean, as of a voice, strays little with the phase, and its own power
    // holds: of waves of many lengths, cos(w) is a mean, and the measure is exact only where the stretch turns as they
    // did lately, which a voice's does not: from the envelope, a rise of a voice in long blocks would start below its
    // end's gain, and play otherwise than the same rise in shorter blocks.
    if (std::acos(turn) * stretch.frames >= 2.0 * std::numbers::pi)
        return stretch;
    const double across = 1.0 - turn * turn;
    if (across < 1e-9)
        return stretch;
    const double both = stretch.sum + waves.shifted;
    const double sum = both - turn * (both - waves.slope);
    return {std::max(0.0, sum) / (2.0 * across), stretch.frames};
}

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

void YGainCompensationMeter::FollowRise(const Ends& ends, double outputPower, double matching, double blockPeak,
                                        bool settled) noexcept
{
    const int frames = output_.block.frames;
    const bool rising = rise_.output.frames > 0;
    const Followed followed =
        rising ? Followed{rise_.input.GetMean(), rise_.output.GetMean()} : Followed{inputPower_, outputPower};
    const Turned turned = settled ? Turned{} : FindRise(ends, followed, matching, blockPeak);
    // The effect tells a change of its settings, of any size. A block that glides to them plays them only at its end;
    // the next one plays them whole. In the first block that it scales, the windows hold nothing of settings before
    // it: it starts as a control that was not told, so that a restarted effect plays as a new one.
    const bool moving = std::exchange(settingsMove_, false) && scaling_;
    const bool whole = std::exchange(settingsMoved_, moving) && !moving && rising;
    const bool foundInPieces = turned.lately && !rising && frames < kHeardPeakFrames;
    const int followLeft = moving || foundInPieces ? kHeardPeakFrames : std::max(0, rise_.followLeft - frames);
    const bool restartable = rise_.MayRestart();
    if (inputLately_.Get().GetMean() >= kSilentPower && (moving || whole || turned.any))
    {
        if (StartRise(ends, moving, whole, followLeft))
            return;
    }
    else if (!rising)
        return;
    AddToRise(ends, restartable, followLeft);
}

YGainCompensationMeter::Turned YGainCompensationMeter::FindRise(const Ends& ends, const Followed& followed,
                                                                double matching, double blockPeak) const noexcept
{
    // Louder than anything that the effect itself made lately, before scaling: a gain that fell on a crest of an
    // output that holds would keep the crests heard low, and the next one, no louder than the one before, would seem a
    // rise again, and so on for as long as the output holds, each crest dipped to the one heard before it.
    const bool madeLouder = blockPeak > loudestMade_.Get();
    const double matchedGain = std::max(gain_, matching);
    const bool rising = rise_.output.frames > 0;
    const bool lately = madeLouder && PeakedLately(matchedGain) && TurnedLouderLately(followed);
    const bool atOnce = madeLouder && RoseAtOnce(followed, rising ? matchedGain : gain_, blockPeak);
    return {.lately = lately, .any = lately || atOnce || RoseStill(ends, followed)};
}

bool YGainCompensationMeter::PeakedLately(double matchedGain) const noexcept
{
    // Louder than anything heard lately, too: an input that grew as much as its output leaves the effect's gain as it
    // was, and what a steady effect put out lately strays far from its input's loudness only where it is short
    // against the waves of what the effect lets through, which a peak far above all the recent ones is not. Over
    // kHeardPeakFrames at least, as a block that long is judged by itself: judged on each piece of a host's block,
    // whose measure strays with the waves, a rise would start wherever the host happened to cut its block. A rise that
    // glides over many short blocks is heard as it goes, at the gain that they start on, and stands out only against
    // what was heard before the stretch judged: against all that was heard, it was never found.
    const double latePeak = peakLately_.Get();
    return matchedGain * latePeak > kRisePeak * loudestHeard_.Get() ||
           gain_ * latePeak > kRisePeak * heardBeforeLately_.previous;
}

bool YGainCompensationMeter::RoseAtOnce(const Followed& followed, double gain, double blockPeak) const noexcept
{
    // A block that plays far louder than anything heard lately at the gain that it starts on is a rise however short:
    // what a steady effect puts out strays in a short block's power, not that far above its recent peaks as heard.
    // Within a rise under way, at the gain that it or the windows ask for, as a glide over the pieces of a host's
    // block goes on rising beyond what the rise has followed: judged over their last kHeardPeakFrames alone, the gain
    // would follow it a window late and play its end far louder than the new settings settle on.
    return output_.block.GetMean() * followed.input > kRise * inputBlock_.GetMean() * followed.output &&
           gain * blockPeak > kRisePeak * loudestHeard_.Get();
}

bool YGainCompensationMeter::RoseStill(const Ends& ends, const Followed& followed) const noexcept
{
    // Within kHeardPeakFrames of a change told, where the settings may glide on over later pieces of the host's block,
    // untold, each piece whose end turns louder against its input than what the rise has followed starts it afresh
    // from there: followed from the piece told alone, a glide over the pieces of a host's block would play louder
    // than it settles on. The same after a rise found by itself over the last kHeardPeakFrames of shorter blocks,
    // which goes on gliding over the pieces after it. Only an end that reads louder against its input than any end
    // read over at least kHeardPeakFrames before the rise began: the end of a piece far shorter than a wave strays
    // with its phase, and that of a low tone whose crests are sharp reads many times what the rise has followed even
    // under a move that changes nothing, which would dip the gain within a piece.
    return rise_.MayRestart() && ends.output.GetMean() * followed.input > ends.input.GetMean() * followed.output &&
           ends.output.GetMean() > rise_.endsBefore * ends.input.GetMean();
}

bool YGainCompensationMeter::StartRise(const Ends& ends, bool moving, bool whole, int followLeft) noexcept
{
    const bool rising = rise_.output.frames > 0;
    // A change told is heard against the old settings' recent peaks, of which a short block may hold none.
    const double heardBefore = moving ? std::max(heardPeak_, loudestHeard_.Get()) : heardPeak_;
    rise_ = {.heardPeak = rising ? rise_.heardPeak : heardBefore,
             .followLeft = followLeft,
             .endsBefore = rising ? rise_.endsBefore : endsLately_.Get()};
    // Its end, where what it rose to can be heard, unless the input falls silent there.
    if (!whole && inputEnd_.GetMean() >= kSilentPower && output_.end.GetMean() >= kSilentPower)
    {
        rise_.input = ends.input;
        rise_.output = ends.output;
        return true;
    }
    return false;
}

void YGainCompensationMeter::AddToRise(const Ends& ends, bool restartable, int followLeft) noexcept
{
    rise_.followLeft = followLeft;
    // While pieces may restart it, one no longer than the end is measured as the restarts measure its end: its plain
    // power strays with the waves' phase, and a piece that read far quieter against its input than the one before
    // would lift the gain within a piece back to what the windows ask for: since only an end beyond the old settings'
    // restarts the rise, a glide told in short pieces would then play louder than it settles on.
    const bool allEnd = output_.block.frames <= output_.end.frames;
    rise_.input.Add(restartable && allEnd ? ends.input : inputBlock_);
    rise_.output.Add(restartable && allEnd ? ends.output : output_.block);
}

bool YGainCompensationMeter::TurnedLouderLately(const Followed& followed) const noexcept
{
    // Where the host's blocks are shorter than kHeardPeakFrames, over that many of the last samples exactly, as a block
    // of that many that ended here is judged: over the halves of twice as many that the blocks fill, the stretch
    // would hold nearly as many samples again from before a glide over many short blocks, which would play far louder
    // than it settles on before its power stood kRise above the windows'. A generator's assumed input is a mean alone.
    double input = inputLately_.Get().GetMean();
    double output = outputLately_.Get().GetMean();
    if (output_.block.frames < kHeardPeakFrames)
    {
        output = output_.mean.GetMeanOfLast(kHeardPeakFrames);
        if (inputEndWaves_.frames > 0)
            input = input_.mean.GetMeanOfLast(kHeardPeakFrames);
    }
    return output * followed.input > kRise * input * followed.output;
}

double YGainCompensationMeter::Ends::Ratio() const noexcept
{
    return input.GetMean() >= kSilentPower ? output.GetMean() / input.GetMean() : 0.0;
}

YGainCompensationMeter::Ends YGainCompensationMeter::MeasureEnds() const noexcept
{
    // The end, a few milliseconds, is shorter than a wave of a low tone, and its power strays with the wave's phase
    // there. Where the effect keeps the input's phase, the input's end strays alike and the two agree; where it
    // shifts it, they stray apart, and a gain matched to them would play the rise far louder than it settles on.
    // Each side's envelope (Envelope()) strays with no phase, but a step in the output at the block's start, which
    // it reads as waves that turn faster, sways it a little. Of the two, the one in which the output turned the
    // louder: a rise followed too far plays quieter for a moment, one followed too little louder than either
    // setting.
    const PowerSum inputWaves = Envelope(inputEnd_, inputEndWaves_, inputTurnLately_);
    const PowerSum outputWaves = Envelope(output_.end, output_.endWaves, outputTurnLately_);
    if (outputWaves.GetMean() * inputEnd_.GetMean() <= output_.end.GetMean() * inputWaves.GetMean())
        return {inputEnd_, output_.end};
    return {inputWaves, outputWaves};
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

YGainCompensationMeter::Settled YGainCompensationMeter::FollowSettingsTo(std::span<const float* const> settled,
                                                                         int frames)
{
    const int lead = RoundHalfUpToInt(sampleRate_ * kSettledLeadSeconds);
    const int measured = std::min(frames - lead, output_.mean.GetLength());
    if (!scaling_ || measured < 1 || settled.size() > kMaxChannelsPerGroup)
        return Settled::Untold;
    std::array<const float*, kMaxChannelsPerGroup> from{};
    for (std::size_t channel = 0; channel < settled.size(); ++channel)
        from[channel] = settled[channel] + (frames - measured - lead);
    settled_.Restart();
    settled_.Measure(std::span(from).first(settled.size()), lead);
    for (std::size_t channel = 0; channel < settled.size(); ++channel)
        from[channel] += lead;
    settled_.Measure(std::span(from).first(settled.size()), measured);
    return TakeSettledPower(settled_.block.GetMean(), measured);
}

void YGainCompensationMeter::BeginSettled() noexcept
{
    settled_.Restart();
    settledSteps_ = {};
    settledLead_ = RoundHalfUpToInt(sampleRate_ * kSettledLeadSeconds);
}

void YGainCompensationMeter::SettleFurther(std::span<const float* const> part, int frames)
{
    // What the weighting gives before it has run for the lead is left out, as FollowSettingsTo() leaves it.
    const int lead = std::clamp(settledLead_, 0, frames);
    if (lead > 0)
        settled_.Measure(part, lead);
    settledLead_ -= lead;
    if (lead == frames)
        return;
    std::array<const float*, kMaxChannelsPerGroup> from{};
    const std::size_t channels = std::min(part.size(), from.size());
    for (std::size_t channel = 0; channel < channels; ++channel)
        from[channel] = part[channel] + lead;
    settled_.Measure(std::span(from).first(channels), frames - lead);
    settledSteps_.Add(settled_.block);
}

YGainCompensationMeter::Settled YGainCompensationMeter::TakeSettled() noexcept
{
    const int window = std::min(output_.mean.GetLength(), settled_.mean.GetLength());
    if (!scaling_ || settledSteps_.frames < 1)
        return Settled::Untold;
    // Beyond the windows' length, the last of it, as FollowSettingsTo() takes.
    if (settledSteps_.frames > window)
        return TakeSettledPower(settled_.mean.GetMeanOfLast(window), window);
    return TakeSettledPower(settledSteps_.GetMean(), settledSteps_.frames);
}

YGainCompensationMeter::Settled YGainCompensationMeter::TakeSettledPower(double louder, int measured) noexcept
{
    const double measuredBefore = output_.mean.GetMeanOfLast(measured);
    if (measuredBefore < kSilentPower)
        return Settled::Untold;
    settledUpToBlock_ = true;
    if (louder <= measuredBefore)
    {
        quieter_ =
            louder >= kSilentPower ? SettledPower{.power = louder, .scale = louder / measuredBefore} : SettledPower{};
        return Settled::NoLouder;
    }
    TakeSettledAs({.power = louder, .scale = louder / measuredBefore});
    return Settled::Taken;
}

void YGainCompensationMeter::TakeSettledAs(const SettledPower& settled) noexcept
{
    output_.Scale(settled.scale);
    outputLately_.Scale(settled.scale);
    outputTurnLately_.Scale(settled.scale);
    endsLately_.Scale(settled.scale);
    settledPower_ = settled.power;
    // The windows know what the output has become: nothing to follow.
    rise_ = {};
    settingsMove_ = settingsMoved_ = false;
}

void YGainCompensationMeter::FollowSettledBlock(int channel, std::span<const float> settled, double gain) noexcept
{
    if (channel < 0 || static_cast<size_t>(channel) >= settled_.measuredChannels)
        return;
    // The weighting runs on beyond the block's start.
    settledUpToBlock_ = false;
    double sum = 0.0;
    std::array<float, kChunkLength> weighted;
    for (size_t done = 0; done < settled.size(); done += weighted.size())
    {
        const std::span<const float> chunk = settled.subspan(done, std::min(weighted.size(), settled.size() - done));
        const std::span<float> through = std::span(weighted).first(chunk.size());
        // At the gain, as the weighting's memory holds what FollowSettingsTo() measured: a block through it at another
        // scale would ring as a step of the difference, an offset's above all.
        std::ranges::transform(chunk, through.begin(),
                               [gain](float sample) { return static_cast<float>(sample * gain); });
        settled_.weighting.Process(channel, through, through);
        for (const float sample : through)
            sum += static_cast<double>(sample) * sample;
    }
    settledBlock_ = {settledBlock_.sum + sum, static_cast<int>(settled.size())};
}

bool YGainCompensationMeter::TakeOutputScale(double factor) noexcept
{
    if (!scaling_ || !(factor > 0.0) || !std::isfinite(factor))
        return false;
    const double power = factor * factor;
    output_.Scale(power);
    output_.weighting.Scale(factor);
    outputLately_.Scale(power);
    outputTurnLately_.Scale(power);
    output_.ScaleLastWeighted(factor);
    peakLately_.Scale(factor);
    loudestMade_.Scale(factor);
    endsLately_.Scale(power);
    rise_.output.Scale(power);
    rise_.endsBefore *= power;
    // What was heard stays as loud: the gain falls as the output rises.
    gain_ /= factor;
    scaleTaken_ = true;
    return true;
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
