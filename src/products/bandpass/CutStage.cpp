#include "products/bandpass/CutStage.h"

#include "dsp/delay/ReplayCursor.h"
#include "dsp/filters/iir/Poles.h"
#include "plugin/core/parameters/ParameterText.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

using namespace YAudioFilters;

CutStage::CutStage(FilterType type, std::span<YParameterDescription, kParameterCount> parameters)
    : type_(type), parameters_(parameters)
{
    const bool highPass = type == FilterType::HighPass;
    const YString prefix = highPass ? "HP" : "LP";
    parameters_[kSwitch].SetGroup(
        {.name = highPass ? "High-pass filter" : "Low-pass filter",
         .identifier = prefix + "Enable",
         .help = highPass ? "<name>High-pass filter panel</name> contains high-pass filter parameters."
                          : "<name>Low-pass filter panel</name> contains low-pass filter parameters.",
         .enabled = &switchedOn_});
    parameters_[kFrequency].SetReal({.name = "Frequency",
                                     .identifier = prefix + "F",
                                     .help = "<name>Frequency</name> defines filter cut-off frequency.",
                                     .minimum = kLog20Hz,
                                     .maximum = kLog20kHz,
                                     .defaultValue = highPass ? kLog20Hz : kLog20kHz,
                                     .text = ParameterTextFrequencyLog});
    parameters_[kQ].SetReal(
        {.name = "Q",
         .identifier = prefix + "Q",
         .help = "<name>Q</name> defines resonance of the filter. Note that it is used only for 12dB/oct filter.",
         .minimum = 0.05,
         .maximum = 100.0,
         .defaultValue = kButterworthQ,
         .curve = YParameterCurve::FourthPower});
    parameters_[kSlope].SetList({.name = "Slope",
                                 .identifier = prefix + "Slope",
                                 .help = "<name>Slope</name> defines slope of the filter.",
                                 .names = highPass ? kEnumNames<HighPassSlope> : kEnumNames<LowPassSlope>,
                                 .defaultIndex = 1});
}

void CutStage::Prepare(int channelCount, double sampleRate)
{
    channelCount_ = channelCount;
    sampleRate_ = sampleRate;
    for (int channel = 0; channel < channelCount; ++channel)
    {
        states_[channel].Prepare(filters_);
        next_.states[channel].Prepare(next_.filters);
    }
    StopNextSlope();
    longGlide_ = {};
    runningSections_ = 0;
    const int kept = std::max(static_cast<int>(std::ceil(sampleRate * kLongestWarmUp)), 1);
    history_.Prepare(channelCount, kept);
}

void CutStage::Update()
{
    // A filter that is off is not heard: it takes its settings at once, so that switched on it goes on at them, with no
    // glide from those that it had when it was switched off.
    active_ = switchedOn_;
    const double frequency = parameters_[kFrequency].GetReal();
    const double q = parameters_[kQ].GetReal();
    if (!active_)
    {
        for (const int moving : {kFrequency, kQ})
            parameters_[moving].real.Settle();
        // What the filter held answered its old design: carried into a new one it would ring out as a burst, heard if
        // it were switched on before that died away. It starts anew from rest, unheard.
        if (frequency != designedFrequency_ || q != designedQ_)
            runningSections_ = 0;
    }
    Design(frequency, q);
}

