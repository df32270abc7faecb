#include "products/compressor/HaldeenAudioEffectPlugin.h"

#include "core/threads/YLockGuard.h"
#include "dsp/levels/Decibels.h"
#include "dsp/levels/TimeConstant.h"
#include "dsp/primitives/FloatArrays.h"
#include "plugin/core/parameters/DetectorTimes.h"

#include <algorithm>
#include <cmath>
#include <utility>

void HaldeenAudioEffectPlugin::Prepare(int channelCount, double sampleRate)
{
    detectors_ = {};
    speedsMoved_ = fadesLevel_ = replayedAhead_ = heardAsEffect_ = false;
    playsBeside_ = nullptr;
    heard_.Prepare(channelCount, sampleRate);
    fastPeak_ = slowPeak_ = 0.0;
    sideChain_.Prepare(channelCount);
    customCurve_.Build(customShape_);
}

void HaldeenAudioEffectPlugin::OnParametersChanged()
{
    const YLockGuard guard(GetLock());
    if (!IsPrepared())
        return;

    const auto retention = [this](Parameter time) {
        return OnePoleRetention(parameters_[time].GetReal(), GetSampleRate());
    };
    const LevelDetector::Speeds speeds{
        .mean = retention(kRmsLength), .attack = retention(kAttack), .release = retention(kRelease)};
    // New speeds are taken up by the next block (TakeLevelFade()), until which the detectors run on at the RMS length
    // that they ran at, and at an attack and a release that glide from those that they ran at.
    const LevelDetector::Speeds ranAt = speedsMoved_ ? formerSpeeds_ : speeds_;
    speedsMoved_ = speeds.mean != ranAt.mean || speeds.attack != ranAt.attack || speeds.release != ranAt.release;
    formerSpeeds_ = ranAt;
    speeds_ = speeds;
    // The detector hears the input through the gain. A new gain moves what it has heard along with it, as if the gain
    // had always been set: otherwise a raised gain would play through the curve and makeup of a quiet signal, by up to
    // the whole change of gain, until the attack caught up.
    const double inputGain = DecibelsToGain(parameters_[kGain].GetReal());
    if (inputGain != inputGain_)
    {
        for (LevelDetector& detector : detectors_)
            detector.Rescale(inputGain / inputGain_);
    }
    inputGain_ = inputGain;
    // Linked channels share the first detector, and the others hear nothing meanwhile. Apart again, each starts from
    // what the shared one heard, the nearest to its own level, rather than from what it heard before, which may be
    // silence and so the curve and makeup of a quiet signal. Linked again, the shared one starts from what all of
    // them heard, as if it had heard them together, not from what the first channel alone heard: that may be silence
    // too, and the louder channels would play through the makeup of a quiet signal until the attack caught up.
    const bool linked = parameters_[kLinkChannels].IsOn();
    if (linked_ && !linked)
    {
        std::fill(detectors_.begin() + 1, detectors_.end(), detectors_[0]);
        heard_.CopyFirst(GetChannelCount());
    }
    else if (!linked_ && linked && GetChannelCount() > 1)
    {
        detectors_[0] = LevelDetector::Joined(std::span(detectors_).first(GetChannelCount()));
        heard_.JoinIntoFirst(GetChannelCount());
    }
    linked_ = linked;
    totalGain_ = inputGain_ * DecibelsToGain(parameters_[kOutputGain].GetReal());
    sideChain_.Update(GetSampleRate());

    const double ratio = parameters_[kRatio].GetReal();
    const auto knee = parameters_[kKneeMode].GetItem<CompressorCurve::Knee>();
    curve_ = MakeCurve(parameters_[kThreshold].GetReal(), ratio, parameters_[kKneeSize].GetReal());
    if (parameters_[kCustomShape].IsOn())
        customCurve_.Build(customShape_);

    // The detectors go on listening while only the gains apply, so that a ratio moved away from 1 compresses at once:
    // from silence, a slow attack would play the curve and makeup of a quiet signal for as long as it took.
    onlyGain_ = ratio == 1.0 && !parameters_[kCustomShape].IsOn();
    SetParameterEnabled(parameters_[kKneeSize], knee != CompressorCurve::Knee::Hard);
}

