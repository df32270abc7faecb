/*
 * Conditions the signal that a follower measures, one channel at a time, through up to five stages
 * that share their coefficients but keep a memory per channel. Prepare() must come first, since
 * the band is designed for its sample rate. DesignBand() turns the settings into coefficients and
 * two active flags, and Process() and IsActive() go by those flags, not by the band's frequencies.
 */
#include "plugin/modulators/lfo/YFollowerFilter.h"

#include "data/xml/YXMLArchive.h"

#include <cmath>
#include <numbers>

using YAudioFilters::FilterType;

namespace
{
/// A band limit this close to its end of the range, in Hz, limits nothing.
constexpr double kEndTolerance = 1.0;

// The range is enforced only on loading, so a state with a frequency of 50000 is read as 20000;
// storing writes the value as it stands.
void SerializeWithin(YXMLArchive archive, const YString& name, double& value, double lowest, double highest)
{
    archive.Attribute(name, value);
    if (archive.IsLoading())
        value = std::clamp(value, lowest, highest);
}
} // namespace

void SideChainSettings::Serialize(YXMLArchive archive)
{
    archive.Attribute("EnabledSideChain", bandEnabled);
    SerializeWithin(archive, "SideChainMinF", minFrequency, kLowestFrequency, kHighestFrequency);
    SerializeWithin(archive, "SideChainMaxF", maxFrequency, kLowestFrequency, kHighestFrequency);
    // The Q of the low-pass; the high-pass, whose limit is "SideChainMinF", keeps its own under
    // "SideChainMaxQ".
    SerializeWithin(archive, "SideChainResonance", lowPassQ, kLowestQ, kHighestQ);
    SerializeWithin(archive, "SideChainMaxQ", highPassQ, kLowestQ, kHighestQ);
    archive.Attribute("DynamicsPsychoAcousticPrefiltering", psychoAcousticPrefiltering);
    archive.Attribute("ThreePhaseFiltering", threePhaseFiltering);
    archive.Attribute("SideChainEqEnabled", equalizerEnabled);
}

void YFollowerFilter::Prepare(double sampleRate)
{
    sampleRate_ = sampleRate;
    YAudioFilters::SetupCascadeFromTable(prefilter_, sampleRate, YAudioFilters::kPsychoAcousticPrefilter);
    YAudioFilters::SetupAllPassNetwork(quadrature_, sampleRate, YAllPassNetwork::Character::Clean);
    equalizer.SetSampleRate(sampleRate);
    equalizer.UpdateFilters();
    DesignBand();

    // Stages that are off get their memory too, because DesignBand() can switch them on later
    // without touching the channels.
    for (Channel& channel : channels_)
    {
        channel.prefilter.Prepare(prefilter_);
        channel.lowPass.Prepare(lowPass_);
        channel.highPass.Prepare(highPass_);
        equalizer.PrepareChannel(channel.equalizer);
        channel.quadrature.Reset();
    }
}

void YFollowerFilter::DesignBand()
{
    // At 19999.5 Hz the low-pass is off, being 0.5 Hz from its end; at 19999 Hz it is on. Before
    // Prepare() the rate is 0, which keeps both off.
    const auto limits = [this](double frequency, double end) {
        return settings.bandEnabled && sampleRate_ > 0.0 && std::abs(frequency - end) >= kEndTolerance;
    };
    lowPassActive_ = limits(settings.maxFrequency, SideChainSettings::kHighestFrequency);
    highPassActive_ = limits(settings.minFrequency, SideChainSettings::kLowestFrequency);

    if (lowPassActive_)
        lowPass_.Design(FilterType::LowPass, 0.0, settings.maxFrequency, sampleRate_, settings.lowPassQ);
    if (highPassActive_)
        highPass_.Design(FilterType::HighPass, 0.0, settings.minFrequency, sampleRate_, settings.highPassQ);
}

void YFollowerFilter::ClearMemory() noexcept
{
    for (Channel& channel : channels_)
    {
        channel.prefilter.Reset();
        channel.lowPass.Reset();
        channel.highPass.Reset();
        channel.equalizer.Reset();
        channel.quadrature.Reset();
    }
}

bool YFollowerFilter::IsActive() const noexcept
{
    return settings.psychoAcousticPrefiltering || settings.threePhaseFiltering || lowPassActive_ || highPassActive_ ||
           settings.equalizerEnabled;
}

void YFollowerFilter::Process(int channel, std::span<const float> input, std::span<float> output)
{
    // Every stage then works in place on the output, so one that is off simply leaves the samples
    // as they are.
    if (input.data() != output.data())
        std::ranges::copy(input, output.begin());

    Channel& memory = channels_[channel];
    if (settings.psychoAcousticPrefiltering)
        YAudioFilters::ProcessCascade(prefilter_, memory.prefilter, output, output);
    if (lowPassActive_)
        memory.lowPass.Process(lowPass_, output, output);
    if (highPassActive_)
        memory.highPass.Process(highPass_, output, output);
    if (settings.equalizerEnabled)
        equalizer.ProcessChannel(memory.equalizer, output, output);
    // Last, because it leaves a level that is never negative, and no longer the wave that the
    // filters are meant to shape.
    if (settings.threePhaseFiltering)
        ReplaceByMagnitude(memory, output);
}

// Rectifies the signal at four phases 45 degrees apart: their ripples fill each other's gaps.
void YFollowerFilter::ReplaceByMagnitude(Channel& channel, std::span<float> samples)
{
    constexpr auto kDiagonal = static_cast<float>(std::numbers::sqrt2 / 2.0);
    constexpr float kScale = 0.35355338f;

    // One scratch block serves all channels, so their calls must not overlap.
    const std::span leading = std::span(leading_).first(samples.size());
    YAudioFilters::ProcessFilterPair(quadrature_, channel.quadrature, samples, samples, leading);
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        const float a = leading[i];
        const float b = samples[i];
        // For a pair a = 1, b = 0 the sum is 1.414 + 1 and the result 0.854; 22.5 degrees on it is
        // 0.924, so a steady sine leaves only a small ripple.
        const float diagonals = std::abs(kDiagonal * a + kDiagonal * b) + std::abs(kDiagonal * a - kDiagonal * b);
        samples[i] = (diagonals + std::abs(a) + std::abs(b)) * kScale;
    }
}

// Loading leaves the band's coefficients and active flags as they were until DesignBand() runs.
void YFollowerFilter::Serialize(YXMLArchive archive)
{
    settings.Serialize(archive);
    equalizer.Serialize(archive.SubItem("SideChainEq"));
}