void CutStage::StartNewSections(const float* const* inputs, int frames, Chain chain)
{
    // What a section kept from when it last ran belongs to another signal and another design: carried into the new
    // one it would ring out as a burst. A new slope gives every section another place in the table of Q values, fed
    // by other sections before it: a section of a steeper cascade holds what a much louder resonance left it, which
    // the cascade that ends sooner plays out unattenuated. So a new slope starts a whole cascade anew beside the one
    // heard, which plays on until the new one has settled on the signal and faded in. Where the frequency or the Q
    // moves with the slope and nothing else in the chain moves, the one heard keeps the design it had meanwhile, so
    // that the fade lies between the two settled settings: taken to the new design with what it held, it would ring
    // as a third sound, louder than both, and heard from rest at once, the new cascade rang below the signal while
    // the block joined it to the old settings. Where the gain, the mix or the other filter moves too, the old design
    // heard through their new settings would be a third sound as well, a resonance that the mix hid brought out by
    // the gain. So the whole old setting plays on elsewhere, where it can, while the new slope, started anew at once,
    // settles unheard (Chain::Unheard); where it cannot, the new cascade is heard from rest, joined to the old
    // settings over the host's block. A cascade that holds nothing of the signal yet takes the new slope at once.
    // The gain, the mix or the other filter moves while the cascade heard holds its old design: that design heard
    // through their new settings would bring out a resonance that neither setting lets be heard, so it takes the new
    // design now.
    const bool alone = chain == Chain::Holds;
    // A cascade that still hears the signal from before SwitchInput() plays what the chain before it gave, which is
    // the old setting only at the design that it had: at a new frequency or Q it would be a third sound, a new
    // resonance on the signal of a switch that has gone, louder than both. So it keeps that design while the new one
    // warms up where nothing else that it hears or feeds moves. Where something does, as the gain or the mix, which
    // would bring out its old resonance, it goes on at once with what it hears from now on, as any cascade does whose
    // chain moves around it.
    const bool moves = DesignMoves();
    if (next_.runs && next_.forInput && !alone && (moves || next_.holdsHeard))
        next_.forInput = false;
    if (next_.runs && next_.holdsHeard && !alone && !next_.joinsLeap)
    {
        next_.holdsHeard = false;
        DesignCascade(filters_, runningSlope_, designedFrequency_, designedQ_);
    }
    const bool heardHeld = next_.runs && next_.holdsHeard;
    const bool anewUnheard = chain == Chain::Unheard && StartsAnewUnheard();
    if (!anewUnheard && designedSlope_ == runningSlope_ && !heardHeld && !next_.forInput)
        next_.runs = false;
    else if (!anewUnheard && runningSections_ > 0 && frames > 0 && (next_.runs || !moves || alone))
    {
        // A newer slope waits for the one that warms up to be heard, unless it goes back to the slope heard: started
        // anew at each, a slope that a host moves at every block would keep the old one playing for as long.
        const bool holdHeard = heardHeld || (moves && alone);
        if (!next_.runs || (next_.slope != designedSlope_ && designedSlope_ == runningSlope_) ||
            (next_.forInput && holdHeard && !heardHeld))
            StartNextSlope(inputs, holdHeard);
    }
    else
    {
        StopNextSlope();
        runningSlope_ = designedSlope_;
        DesignCascade(filters_, runningSlope_, designedFrequency_, designedQ_);
        runningSections_ = 0;
        // A low-pass that starts anew goes on from the level of what it hears, which it passes: from rest it would
        // first rise to it and ring, a step where it changes nothing else. A high-pass from rest passes what it hears
        // at once.
        if (type_ == FilterType::LowPass && frames > 0)
        {
            for (int channel = 0; channel < channelCount_; ++channel)
                states_[channel].StartFromConstant(filters_, inputs[channel][0]);
            runningSections_ = filters_.count;
            return;
        }
    }
    for (int section = runningSections_; section < filters_.count; ++section)
    {
        for (int channel = 0; channel < channelCount_; ++channel)
            states_[channel].sections[section].Reset();
    }
    runningSections_ = filters_.count;
}

bool CutStage::DesignMoves() const noexcept
{
    if (longGlide_.runs || designedFrequency_ != heardFrequency_ || designedQ_ != heardQ_)
        return true;
    return std::ranges::any_of(std::array{kFrequency, kQ}, [this](int moving) {
        const YParameterDescription::Real& real = parameters_[moving].real;
        return real.rampOrigin != real.value || real.glide.block != nullptr;
    });
}