CompressorCurve HaldeenAudioEffectPlugin::MakeCurve(double threshold, double ratio, double kneeSize) const noexcept
{
    CompressorCurve curve;
    curve.Setup({.threshold = threshold * threshold,
                 .ratio = ratio,
                 .knee = parameters_[kKneeMode].GetItem<CompressorCurve::Knee>(),
                 .kneeSize = kneeSize,
                 .maximize = parameters_[kMaximize].IsOn()});
    return curve;
}

void HaldeenAudioEffectPlugin::TakeCurveGlide(int frames)
{
    // The curve glides over the host's block as the gains do: each sample's gain lies between what the curves at the
    // two ends of the piece give its level, where a curve taken at once would step the gain of a compressed signal.
    const YBlockRamp threshold = parameters_[kThreshold].real.TakeRamp(frames);
    const YBlockRamp ratio = parameters_[kRatio].real.TakeRamp(frames);
    const YBlockRamp kneeSize = parameters_[kKneeSize].real.TakeRamp(frames);
    glide_.curveMoves =
        !parameters_[kCustomShape].IsOn() && (threshold.moving || ratio.moving || kneeSize.moving) && frames > 0;
    if (!glide_.curveMoves)
        return;
    glide_.from = MakeCurve(threshold.start, ratio.start, kneeSize.start);
    glide_.to = MakeCurve(threshold.At(frames), ratio.At(frames), kneeSize.At(frames));
}

void HaldeenAudioEffectPlugin::Process(const YBlockTime&, const float* const* inputs, float* const* outputs, int frames)
{
    // Both gains glide over the host's block. The detectors already hear the input through the new gain, as if it had
    // always been set; until the glide has got there, the curve reads their levels through the gain on the way.
    const YBlockRamp input = GetGainRamp(parameters_[kGain], frames);
    const YBlockRamp output = GetGainRamp(parameters_[kOutputGain], frames);
    const double endTotal = input.At(frames) * output.At(frames);
    const double startTotal = input.start * output.start;
    glide_.total = {
        .start = startTotal, .step = (endTotal - startTotal) / frames, .moving = input.moving || output.moving};
    glide_.input = input;
    glide_.attack = RetentionRampOf(parameters_[kAttack].real.TakeRamp(frames), frames, GetSampleRate());
    glide_.release = RetentionRampOf(parameters_[kRelease].real.TakeRamp(frames), frames, GetSampleRate());
    glide_.frames = std::max(frames, 1);
    TakeCurveGlide(frames);
    // A ratio that glides to or from 1 is heard through the curves until it has got there.
    gainsAlone_ = onlyGain_ && !glide_.curveMoves;
    TakeLevelFade(frames);
    const int channelCount = GetChannelCount();
    const int groupSize = parameters_[kLinkChannels].IsOn() ? channelCount : 1;
    for (int first = 0; first < channelCount; first += groupSize)
    {
        for (int start = 0; start < frames; start += kChunkSize)
        {
            Compress(detectors_[first], std::span(inputs + first, groupSize), std::span(outputs + first, groupSize),
                     first, start, std::min(kChunkSize, frames - start));
        }
    }
    if (fadesLevel_)
    {
        std::copy_n(settled_.begin(), GetDetectorCount(), detectors_.begin());
        fadesLevel_ = false;
    }
    // The detectors have heard the inputs before an output in their place is written.
    if (gainsAlone_)
        ApplyRamp(glide_.total, inputs, outputs, frames);
    MeterOutputs(outputs, frames);
}

int HaldeenAudioEffectPlugin::GetDetectorCount() const noexcept
{
    return parameters_[kLinkChannels].IsOn() ? std::min(GetChannelCount(), 1) : GetChannelCount();
}

