#include "plugin/modulators/lfo/YLFOFollower.h"

#include "dsp/primitives/Vector.h"
#include "plugin/modulators/SettingStorage.h"
#include "plugin/modulators/lfo/CommonSettings.h"

#include <cmath>
#include <limits>

namespace
{
constexpr double kLongestRMSLength = 0.01;  ///< seconds
constexpr double kNarrowestLevelSpan = 1.0; ///< dB

YParameterDescription::RealOptions LevelSetting(YString name, double defaultValue)
{
    return {.name = std::move(name),
            .minimum = -120.0,
            .maximum = 0.0,
            .defaultValue = defaultValue,
            .format = "{+0.2} dB",
            .orderKey = 9};
}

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
    if (sampleRate_ <= 0.0)
        return;

    advanced = detectorSettings_ = GetDetectorSettings();
    detector_.Setup(detectorSettings_);
    detector_.Bind(state_);

    filter.settings.bandEnabled = true;
    filter.DesignBand();
}

YAttackReleaseSettings YLFOFollower::GetDetectorSettings() const noexcept
{
    YAttackReleaseSettings settings = advanced;
    settings.sampleRate = sampleRate_;
    settings.attack = attack.GetReal();
    settings.release = release.GetReal();
    settings.rmsLength = std::min(rmsLength.GetReal(), kLongestRMSLength);
    settings.peakHold = hold.GetReal();
    return settings;
}

void YLFOFollower::FollowBandSettings()
{
    SideChainSettings& band = filter.settings;
    const double lowest = std::pow(10.0, bandPassMin.real.value);
    const double highest = std::pow(10.0, bandPassMax.real.value);
    const double q = bandPassQ.real.value;
    if (lowest == band.minFrequency && highest == band.maxFrequency && q == band.lowPassQ && q == band.highPassQ)
        return;

    band.minFrequency = lowest;
    band.maxFrequency = highest;
    band.lowPassQ = q;
    band.highPassQ = q;
    filter.DesignBand();
}

void YLFOFollower::Process(const YLFOInput& input)
{
    if (GetDetectorSettings() != detectorSettings_)
        Rebuild();
    FollowBandSettings();

    const double level = mode == YLFOFollowerMode::Direct ? MeasureMiddle(input) : MeasureLevel(input);
    if (std::isfinite(level))
    {
        measured_ = level;
        return;
    }

    // One bad sample would stay in every memory for good.
    filter.ClearMemory();
    detector_.Reset(state_);
}

std::span<const float> YLFOFollower::ReadFiltered(const YLFOInput& input, int channel, int start)
{
    const std::span<const float> samples = input.GetPiece(channel, start);
    if (!filter.IsActive())
        return samples;

    const std::span filtered = std::span(filtered_).first(samples.size());
    filter.Process(channel, samples, filtered);
    if (!std::isfinite(filtered.back()))
        filter.ClearMemory();
    return filtered;
}

double YLFOFollower::MeasureMiddle(const YLFOInput& input)
{
    if (input.GetFrames() == 0)
        return 0.0;

    float smallest = std::numeric_limits<float>::infinity();
    float largest = -smallest;
    for (int start = 0; start < input.GetFrames(); start += YLFOInput::kPieceLength)
    {
        for (int channel = 0; channel < input.GetChannelCount(); ++channel)
        {
            const std::span<const float> samples = ReadFiltered(input, channel, start);
            float low = 0.0f;
            float high = 0.0f;
            VecMinMaxF32(samples.data(), static_cast<int>(samples.size()), &low, &high);
            smallest = std::min(smallest, low);
            largest = std::max(largest, high);
        }
    }
    return (static_cast<double>(smallest) + largest) * 0.5;
}

double YLFOFollower::MeasureLevel(const YLFOInput& input)
{
    for (int start = 0; start < input.GetFrames(); start += YLFOInput::kPieceLength)
    {
        const std::span<const float> first = ReadFiltered(input, 0, start);
        const int length = static_cast<int>(first.size());
        const std::span power = std::span(power_).first(first.size());
        VecSqrF32(first.data(), power.data(), length);
        for (int channel = 1; channel < input.GetChannelCount(); ++channel)
        {
            const float* const samples = ReadFiltered(input, channel, start).data();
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
    return std::isfinite(state_.heldPower) ? state_.level : state_.heldPower;
}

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
        return std::sqrt(GetShare(level, lowest, highest));
    case YLFOFollowerMode::Logarithmic:
        return GetShare(20.0 * std::log10(std::clamp(level, lowest, highest)), lowestDb, highestDb);
    case YLFOFollowerMode::Direct:
        break;
    }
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

    if (const std::optional<YXMLArchive> element = archive.OptionalSubItem("Advanced"))
        SerializeAdvanced(*element);
    else
        ResetAdvanced();

    if (archive.IsLoading())
    {
        filter.equalizer.UpdateFilters();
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
