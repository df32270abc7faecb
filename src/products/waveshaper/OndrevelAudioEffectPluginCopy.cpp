#include "products/waveshaper/OndrevelAudioEffectPlugin.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// Settings taken at once, and the twin's copy of a running instance.

void OndrevelAudioEffectPlugin::CommitParameterValues()
{
    YAudioEffectPlugin::CommitParameterValues();
    // Beside a twin's fade, a lag may play on the curve that the last block ended at.
    curveTakenAtOnce_ = std::exchange(joinsCurve_, false);
    // Settings taken at once, as a loaded state's, are heard from the next block on. Not so beside a twin's fade, whose
    // other instance plays the old settings, nor in an instance that copied another's running state: that one plays on
    // as the other would.
    if (!goesOnFromCopy_ && !shapingTakenAtOnce_.Peek())
        lag_.lagging = lag_.fading = false;
    // A control switched on at once measures afresh from 1, and plays the new settings unattenuated until its windows
    // have heard them.
    if (parameters_[kAutomaticGain].IsOn() && !compensated_)
        unheard_ = std::max(unheard_, static_cast<int>(std::ceil(automaticGain_.GetWindow() * GetSampleRate())));
    // A blocker switched on while the effect plays lets the new settings' offset through until it has settled: an
    // asymmetric curve's, louder than either setting.
    if (parameters_[kDcBlocker].IsOn() && !blocksDc_ && played_)
        unheard_ = std::max(unheard_, GetDcBlockerStartFrames());
}

int OndrevelAudioEffectPlugin::StartAnewUnheard()
{
    return unheard_;
}

double OndrevelAudioEffectPlugin::GetLongestUnheardStart() const noexcept
{
    const double rate = GetSampleRate();
    const double blocker = rate > 0.0 ? GetDcBlockerStartFrames() / rate : 0.0;
    return std::max(automaticGain_.GetWindow(), blocker);
}

void OndrevelAudioEffectPlugin::CopyRunningState(const YAudioEffectPlugin& from)
{
    const auto& other = static_cast<const OndrevelAudioEffectPlugin&>(from);
    PlayHeardCurveOf(other);
    automaticGain_.CopyFrom(other.automaticGain_);
    dcBlocker_ = other.dcBlocker_;
    for (std::size_t channel = 0; channel < dcBlockerStates_.size(); ++channel)
    {
        dcBlockerStates_[channel].CopyFrom(other.dcBlockerStates_[channel]);
        dryStates_[channel].CopyFrom(other.dryStates_[channel]);
        wetStates_[channel].CopyFrom(other.wetStates_[channel]);
    }
    heldFrames_ = other.heldFrames_;
    history_.ShareFrom(other.history_);
    playedShape_ = other.playedShape_;
    followOwed_ = other.followOwed_;
    compensated_ = other.compensated_;
    unheard_ = other.unheard_;
    followedFrames_ = other.followedFrames_;
    blocksDc_ = other.blocksDc_;
    dcBlockerStart_ = other.dcBlockerStart_;
    dcBlockerHeard_ = other.dcBlockerHeard_;
    played_ = other.played_;
    lastShaped_ = other.lastShaped_;
    playedHeld_ = other.playedHeld_;
    lag_ = other.lag_;
    lagFromCurve_ = other.lagFromCurve_;
    lagFromShape_ = other.lagFromShape_;
    lagToCurve_ = other.lagToCurve_;
    lagToShape_ = other.lagToShape_;
    for (std::size_t channel = 0; channel < settledStates_.size(); ++channel)
        settledStates_[channel].CopyFrom(other.settledStates_[channel]);
    goesOnFromCopy_ = true;
}

void OndrevelAudioEffectPlugin::ReserveToCopy(const YAudioEffectPlugin& from)
{
    const auto& other = static_cast<const OndrevelAudioEffectPlugin&>(from);
    ReserveCurves(std::max({other.shape_.points.GetCount(), other.builtShape_.points.GetCount(),
                            other.heardShape_.points.GetCount(), other.lagFromShape_.points.GetCount(),
                            other.lagToShape_.points.GetCount()}));
}

void OndrevelAudioEffectPlugin::PlayHeardCurveOf(const OndrevelAudioEffectPlugin& other)
{
    // The host's parameters show the first points alone, and by their place in the list, which an inserted point
    // moves. What the other's last block ended on is its built curve, or the one that it is to join that to.
    const bool joins = other.joinsCurve_;
    shape_ = joins ? other.heardShape_ : other.builtShape_;
    builtShape_ = shape_;
    curve_ = joins ? other.heardCurve_ : other.curve_;
    curveBuilt_ = true;
    // It plays on from that curve alone, not joined from whichever this instance played when it last played.
    curveHeard_ = true;
    joinsCurve_ = false;
}