LevelDetector::Speeds HaldeenAudioEffectPlugin::GetRunningSpeeds() const noexcept
{
    LevelDetector::Speeds speeds = speeds_;
    if (speedsMoved_ || fadesLevel_)
        speeds = formerSpeeds_;
    return speeds;
}

void HaldeenAudioEffectPlugin::TakeLevelFade(int frames)
{
    HaldeenAudioEffectPlugin* const effect = std::exchange(playsBeside_, nullptr);
    const bool replayedAhead = std::exchange(replayedAhead_, false);
    // Once it heard a run otherwise, it keeps other powers for as long as they are replayed.
    heardAsEffect_ = heardAsEffect_ && effect != nullptr && HearsAs(*effect);
    fadesLevel_ = speedsMoved_ && frames > 0;
    if (!fadesLevel_)
        return;
    speedsMoved_ = false;
    const int listening = GetDetectorCount();
    // A twin's instance that plays other curves or gains beside the effect hears the signal as the effect does: the
    // same replay in each of them would take a whole share of the block's time in each. The first instance of the run
    // that may take the effect's replay (ReplaysAs()) has the effect replay ahead, and each one that may, the effect
    // included, reads what came out.
    if (effect != nullptr && ReplaysAs(*effect))
    {
        if (!std::exchange(effect->replayedAhead_, true))
            effect->ReplayAtNewSpeeds(frames);
        std::copy_n(effect->settled_.begin(), listening, settled_.begin());
    }
    else if (!replayedAhead)
        ReplayAtNewSpeeds(frames);
    // While only the gains apply, no level is heard, and the replayed one takes over at once.
    if (gainsAlone_)
    {
        std::copy_n(settled_.begin(), listening, detectors_.begin());
        fadesLevel_ = false;
    }
}

void HaldeenAudioEffectPlugin::ReplayAtNewSpeeds(int frames) noexcept
{
    // Replayed in the block rather than where the length changed, so that it hears the detectors as the other
    // settings of the block left them: linked or apart, and through the present input gain.
    const int listening = GetDetectorCount();
    for (int detector = 0; detector < listening; ++detector)
        settled_[detector] = detectors_[detector];
    heard_.Replay(std::span(settled_).first(static_cast<std::size_t>(listening)), speeds_, inputGain_ * inputGain_,
                  LengthensMean(), PowerHistory::StepsWithin(frames / GetSampleRate(), listening));
}

bool HaldeenAudioEffectPlugin::HearsAs(const HaldeenAudioEffectPlugin& effect) const noexcept
{
    const SideChainFilter& theirs = effect.sideChain_;
    return effect.GetChannelCount() == GetChannelCount() && effect.linked_ == linked_ &&
           effect.inputGain_ == inputGain_ && theirs.enabled == sideChain_.enabled &&
           theirs.minFrequency == sideChain_.minFrequency && theirs.maxFrequency == sideChain_.maxFrequency;
}

bool HaldeenAudioEffectPlugin::ReplaysAs(const HaldeenAudioEffectPlugin& effect) const noexcept
{
    const auto sameSpeeds = [](const LevelDetector::Speeds& a, const LevelDetector::Speeds& b) {
        return a.mean == b.mean && a.attack == b.attack && a.release == b.release;
    };
    const int listening = GetDetectorCount();
    // The replay reads the detectors, the powers that they kept, the new speeds and, for the mean's start, whether the
    // length grew. Each detector's state sums up all that it heard, so that two that stand alike, having heard as many
    // powers and the same last ones, heard the same signal: a link, a side chain or a gain apart would have set them
    // apart. An instance that heard every run as the effect did (heardAsEffect_) goes on from where the effect's
    // detectors stand, as its own would had it taken up the speeds with the effect, rather than on a remnant of the
    // speeds that it held, which a replay that does not reach back to rest forgets only slowly.
    return effect.speedsMoved_ && effect.GetDetectorCount() == listening && effect.inputGain_ == inputGain_ &&
           sameSpeeds(effect.speeds_, speeds_) && effect.LengthensMean() == LengthensMean() &&
           (heardAsEffect_ ||
            std::equal(detectors_.begin(), detectors_.begin() + listening, effect.detectors_.begin())) &&
           heard_.KeptAlike(effect.heard_, listening);
}

