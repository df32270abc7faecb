/*
 * Measures the input's level piece by piece and supplies the Scale that places such a level within
 * 0..1. Process() sets the detector up again if a setting changed, then Measure() walks the piece:
 * FollowBand() designs the band for a stretch, ReadFiltered() filters it, and the samples go
 * either to the detector or, in Direct mode, to a search for their extremes. `measured_` keeps the
 * last finite result. Prepare() has to come before processing, and BeginHostBlock() before the
 * first piece of a host's block, since it decides whether the band glides across that block.
 */
#include "plugin/modulators/lfo/YLFOFollower.h"

#include "dsp/primitives/Vector.h"
#include "plugin/modulators/SettingStorage.h"
#include "plugin/modulators/lfo/CommonSettings.h"

#include <cmath>
#include <limits>

namespace
{
// Bounds the setting, the value handed to the detector and the window that Prepare() makes room
// for, so the three have to change together.
constexpr double kLongestRMSLength = 0.01;  ///< seconds
// Keeps the two ends of the scale apart, so that GetShare() never divides by zero for them.
constexpr double kNarrowestLevelSpan = 1.0; ///< dB
/// Samples of the host's block over which a band on its way across it stands still: designed anew for each sample,
/// the band would cost far more than it filters, and the level that the detector follows moves no faster than its
/// times let it.
constexpr int kBandGlideStretch = YLFOInput::kPieceLength;

YParameterDescription::RealOptions LevelSetting(YString name, double defaultValue)
{
    return {.name = std::move(name),
            .minimum = -120.0,
            .maximum = 0.0,
            .defaultValue = defaultValue,
            .format = "{+0.2} dB",
            .orderKey = 9};
}

// Expects `highest` above `lowest`. For example, -20 between -50 and 0 gives 30 / 50 = 0.6.
double GetShare(double value, double lowest, double highest) noexcept
{
    return std::clamp((value - lowest) / (highest - lowest), 0.0, 1.0);
}
} // namespace

YLFOFollower::YLFOFollower(YSynchronizer& processingLock) : projection("Follower", 5)
{
    lfoModulation.SetReal(PercentSetting("Follower - LFO modulation", 0.0, 10));
    attack.SetReal(TimeSetting("Follower - Attack", 1.0, 0.01, 5));
    release.SetReal(TimeSetting("Follower - Release", 1.0, 0.1, 5));
    hold.SetReal(TimeSetting("Follower - Hold", 1.0, 0.0, 62));
    rmsLength.SetReal(TimeSetting("Follower - RMS length", kLongestRMSLength, 0.0, 62));
    threshold.SetReal(ThresholdSetting("Follower - Threshold", 0.025, YParameterCurve::Linear, 5));
    levelMin.SetReal(LevelSetting("Follower - Level min", -50.0));
    levelMax.SetReal(LevelSetting("Follower - Level max", 0.0));
    bandPassMin.SetReal(FrequencySetting("Follower - Bandpass min", kLog20Hz, 6));
    bandPassMax.SetReal(FrequencySetting("Follower - Bandpass max", kLog20kHz, 6));
    bandPassQ.SetReal({.name = "Follower - Bandpass Q",
                       .minimum = SideChainSettings::kLowestQ,
                       .maximum = SideChainSettings::kHighestQ,
                       .defaultValue = YAudioFilters::kButterworthQ,
                       .curve = YParameterCurve::FourthPower,
                       .format = "{0.2}",
                       .orderKey = 6});

    customShapes.lock = &processingLock;
    filter.equalizer.SetLock(&processingLock);
    // These are addresses within this very object, so it has to stay in place while the detector
    // uses them.
    detector_.SetCustomCurves(&customShapes.attack, &customShapes.release);
}

std::array<YParameterDescription*, 13> YLFOFollower::GetSettings() noexcept
{
    return {
        &lfoModulation, &attack,   &release,  &hold,        &rmsLength,   &projection.phase, &projection.intervalSize,
        &threshold,     &levelMin, &levelMax, &bandPassMin, &bandPassMax, &bandPassQ};
}