double CutStage::GetDecayTime() const noexcept
{
    const double heardFrequency = next_.holdsHeard ? next_.heldFrequency : designedFrequency_;
    const double heardQ = next_.holdsHeard ? next_.heldQ : designedQ_;
    return std::max(GetDecayTime(next_.slope, designedFrequency_, designedQ_),
                    GetDecayTime(runningSlope_, heardFrequency, heardQ));
}

double CutStage::GetDecayTime(int order, double logFrequency, double q) const noexcept
{
    // The slowest pole of the cascade as designed: the section that takes the resonance, or, where a low Q damps it,
    // a Butterworth section beside it. The bilinear transform takes each prototype's poles to the prewarped frequency,
    // and near the Nyquist frequency they decay far more slowly than the prototype's own 2 Q over its angular
    // frequency: a warm-up counted from the prototype would let a sharp new cascade ring on through the fade.
    YIIRFilterSet<kSections> cascade;
    DesignCascade(cascade, order, logFrequency, q);
    double slowest = 0.0; // samples
    for (const YAudioFilters::Filter<double>& section : cascade.InUse())
        slowest = std::max(slowest, section.GetDecayFrames());
    return slowest / sampleRate_;
}

int CutStage::GetWarmUpFrames() const noexcept
{
    return GetWarmUpFrames(GetDecayTime(designedSlope_, designedFrequency_, designedQ_));
}

int CutStage::GetWarmUpFrames(double decayTime) const noexcept
{
    const double warmUp = std::clamp(decayTime * kWarmUpDecays, kShortestWarmUp, kLongestWarmUp);
    return static_cast<int>(std::ceil(sampleRate_ * warmUp));
}

double CutStage::GetLoudestResonance() const noexcept
{
    // A Butterworth cascade lifts no frequency. Its sharpest section, of quality Q0, takes the resonance at
    // Qs = Q0 q / kButterworthQ (GetSharpestQ()); against the Butterworth section that it replaces, at the same
    // corner, it lifts a frequency at x times the corner by the root of
    // ((1 - x^2)^2 + x^2 / Q0^2) / ((1 - x^2)^2 + x^2 / Qs^2), which is largest at the corner itself: Qs / Q0. The
    // bilinear transform keeps each magnitude, on a warped axis.
    return std::max(1.0, parameters_[kQ].real.maximum / kButterworthQ);
}

double CutStage::GetSharpestQ(int order, double q) noexcept
{
    return order == 1 ? q : q / kButterworthQ * GetButterworthQ(order, 0);
}

void CutStage::StartNextSlope(const float* const* inputs, bool holdHeard)
{
    if (holdHeard && !(next_.runs && next_.holdsHeard))
    {
        // The design that the last block ended at, which Update() has since replaced.
        next_.heldFrequency = heardFrequency_;
        next_.heldQ = heardQ_;
        DesignCascade(filters_, runningSlope_, heardFrequency_, heardQ_);
    }
    next_.holdsHeard = holdHeard;
    next_.runs = true;
    next_.joinsLeap = false;
    next_.replaying = false;
    replay_.Stop();
    next_.apart = false;
    next_.hearsLeap = false;
    next_.slope = designedSlope_;
    DesignCascade(next_.filters, next_.slope, designedFrequency_, designedQ_);
    for (int channel = 0; channel < channelCount_; ++channel)
    {
        if (type_ == FilterType::LowPass)
            next_.states[channel].StartFromConstant(next_.filters, inputs[channel][0]);
        else
            next_.states[channel].Reset();
    }
    next_.warmUp = GetWarmUpFrames(GetDecayTime());
    next_.fade.Start(std::max(1, static_cast<int>(std::lround(sampleRate_ * kSlopeFade))));
}

bool CutStage::Changes() const noexcept
{
    return active_ != heardActive_ || (active_ && Moves());
}

bool CutStage::Moves() const noexcept
{
    return DesignMoves() || designedSlope_ != (next_.runs ? next_.slope : runningSlope_);
}