void HaldeenAudioEffectPlugin::MeterOutputs(float* const* outputs, int frames)
{
    if (!metering_.load(std::memory_order_relaxed))
        return;
    float peak = 0.0f;
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        peak = std::max(peak, MaxAbs(outputs[channel], frames));
    const double power = double{peak} * peak;
    // A new peak replaces the fallen one only when it is higher.
    const double seconds = frames / GetSampleRate();
    fastPeak_ = std::max(power, std::exp(-seconds / kFastPeakSeconds) * fastPeak_) + kDenormalGuard;
    slowPeak_ = std::max(power, std::exp(-seconds / kSlowPeakSeconds) * slowPeak_) + kDenormalGuard;
    PublishReadings();
}

void HaldeenAudioEffectPlugin::PublishReadings()
{
    Readings& readings = readings_.Slot();
    readings.onlyGain = onlyGain_;
    readings.detectorCount = GetDetectorCount();
    double loudest = 0.0;
    for (int detector = 0; detector < readings.detectorCount; ++detector)
    {
        // While only the gains apply, no level is shown: the detectors listen only to be ready.
        readings.levels[detector] = onlyGain_ ? 0.0 : detectors_[detector].GetLevel();
        loudest = std::max(loudest, readings.levels[detector]);
    }
    readings.reduction = onlyGain_ ? 1.0 : GetReduction(loudest);
    readings.fastPeak = fastPeak_;
    readings.slowPeak = slowPeak_;
    readings_.Publish();
}

namespace
{
// Each works on a span of static extent when it covers a whole chunk, so that the compiler can vectorize the loop.

template <std::size_t kFrames>
void SetPowers(std::span<const float, kFrames> signal, double scale, double* powers) noexcept
{
    for (std::size_t i = 0; i < signal.size(); ++i)
        powers[i] = scale * signal[i] * signal[i];
}

template <std::size_t kFrames>
void AddPowers(std::span<const float, kFrames> signal, double scale, double* powers) noexcept
{
    for (std::size_t i = 0; i < signal.size(); ++i)
        powers[i] += scale * signal[i] * signal[i];
}

template <std::size_t kFrames>
void ApplyGainsInPlace(std::span<float, kFrames> signal, const double* gains) noexcept
{
    for (std::size_t i = 0; i < signal.size(); ++i)
        signal[i] = static_cast<float>(signal[i] * gains[i]);
}

template <std::size_t kFrames>
void ApplyGains(std::span<const float, kFrames> input, const double* gains, float* __restrict output) noexcept
{
    for (std::size_t i = 0; i < input.size(); ++i)
        output[i] = static_cast<float>(input[i] * gains[i]);
}

template <std::size_t kChunk, typename Samples, typename Loop>
void WithLength(Samples* samples, int frames, Loop loop)
{
    if (frames == kChunk)
        loop(std::span<Samples, kChunk>(samples, kChunk));
    else
        loop(std::span<Samples>(samples, frames));
}
} // namespace

