// The automatic gain's following of a rise: how the meter finds that the output has turned far louder against its
// input than the windows have it, and follows it from there until the windows hold it.

#include "dsp/levels/loudness/YGainCompensationMeter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace
{
/// How much louder against its input than what the gain follows, as a ratio of powers, a block's output must be for
/// the gain to follow it from there: 3 dB, well below what a change that the ear takes for a burst adds.
constexpr double kRise = 2.0;
/// How much louder than any sample heard lately, as a ratio, a block's loudest must be at the gain it would get for
/// the gain to follow its rise: 6 dB. A short block of a narrow band that a steady effect lets through strays from
/// its input's loudness by more than kRise, but its waves seldom grow that far above their recent peaks.
constexpr double kRisePeak = 2.0;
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