void CutStage::SwitchInput(const float* const* inputs)
{
    if (!active_ || runningSections_ == 0)
        return;
    if (next_.forInput)
    {
        // Given back the signal that the cascade heard hears: what warmed up on the other is not needed.
        next_.forInput = false;
        if (designedSlope_ == runningSlope_ && !next_.holdsHeard)
            next_.runs = false;
        else
            StartNextSlope(inputs, next_.holdsHeard);
        return;
    }
    next_.forInput = true;
    StartNextSlope(inputs, next_.runs && next_.holdsHeard);
}

void CutStage::Process(const float* const* heardInputs, const float* const* inputs, float* const* outputs, int frames,
                       int hostFrames, Chain chain)
{
    StartNewSections(inputs, frames, chain);
    using Ends = YParameterDescription::Real::RampEnds;
    const Ends frequency = parameters_[kFrequency].real.TakeRampEnds(frames);
    const Ends q = parameters_[kQ].real.TakeRampEnds(frames);
    if (!next_.forInput && !next_.hearsLeap)
        heardInputs = inputs;
    startedApart_ = false;
    ContinueReplay(frames, hostFrames);
    // Where the whole old setting plays on elsewhere, what glides here is not heard until it has settled.
    const bool leaps =
        (frequency.moving || q.moving) && chain == Chain::Holds && TakeUpLeap(frequency.end.to, q.end.to, hostFrames);
    history_.Record(inputs, frames);
    if (leaps)
        longGlide_.runs = false;
    else if (frequency.moving || q.moving || longGlide_.runs)
        StartLongGlide(frequency.moving || q.moving, frequency.end.to, q.end.to, hostFrames, chain);
    decayAfter_ = 0.0;
    if (longGlide_.runs)
    {
        FilterLongGlide(heardInputs, inputs, outputs, frames);
        return EndBlock();
    }
    if (leaps || (!frequency.moving && !q.moving))
    {
        Filter(heardInputs, inputs, outputs, 0, frames);
        return EndBlock();
    }

    // Each sample's design lies a step beyond the last one's, up to where the piece ends at its last sample. The
    // output moves with the damping, 1 / (2 Q), times what the resonance holds. Held long enough, that grows as the Q,
    // so that even ratios of the Q would move it evenly; within a block much shorter than the resonance's decay it
    // stays about as it was, so that even steps of the damping would. The Q glides by even steps of the root of the
    // damping, between the two: by even ratios the resonance falling within a block rang out its last samples through
    // the gain and the mix that rose meanwhile, and by even steps of the damping it stepped at the first. A Q that
    // glided by even steps of its value moved most of the damping within a few samples at the low end, which then
    // stepped, and falling stayed high while the gain and the mix rose, settings that burst. The way is the host's
    // block's, however many pieces it comes in: each piece covers its share of it.
    // 1 / sqrt(Q), the root of the damping up to a constant factor.
    const auto dampingRoot = [](double value) { return 1.0 / std::sqrt(value); };
    const auto rootAt = [&](const YRampPoint& point) {
        return point.Between(dampingRoot(point.from), dampingRoot(point.to));
    };
    const double startFrequency = frequency.start.Value();
    const double endFrequency = frequency.end.Value();
    const double startRoot = rootAt(q.start);
    const double endRoot = rootAt(q.end);
    // Exactly where the way ends, not a round trip through the root.
    const double endQ = q.end.share >= 1.0 ? q.end.to : 1.0 / (endRoot * endRoot);
    for (int i = 0; i < frames; ++i)
    {
        if (i + 1 == frames)
        {
            Design(endFrequency, endQ);
        }
        else
        {
            const double share = static_cast<double>(i + 1) / frames;
            const double sampleRoot = startRoot + (endRoot - startRoot) * share;
            Design(startFrequency + (endFrequency - startFrequency) * share, 1.0 / (sampleRoot * sampleRoot));
        }
        Filter(heardInputs, inputs, outputs, i, 1);
    }
    EndBlock();
}