void HaldeenAudioEffectPlugin::Compress(LevelDetector& detector, std::span<const float* const> inputs,
                                        std::span<float* const> outputs, int firstChannel, int start, int frames)
{
    const bool playsSideChain = !gainsAlone_ && sideChain_.IsActive() && sideChain_.play;
    const double powerScale = inputGain_ * inputGain_ * (1.0f / static_cast<float>(inputs.size()));
    std::array<float, kChunkSize> filtered;
    std::array<double, kChunkSize> values;  // powers at first, then gains
    std::array<double, kChunkSize> settled; // the same for the detector that the level fades into

    for (int channel = 0; channel < std::ssize(inputs); ++channel)
    {
        const float* heard = inputs[channel] + start;
        if (sideChain_.IsActive())
        {
            sideChain_.Process(firstChannel + channel, std::span(heard, frames), std::span(filtered).first(frames));
            heard = filtered.data();
        }
        // The first channel's powers are stored rather than added to zeros, which gives the same bits: no square is -0.
        if (channel == 0)
            WithLength<kChunkSize>(heard, frames, [&](auto signal) { SetPowers(signal, powerScale, values.data()); });
        else
            WithLength<kChunkSize>(heard, frames, [&](auto signal) { AddPowers(signal, powerScale, values.data()); });
        if (playsSideChain)
            std::copy_n(heard, frames, outputs[channel] + start);
    }

    Listen(detector, std::span(values).first(frames), std::span(settled).first(frames), start);
    if (gainsAlone_)
        return;
    // Where the level fades, the settings at the block's end read the level replayed at the new RMS length, and those
    // at its start the one at the length that the detectors ran at: each end's curve with the level that it was heard
    // at.
    if (fadesLevel_)
        ComputeGlidingGains(std::span(values).first(frames), std::span(settled).first(frames), start);
    else
        ComputeGains(std::span(values).first(frames), start);
    if (playsSideChain)
        return;
    for (int channel = 0; channel < std::ssize(inputs); ++channel)
    {
        float* const output = outputs[channel] + start;
        const float* const input = inputs[channel] + start;
        if (input == output)
            WithLength<kChunkSize>(output, frames, [&](auto signal) { ApplyGainsInPlace(signal, values.data()); });
        else
            WithLength<kChunkSize>(input, frames, [&](auto signal) { ApplyGains(signal, values.data(), output); });
    }
}

namespace
{
/// Turns `powers` into the levels that `detector` takes them to, in place.
void Follow(LevelDetector& detector, std::span<double> powers, const LevelDetector::Speeds& speeds) noexcept
{
    // Each step of the detector waits for the one before; the gains, taken apart from it, do not.
    LevelDetector running = detector;
    for (double& value : powers)
        value = running.Process(value, speeds);
    detector = running;
}

/// The same while the attack or the release glides: `attack` and `release` are their retentions' ramps over the block
/// (RetentionAt()), whose sample `start` the first power is.
void Follow(LevelDetector& detector, std::span<double> powers, LevelDetector::Speeds speeds, const YBlockRamp& attack,
            const YBlockRamp& release, int start) noexcept
{
    if (!attack.moving && !release.moving)
        return Follow(detector, powers, speeds);
    LevelDetector running = detector;
    for (std::size_t i = 0; i < powers.size(); ++i)
    {
        const int sample = start + static_cast<int>(i);
        speeds.attack = RetentionAt(attack, sample);
        speeds.release = RetentionAt(release, sample);
        powers[i] = running.Process(powers[i], speeds);
    }
    detector = running;
}
} // namespace

void HaldeenAudioEffectPlugin::Listen(LevelDetector& detector, std::span<double> powers, std::span<double> settled,
                                      int start)
{
    const auto index = static_cast<std::size_t>(&detector - detectors_.data());
    heard_.Keep(index, powers, inputGain_ * inputGain_);
    if (fadesLevel_)
    {
        std::ranges::copy(powers, settled.begin());
        Follow(settled_[index], settled, speeds_);
    }
    Follow(detector, powers, GetRunningSpeeds(), glide_.attack, glide_.release, start);
}

void HaldeenAudioEffectPlugin::ComputeGains(std::span<double> levels, int start)
{
    if (glide_.total.moving || glide_.curveMoves)
        return ComputeGlidingGains(levels, levels, start);
    // Local copies stay in registers; the members could be changed by any store through `levels`.
    const double totalGain = totalGain_;
    if (parameters_[kCustomShape].IsOn())
    {
        for (double& value : levels)
            value = totalGain * GetCustomGain(value);
        return;
    }
    const CompressorCurve curve = curve_;
    for (double& value : levels)
        value = totalGain * curve.GetGain(value);
}