void YLFOFollower::ResetToDefaults()
{
    ResetSettings(GetSettings());
    projection.enabled = false;
    maximize = false;
    mode = YLFOFollowerMode::Logarithmic;
    measured_.reset();
    ResetAdvanced();
    // Comes last: it reads the settings just reset, and switches the band on again after
    // ResetAdvanced() has replaced the filter's settings.
    Rebuild();
}

void YLFOFollower::ResetAdvanced()
{
    advanced.Reset();
    customShapes.ResetCustomShapes();
    filter.settings = {};
}

void YLFOFollower::Prepare(double sampleRate)
{
    sampleRate_ = sampleRate;
    filter.Prepare(sampleRate);

    // Automation may ask for the longest window on the audio thread.
    state_.average.SetLength(kLongestRMSLength * sampleRate);
    Rebuild();
    detector_.Reset(state_);
}

void YLFOFollower::Rebuild()
{
    // A reset or a loaded preset takes its band at once: with the origin at the present settings,
    // the next host's block finds nothing to glide from. This holds before the sample rate is
    // known as well.
    bandGlide_.reset();
    bandOrigin_ = ReadBand();
    if (sampleRate_ <= 0.0)
        return;

    SetUpDetector();
    filter.settings.bandEnabled = true;
    // Designs whatever band the filter's settings hold; the next FollowBand() brings in the
    // parameters. Without this, DesignBand() could find the numbers already equal and return,
    // leaving a design for the former sample rate.
    filter.DesignBand();
}

void YLFOFollower::SetUpDetector()
{
    // Both copies take the same values, so the comparison in Process() finds no difference until a
    // parameter or an advanced setting changes.
    advanced = detectorSettings_ = GetDetectorSettings();
    detector_.Setup(detectorSettings_);
    detector_.Bind(state_);
}

YAttackReleaseSettings YLFOFollower::GetDetectorSettings() const noexcept
{
    YAttackReleaseSettings settings = advanced;
    settings.sampleRate = sampleRate_;
    settings.attack = attack.GetReal();
    settings.release = release.GetReal();
    // The averaging window was given its length in Prepare(), and a longer request would not fit
    // it.
    settings.rmsLength = std::min(rmsLength.GetReal(), kLongestRMSLength);
    settings.peakHold = hold.GetReal();
    return settings;
}

YLFOFollower::Band YLFOFollower::ReadBand() const noexcept
{
    return {bandPassMin.real.value, bandPassMax.real.value, bandPassQ.real.value};
}

// The frequencies are base-10 logarithms of Hz, so an even step is an even ratio: halfway from 2
// (100 Hz) to 4 (10 kHz) lies 3, or 1 kHz. The Q takes the same path through its logarithm, 1 to 4
// passing 2 halfway, and so must be above zero.
YLFOFollower::Band YLFOFollower::BandGlide::At(double share) const noexcept
{
    const auto between = [share](double start, double end) { return start + (end - start) * share; };
    return {between(from.lowest, to.lowest), between(from.highest, to.highest),
            std::exp(between(std::log(from.q), std::log(to.q)))};
}

void YLFOFollower::DesignBand(const Band& wanted)
{
    SideChainSettings& band = filter.settings;
    const double lowest = std::pow(10.0, wanted.lowest);
    const double highest = std::pow(10.0, wanted.highest);
    // Exact comparison is enough, since an unmoved parameter gives the same numbers again. It
    // spares a new design for each piece while the band stands still.
    if (lowest == band.minFrequency && highest == band.maxFrequency && wanted.q == band.lowPassQ &&
        wanted.q == band.highPassQ)
        return;

    band.minFrequency = lowest;
    band.maxFrequency = highest;
    band.lowPassQ = wanted.q;
    band.highPassQ = wanted.q;
    filter.DesignBand();
}

void YLFOFollower::BeginHostBlock() noexcept
{
    const Band now = ReadBand();
    bandGlide_.reset();
    if (now != bandOrigin_)
        bandGlide_ = BandGlide{bandOrigin_, now};
    // The next block starts from here, so one change glides over one host's block and no longer.
    bandOrigin_ = now;
}