void CutStage::StartLongGlide(bool moved, double toFrequency, double toQ, int hostFrames, Chain chain) noexcept
{
    if (!longGlide_.runs)
    {
        // A new slope that warms up beside the cascade heard glides as it is: that fades from one settled setting into
        // the other, as the whole old setting does where it plays on elsewhere while what moves here settles unheard.
        // Where anything else in the chain moves, the settings on a long way would be heard through its new ones. One
        // that was not heard in the last block has nothing to glide from.
        if (chain != Chain::Holds || next_.runs || designedSlope_ != runningSlope_ || !heardActive_)
            return;
    }
    else if (!moved)
    {
        if (chain == Chain::Holds)
            return;
        toFrequency = longGlide_.frequency.to;
        toQ = longGlide_.toQ;
    }
    // Where the rest of the chain moves, a glide under way ends over what is left of the host's block, from where it
    // stands, as a move from there would glide.
    const double ringing = chain == Chain::Holds ? std::min(decayAfter_ * kGlideDecays, kLongestWarmUp) : 0.0;
    const int length = static_cast<int>(std::ceil(ringing * sampleRate_));
    if (length <= hostFrames && !longGlide_.runs)
        return;
    const int newLength = std::max({length, hostFrames, 1});
    const LongGlide old = longGlide_;
    const auto towards = [&](const GlideWay& way, double at, double goal) {
        return old.runs ? way.Towards(at, goal, old.done, old.length, newLength) : GlideWay{at, goal, 0.0};
    };
    longGlide_ = {.runs = true,
                  .frequency = towards(old.frequency, heardFrequency_, toFrequency),
                  .root = towards(old.root, 1.0 / std::sqrt(heardQ_), 1.0 / std::sqrt(toQ)),
                  .toQ = toQ,
                  .length = newLength,
                  .done = 0};
    for (const int moving : {kFrequency, kQ})
        parameters_[moving].real.Settle();
}

void CutStage::FilterLongGlide(const float* const* heardInputs, const float* const* inputs, float* const* outputs,
                               int frames)
{
    const LongGlide& glide = longGlide_;
    for (int i = 0; i < frames; ++i)
    {
        const int done = glide.done + i + 1;
        if (done >= glide.length)
        {
            Design(glide.frequency.to, glide.toQ);
        }
        else
        {
            const double root = glide.root.At(done, glide.length);
            Design(glide.frequency.At(done, glide.length), 1.0 / (root * root));
        }
        Filter(heardInputs, inputs, outputs, i, 1);
    }
    longGlide_.done += frames;
    longGlide_.runs = longGlide_.done < longGlide_.length;
}

double CutStage::GlideWay::At(int done, int length) const noexcept
{
    // Eased at the end, and at the start too where it starts at rest, so that the glide's own changes of the response
    // put no sidebands far from the signal.
    const double u = static_cast<double>(done) / length;
    const double along = u * u * (3.0 - 2.0 * u);
    const double coasting = u * (1.0 - u) * (1.0 - u);
    return from + (to - from) * along + speed * length * coasting;
}

double CutStage::GlideWay::SpeedAt(int done, int length) const noexcept
{
    const double u = static_cast<double>(done) / length;
    return ((to - from) * 6.0 * u * (1.0 - u) + speed * length * (1.0 - u) * (1.0 - 3.0 * u)) / length;
}

CutStage::GlideWay CutStage::GlideWay::Towards(double at, double goal, int done, int length,
                                               int newLength) const noexcept
{
    // Kept on its way at that speed the curve overshoots the goal beyond three times the distance over the length;
    // turned back, it would first go on away from it: it then starts at rest.
    const double distance = goal - at;
    const double most = 3.0 * std::abs(distance) / newLength;
    double speed = SpeedAt(done, length);
    speed = speed * distance > 0.0 ? std::copysign(std::min(std::abs(speed), most), speed) : 0.0;
    return {at, goal, speed};
}

double CutStage::GetHeardDecayTime() const noexcept
{
    const double heard = GetDecayTime(runningSlope_, heardFrequency_, heardQ_);
    return next_.runs ? std::max(heard, GetDecayTime(next_.slope, heardFrequency_, heardQ_)) : heard;
}