void HaldeenAudioEffectPlugin::ComputeGlidingGains(std::span<double> levels, std::span<const double> endLevels,
                                                   int start)
{
    // Each sample's gain goes from what the settings at the block's first sample give its level to what those at its
    // end give it, as a fade between the two does. Through the curve a compressed signal follows a gain far less than
    // in proportion, so that a gain that glided under the curve would move the sound most where it starts from the
    // lower, by several times as much a sample as a fade at a high ratio.
    const Glide glide = glide_;
    const bool custom = parameters_[kCustomShape].IsOn();
    const CompressorCurve& from = glide.curveMoves ? glide.from : curve_;
    const CompressorCurve& to = glide.curveMoves ? glide.to : curve_;
    // The detectors' levels are amplitudes of the input through the new gain, and at the first sample through the
    // old one by this share of them.
    const double startShare = glide.input.start / inputGain_;
    const double endShare = glide.input.At(glide.frames) / inputGain_;
    const double startTotal = glide.total.start;
    const double endTotal = glide.total.At(glide.frames);
    for (int i = 0; i < std::ssize(levels); ++i)
    {
        const double startLevel = levels[i] * startShare;
        const double endLevel = endLevels[i] * endShare;
        const double first = startTotal * (custom ? GetCustomGain(startLevel) : from.GetGain(startLevel));
        const double last = endTotal * (custom ? GetCustomGain(endLevel) : to.GetGain(endLevel));
        levels[i] = first + (start + i) * (last - first) / glide.frames;
    }
}

double HaldeenAudioEffectPlugin::GetReduction(double level) noexcept
{
    if (!parameters_[kCustomShape].IsOn())
        return curve_.GetReduction(level);
    return GetCustomGain(level);
}

double HaldeenAudioEffectPlugin::GetCustomGain(double level) noexcept
{
    // The detector's denormal guard keeps the level above silence once it has heard a sample.
    constexpr double kSilence = 1e-20;
    if (level <= kSilence)
        return 1.0;
    const double root = customCurve_.GetValue(std::sqrt(level));
    return std::min(root * root / level, kMostShapeGain);
}

double HaldeenAudioEffectPlugin::GetLongestUnheardStart() const noexcept
{
    return IsPrepared() ? PowerHistory::kSeconds : 0.0;
}

double HaldeenAudioEffectPlugin::GetLoudestGainDb() const
{
    // Below the knee the curve applies its whole makeup, and its knee and compressed line lie below that gain; a drawn
    // curve applies no makeup. Every glide and fade goes between two such gains.
    const YParameterDescription::Real& threshold = parameters_[kThreshold].real;
    CompressorCurve steepest;
    steepest.Setup({.threshold = threshold.minimum * threshold.minimum,
                    .ratio = parameters_[kRatio].real.maximum,
                    .knee = CompressorCurve::Knee::Hard,
                    .kneeSize = 0.0,
                    .maximize = true});
    const double gains = parameters_[kGain].real.maximum + parameters_[kOutputGain].real.maximum;
    return gains + 20.0 * std::log10(std::max(steepest.GetMakeup(), kMostShapeGain));
}

void HaldeenAudioEffectPlugin::ProcessSilence(int frames)
{
    const bool metering = metering_.load(std::memory_order_relaxed);
    const int detectorCount = GetDetectorCount();
    const LevelDetector::Speeds speeds = GetRunningSpeeds();
    bool decayed = false;
    for (int detector = 0; detector < detectorCount; ++detector)
    {
        decayed |= detectors_[detector].ProcessSilence(frames, speeds);
        heard_.KeepSilence(static_cast<std::size_t>(detector), frames);
    }
    if (sideChain_.IsActive())
        sideChain_.Reset();
    if (onlyGain_)
    {
        if (metering)
        {
            fastPeak_ = slowPeak_ = 0.0;
            PublishReadings();
        }
        return;
    }
    // Silence is no peak: the meters fall as after a silent block, but only while the detectors still fall too.
    if (decayed && metering)
    {
        const double seconds = frames / GetSampleRate();
        fastPeak_ = std::exp(-seconds / kFastPeakSeconds) * fastPeak_ + kDenormalGuard;
        slowPeak_ = std::exp(-seconds / kSlowPeakSeconds) * slowPeak_ + kDenormalGuard;
        PublishReadings();
    }
}