// A band that glides stands still over each stretch of the host's block, at where the glide is halfway through it, and
// reaches the settings of now where the block ends. A band moved again within the block, or a piece beyond its count,
// takes the settings at once.
int YLFOFollower::FollowBand(const YHostBlockCount& block, int start, int frames)
{
    const Band now = ReadBand();
    const int at = block.done + start;
    if (!bandGlide_ || bandGlide_->to != now || at >= block.length)
    {
        bandGlide_.reset();
        DesignBand(now);
        return frames;
    }

    // Stretches are counted from the start of the host's block, not of the piece, so the way the
    // host's block is cut up does not move them. If a stretch were 64 samples, position 100 of a
    // 512-sample block would fall in 64..128, and the band would be designed at 96 / 512 = 0.1875
    // of the glide.
    const int stretchStart = at - at % kBandGlideStretch;
    const int stretchEnd = std::min(stretchStart + kBandGlideStretch, block.length);
    DesignBand(bandGlide_->At(0.5 * (stretchStart + stretchEnd) / block.length));
    // An index within the piece, always beyond `start` because `at` lies before the end of its
    // stretch; the loop in Measure() relies on that to finish. In the example above it is `start`
    // + 28.
    return std::min(frames, start + stretchEnd - at);
}

void YLFOFollower::Process(const YLFOInput& input, const YHostBlockCount& block)
{
    // Automation moves the parameters without telling the follower, so each piece checks for a
    // change here.
    if (GetDetectorSettings() != detectorSettings_)
        SetUpDetector();

    const double level = Measure(input, block);
    if (std::isfinite(level))
    {
        measured_ = level;
        return;
    }

    // One bad sample would stay in every memory for good.
    filter.ClearMemory();
    detector_.Reset(state_);
}