bool CutStage::TakeUpLeap(double toFrequency, double toQ, int hostFrames)
{
    // A cascade that warms up or fades in beside the one heard glides as it is: the leap would need a third. One that
    // was not heard in the last block has nothing to fade from.
    if (next_.runs || !heardActive_ || designedSlope_ != runningSlope_)
        return false;
    YIIRFilterSet<kSections> heard;
    DesignCascade(heard, runningSlope_, heardFrequency_, heardQ_);
    DesignCascade(next_.filters, runningSlope_, toFrequency, toQ);
    double leap = 0.0;
    for (int section = 0; section < heard.count; ++section)
    {
        leap =
            std::max(leap, YAudioFilters::GetPoleLeap(heard.sections[section].GetCoefficients(),
                                                      next_.filters.sections[section].GetCoefficients(), hostFrames));
    }
    if (leap <= kFarLeap)
        return false;
    // The cascade heard goes on at the design that it had, with the memory that it holds.
    filters_ = heard;
    StartLeapFade(heardFrequency_, heardQ_, leapHeardBy_ != nullptr, false, hostFrames);
    const bool fromLevel = type_ == FilterType::LowPass;
    if (next_.apart)
    {
        replay_.Begin(history_, next_.filters.InUse(), kWarmUpDecays, fromLevel, leapHeardBy_->filters_.InUse(),
                      leapHeardBy_->type_ == FilterType::LowPass);
    }
    else
    {
        replay_.Begin(history_, next_.filters.InUse(), kWarmUpDecays, fromLevel);
    }
    // A replay longer than the block can take goes on in the blocks after it (ContinueReplay()).
    next_.replaying = true;
    ContinueReplay(hostFrames, hostFrames);
    // The way's end is reached at once, for the fade: later pieces of the host's block have nothing left to glide.
    for (const int moving : {kFrequency, kQ})
        parameters_[moving].real.Settle();
    Design(toFrequency, toQ);
    return true;
}

bool CutStage::CanHearLeapBefore() const noexcept
{
    return active_ && heardActive_ && !next_.runs && designedSlope_ == runningSlope_ && !DesignMoves();
}

void CutStage::HearLeapBefore(int hostFrames) noexcept
{
    StartLeapFade(designedFrequency_, designedQ_, false, true, hostFrames);
    next_.filters = filters_;
}

void CutStage::StartLeapFade(double heldFrequency, double heldQ, bool apart, bool hearsLeap, int hostFrames) noexcept
{
    next_.runs = true;
    next_.holdsHeard = true;
    next_.heldFrequency = heldFrequency;
    next_.heldQ = heldQ;
    next_.forInput = false;
    next_.joinsLeap = true;
    next_.replaying = false;
    next_.apart = apart;
    next_.hearsLeap = hearsLeap;
    next_.slope = runningSlope_;
    next_.warmUp = 0;
    next_.fade.Start(std::max(hostFrames, 1));
}

std::span<std::span<YIIRFilterState>> CutStage::NextStates() noexcept
{
    for (int channel = 0; channel < channelCount_; ++channel)
        nextStates_[channel] = next_.states[channel].sections;
    return std::span(nextStates_).first(channelCount_);
}

void CutStage::EndBlock() noexcept
{
    apartOutputs_ = nullptr;
    leapHeardBy_ = nullptr;
    heardActive_ = active_;
    heardFrequency_ = designedFrequency_;
    heardQ_ = designedQ_;
}

void CutStage::Hear(const float* const* inputs, int frames)
{
    // Unheard, the filter is at its settings at once (Update()).
    longGlide_.runs = false;
    decayAfter_ = 0.0;
    ContinueReplay(frames, frames);
    history_.Record(inputs, frames);
    // Unheard, the cascade may go on with what it hears now at once.
    if (next_.forInput)
    {
        next_.forInput = false;
        next_.runs = next_.runs && (designedSlope_ != runningSlope_ || next_.holdsHeard);
    }
    StartNewSections(inputs, frames, Chain::Moves);
    const bool nextHears = next_.runs && !next_.replaying;
    if (nextHears)
        HearCascade(next_.filters, next_.states, inputs, frames);
    HearCascade(filters_, states_, inputs, frames);
    if (nextHears)
        AdvanceNextSlope(frames);
    EndBlock();
}