CompressorCurve HaldeenAudioEffectPlugin::GetCurve() const
{
    const YLockGuard guard(GetLock());
    return curve_;
}

HaldeenAudioEffectPlugin::SideChain HaldeenAudioEffectPlugin::GetSideChain() const
{
    const YLockGuard guard(GetLock());
    return {.enabled = sideChain_.enabled,
            .play = sideChain_.play,
            .minFrequency = sideChain_.minFrequency,
            .maxFrequency = sideChain_.maxFrequency};
}

void HaldeenAudioEffectPlugin::SetSideChain(const SideChain& settings)
{
    {
        const YLockGuard guard(GetLock());
        sideChain_.enabled = settings.enabled;
        sideChain_.play = settings.play;
        sideChain_.minFrequency =
            std::clamp(settings.minFrequency, SideChainFilter::kLowestFrequency, SideChainFilter::kHighestFrequency);
        sideChain_.maxFrequency =
            std::clamp(settings.maxFrequency, SideChainFilter::kLowestFrequency, SideChainFilter::kHighestFrequency);
        OnParametersChanged();
    }
    SendHostRequest(YHostRequest::StateEdited);
}

void HaldeenAudioEffectPlugin::CopyRunningState(const YAudioEffectPlugin& from)
{
    const auto& other = static_cast<const HaldeenAudioEffectPlugin&>(from);
    sideChain_.CopyFrom(other.sideChain_);
    // The same shape, unless the editor has just changed it, and so no new memory.
    customShape_ = other.customShape_;
    inputGain_ = other.inputGain_;
    totalGain_ = other.totalGain_;
    glide_ = other.glide_;
    onlyGain_ = other.onlyGain_;
    gainsAlone_ = other.gainsAlone_;
    linked_ = other.linked_;
    speeds_ = other.speeds_;
    curve_ = other.curve_;
    customCurve_ = other.customCurve_;
    detectors_ = other.detectors_;
    heard_.CopyFrom(other.heard_);
    speedsMoved_ = other.speedsMoved_;
    formerSpeeds_ = other.formerSpeeds_;
    heardAsEffect_ = true;
    fastPeak_ = other.fastPeak_;
    slowPeak_ = other.slowPeak_;
}

void HaldeenAudioEffectPlugin::PlaysRunBeside(YAudioEffectPlugin& effect)
{
    playsBeside_ = &static_cast<HaldeenAudioEffectPlugin&>(effect);
}

void HaldeenAudioEffectPlugin::ReserveToCopy(const YAudioEffectPlugin& from)
{
    const int pointCount = static_cast<const HaldeenAudioEffectPlugin&>(from).customShape_.points.GetCount();
    customShape_.points.Reserve(pointCount);
    customCurve_.Reserve(pointCount);
}

void HaldeenAudioEffectPlugin::OnCustomShapeEdited()
{
    OnParametersChanged();
    AskRoomToCopy();
    SendHostRequest(YHostRequest::StateEdited);
}

bool HaldeenAudioEffectPlugin::TraceCurveInCustomShape()
{
    const YLockGuard guard(GetLock());
    if (!IsPrepared() || parameters_[kCustomShape].IsOn())
        return false;
    const double makeup = curve_.GetMakeup();
    customShape_.points.Clear();
    customShape_.SetLine(0.0, std::sqrt(curve_.GetFullScaleLevel() * makeup));
    customShape_.points[0].SetFlags(YEnvelopePoint::Undeletable);
    customShape_.InsertPoint(1,
                             {.x = parameters_[kThreshold].GetReal(), .y = std::sqrt(makeup * curve_.GetThreshold())});
    customShape_.Validate();
    return true;
}