double YLFOFollower::Measure(const YLFOInput& input, const YHostBlockCount& block)
{
    const bool direct = mode == YLFOFollowerMode::Direct;
    // Inverted infinities, so that the first samples found replace both ends.
    Swing swing{std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (int start = 0; start < input.GetFrames();)
    {
        const int end = FollowBand(block, start, input.GetFrames());
        for (int length = 0; start < end; start += length)
        {
            length = std::min(YLFOInput::kPieceLength, end - start);
            if (direct)
                MeasureSwing(input, start, length, swing);
            else
                MeasureLevel(input, start, length);
        }
    }

    // The middle of the extremes keeps its sign: -0.2 and 0.6 give 0.2. Without frames the
    // infinities would add up to NaN, which Process() would take for a bad sample.
    if (direct)
        return input.GetFrames() > 0 ? (static_cast<double>(swing.smallest) + swing.largest) * 0.5 : 0.0;
    // A spoiled `heldPower` is returned in place of the level, so that Process() sees it and
    // clears the memories.
    return std::isfinite(state_.heldPower) ? state_.level : state_.heldPower;
}

// The result points either into the input or into `filtered_`, which the next call overwrites. Use
// up one channel's samples before reading the next.
std::span<const float> YLFOFollower::ReadFiltered(const YLFOInput& input, int channel, int start, int length)
{
    const std::span<const float> samples = input.GetPiece(channel, start).first(static_cast<std::size_t>(length));
    if (!filter.IsActive())
        return samples;

    const std::span filtered = std::span(filtered_).first(samples.size());
    filter.Process(channel, samples, filtered);
    // Checked here as well as in Process(), because in Direct mode a NaN may never get that far:
    // std::min and std::max in MeasureSwing() keep their first argument when the second is NaN.
    if (!std::isfinite(filtered.back()))
        filter.ClearMemory();
    return filtered;
}

void YLFOFollower::MeasureSwing(const YLFOInput& input, int start, int length, Swing& swing)
{
    for (int channel = 0; channel < input.GetChannelCount(); ++channel)
    {
        const std::span<const float> samples = ReadFiltered(input, channel, start, length);
        float low = 0.0f;
        float high = 0.0f;
        VecMinMaxF32(samples.data(), length, &low, &high);
        swing.smallest = std::min(swing.smallest, low);
        swing.largest = std::max(swing.largest, high);
    }
}

void YLFOFollower::MeasureLevel(const YLFOInput& input, int start, int length)
{
    const std::span power = std::span(power_).first(static_cast<std::size_t>(length));
    const float* const first = ReadFiltered(input, 0, start, length).data();
    // The first channel overwrites `power` and the others add to it, so the buffer needs no
    // clearing, but the input must have at least one channel.
    VecSqrF32(first, power.data(), length);
    for (int channel = 1; channel < input.GetChannelCount(); ++channel)
    {
        const float* const samples = ReadFiltered(input, channel, start, length).data();
        VecAddProductF32(samples, samples, power.data(), length);
    }

    if (maximize)
    {
        for (float& sum : power)
            sum = sum >= threshold.real.value ? 1.0f : 0.0f;
    }
    VecMulConstF32InPlace(1.0f / static_cast<float>(input.GetChannelCount()), power.data(), length);
    detector_.Process(state_, power);
}

// Works out both ends in dB and as amplitudes, -50 dB being about 0.00316. If the maximum is not
// at least 1 dB above the minimum, it is moved there: -50 and -60 make a range of -50..-49.
YLFOFollower::Scale YLFOFollower::GetScale() const noexcept
{
    const double lowestDb = levelMin.real.value;
    const double highestDb = std::max(levelMax.real.value, lowestDb + kNarrowestLevelSpan);
    return {mode, lowestDb, highestDb, std::pow(10.0, lowestDb * 0.05), std::pow(10.0, highestDb * 0.05)};
}

double YLFOFollower::Scale::Place(double level) const noexcept
{
    switch (mode)
    {
    case YLFOFollowerMode::Linear:
        return GetShare(level, lowest, highest);
    case YLFOFollowerMode::Squared:
        // The root lifts low levels: a share of 0.25 becomes 0.5.
        return std::sqrt(GetShare(level, lowest, highest));
    case YLFOFollowerMode::Logarithmic:
        // Clamping before the logarithm keeps a silent input from giving minus infinity. Over
        // -50..0 dB, a level of 0.1 is -20 dB and lands at 0.6.
        return GetShare(20.0 * std::log10(std::clamp(level, lowest, highest)), lowestDb, highestDb);
    case YLFOFollowerMode::Direct:
        break;
    }
    // In Direct mode the level is signed, and `lowest` tells how far the range reaches below zero:
    // with 0.5 and 1, a level of 0 lands at 0.5 / 1.5, a third.
    return GetShare(level, -lowest, highest);
}

void YLFOFollower::Serialize(YXMLArchive archive)
{
    SerializeSetting(archive, "LFOModulation", lfoModulation);
    SerializeSetting(archive, "Attack", attack);
    SerializeSetting(archive, "Release", release);
    SerializeSetting(archive, "Hold", hold);
    SerializeSetting(archive, "RMSLength", rmsLength, 0.01);
    projection.Serialize(archive);
    archive.Attribute("Maximize", maximize, false);
    SerializeMode(archive, "FollowerMode", mode);
    SerializeSetting(archive, "LevelMin", levelMin);
    SerializeSetting(archive, "LevelMax", levelMax);
    SerializeSetting(archive, "Threshold", threshold);
    SerializeSetting(archive, "BandPassMin", bandPassMin);
    SerializeSetting(archive, "BandPassMax", bandPassMax);
    SerializeSetting(archive, "BandPassQ", bandPassQ);

    // Without the element the advanced settings return to their defaults, so that none stay behind
    // from what was loaded before.
    if (const std::optional<YXMLArchive> element = archive.OptionalSubItem("Advanced"))
        SerializeAdvanced(*element);
    else
        ResetAdvanced();

    if (archive.IsLoading())
    {
        filter.equalizer.UpdateFilters();
        // Has to follow all the reading above, as it sets the detector and the band up from the
        // loaded values.
        Rebuild();
    }
}

void YLFOFollower::SerializeAdvanced(YXMLArchive archive)
{
    // The advanced settings hold the times of those above too, which reach them as the detector is next set up.
    if (archive.IsStoring())
        advanced = GetDetectorSettings();
    advanced.Serialize(archive);
    customShapes.Serialize(archive);
    filter.Serialize(archive);
}