void CutStage::HearCascade(const YIIRFilterSet<kSections>& filters, States& states, const float* const* inputs,
                           int frames)
{
    // Two channels at a time, side by side, with the bits of one at a time.
    const std::array<std::span<float>, 2> outputs{unheard_[0].Get(frames), unheard_[1].Get(frames)};
    const auto input = [&](int channel) { return std::span<const float>(inputs[channel], frames); };
    int channel = 0;
    for (; channel + 1 < channelCount_; channel += 2)
    {
        ProcessCascadePair(filters, {&states[channel], &states[channel + 1]}, {input(channel), input(channel + 1)},
                           outputs);
    }
    if (channel < channelCount_)
        ProcessCascade(filters, states[channel], input(channel), outputs[0]);
}

void CutStage::Design(double logFrequency, double q)
{
    designedSlope_ = parameters_[kSlope].GetItem();
    designedFrequency_ = logFrequency;
    designedQ_ = q;
    // Until a new slope has faded in, the cascade heard keeps the old one, and the design it had where that holds it.
    if (next_.runs)
        DesignCascade(next_.filters, next_.slope, logFrequency, q);
    if (!next_.runs || !next_.holdsHeard)
        DesignCascade(filters_, runningSlope_, logFrequency, q);
}

void CutStage::DesignCascade(YIIRFilterSet<kSections>& filters, int order, double logFrequency, double q) const
{
    const double frequency = std::pow(10.0, logFrequency);
    DesignButterworthCascade(filters, type_, frequency, sampleRate_, order);
    if (order > 0)
        filters.sections[0].Design(type_, 0.0, frequency, sampleRate_, GetSharpestQ(order, q));
}

void CutStage::Filter(const float* const* heardInputs, const float* const* inputs, float* const* outputs, int start,
                      int frames)
{
    if (next_.runs)
        return FilterNextSlope(heardInputs, inputs, outputs, start, frames);
    for (int channel = 0; channel < channelCount_; ++channel)
    {
        ProcessCascade(filters_, states_[channel], std::span(inputs[channel] + start, frames),
                       std::span(outputs[channel] + start, frames));
    }
}

void CutStage::FilterNextSlope(const float* const* heardInputs, const float* const* inputs, float* const* outputs,
                               int start, int frames)
{
    if (next_.replaying)
    {
        for (int channel = 0; channel < channelCount_; ++channel)
        {
            ProcessCascade(filters_, states_[channel], std::span(heardInputs[channel] + start, frames),
                           std::span(outputs[channel] + start, frames));
        }
        return;
    }
    const bool apart = next_.apart && apartOutputs_ != nullptr;
    for (int channel = 0; channel < channelCount_; ++channel)
    {
        // The new cascade first: the output may be the input.
        const std::span output(outputs[channel] + start, frames);
        const std::span<float> next =
            apart ? std::span(apartOutputs_[channel] + start, frames) : nextOutput_.Get(frames);
        ProcessCascade(next_.filters, next_.states[channel], std::span(inputs[channel] + start, frames), next);
        ProcessCascade(filters_, states_[channel], std::span(heardInputs[channel] + start, frames), output);
        // Played apart, the two are faded after the stage that hears them.
        if (apart)
            continue;
        for (int i = std::min(next_.warmUp, frames); i < frames; ++i)
        {
            const int frame = i - next_.warmUp;
            if (frame >= next_.fade.Left())
            {
                output[i] = next[i];
                continue;
            }
            const int reached = next_.fade.done + frame + 1;
            const double share = next_.joinsLeap
                                     ? next_.fade.ShareAt(frame)
                                     : 0.5 - 0.5 * std::cos(std::numbers::pi * reached / (next_.fade.length + 1));
            output[i] += static_cast<float>(share * (next[i] - output[i]));
        }
    }
    AdvanceNextSlope(frames);
}

void CutStage::AdvanceNextSlope(int frames)
{
    const int warming = std::min(next_.warmUp, frames);
    next_.warmUp -= warming;
    next_.fade.MoveOn(frames - warming);
    if (next_.fade.IsUnderWay())
        return;
    // The new cascade has faded in: it is the one heard.
    StopNextSlope();
    runningSlope_ = next_.slope;
    filters_ = next_.filters;
    runningSections_ = filters_.count;
    for (int channel = 0; channel < channelCount_; ++channel)
        states_[channel].CopyFrom(next_.states[channel]);
}

void CutStage::StopNextSlope() noexcept
{
    next_.runs = false;
    next_.holdsHeard = false;
    next_.forInput = false;
    next_.joinsLeap = false;
    next_.replaying = false;
    next_.apart = false;
    next_.hearsLeap = false;
    replay_.Stop();
}

void CutStage::ContinueReplay(int frames, int hostFrames) noexcept
{
    if (!next_.replaying)
        return;
    // The stage after takes up the leap apart only where it still holds its design.
    std::span<std::span<YIIRFilterState>> after;
    InputHistory* afterHeard = nullptr;
    if (next_.apart && leapHeardBy_ != nullptr && replay_.ReplaysAfter())
    {
        after = leapHeardBy_->NextStates();
        afterHeard = &leapHeardBy_->history_;
    }
    else
    {
        replay_.DropAfter();
        next_.apart = false;
    }
    // At least twice what the block adds to the replay through every section of both stages and every channel, so
    // that it gains on the history, which it has to read before the frames drop out.
    const long long least = 4LL * frames * kSections * channelCount_;
    const long long work = ReplayCursor::GetBlockShare(frames, sampleRate_, least);
    if (!replay_.Continue(history_, NextStates(), work, after, afterHeard))
        return;
    next_.replaying = false;
    next_.fade.Start(std::max(hostFrames, 1));
    startedApart_ = next_.apart;
}

void CutStage::CopyRunningState(const CutStage& other)
{
    switchedOn_ = other.switchedOn_;
    active_ = other.active_;
    heardActive_ = other.heardActive_;
    runningSections_ = other.runningSections_;
    runningSlope_ = other.runningSlope_;
    designedSlope_ = other.designedSlope_;
    designedFrequency_ = other.designedFrequency_;
    designedQ_ = other.designedQ_;
    heardFrequency_ = other.heardFrequency_;
    heardQ_ = other.heardQ_;
    channelCount_ = other.channelCount_;
    sampleRate_ = other.sampleRate_;
    filters_ = other.filters_;
    for (std::size_t channel = 0; channel < states_.size(); ++channel)
        states_[channel].CopyFrom(other.states_[channel]);
    next_.filters = other.next_.filters;
    for (std::size_t channel = 0; channel < states_.size(); ++channel)
        next_.states[channel].CopyFrom(other.next_.states[channel]);
    next_.slope = other.next_.slope;
    next_.warmUp = other.next_.warmUp;
    next_.fade = other.next_.fade;
    next_.runs = other.next_.runs;
    next_.holdsHeard = other.next_.holdsHeard;
    next_.forInput = other.next_.forInput;
    next_.joinsLeap = other.next_.joinsLeap;
    next_.apart = other.next_.apart;
    next_.hearsLeap = other.next_.hearsLeap;
    next_.replaying = other.next_.replaying;
    replay_.CopyStepsFrom(other.replay_);
    history_.CopyFrom(other.history_);
    next_.heldFrequency = other.next_.heldFrequency;
    next_.heldQ = other.next_.heldQ;
    longGlide_ = other.longGlide_;
    decayAfter_ = other.decayAfter_;
}
