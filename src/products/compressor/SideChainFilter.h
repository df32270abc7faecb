#pragma once

#include "dsp/filters/iir/Cascade.h"
#include "dsp/primitives/StageSwitch.h"
#include "plugin/core/effect/YAudioEffectPlugin.h"

/// Limits the band that the compressor listens to. Its settings belong to the state, but are no parameters.
class SideChainFilter
{
public:
    static constexpr double kLowestFrequency = 20.0;
    static constexpr double kHighestFrequency = 20000.0;

    bool enabled = false;
    double minFrequency = kLowestFrequency; ///< at the end of its range, an edge has no filter
    double maxFrequency = kHighestFrequency;
    bool play = false; ///< the filtered signal is heard in place of the output

    void Prepare(int channelCount);

    /// Designs the filters from the settings.
    void Update(double sampleRate);

    bool IsActive() const noexcept { return lowPass_.IsActive() || highPass_.IsActive(); }

    /// Only while IsActive().
    void Process(int channel, std::span<const float> input, std::span<float> output);

    void Reset() noexcept;
    void Serialize(YXMLArchive archive);

    /// Takes over the settings and the filters' memory of another, prepared alike.
    void CopyFrom(const SideChainFilter& other);

private:
    struct Edge
    {
        void SetActive(bool on) noexcept;
        bool IsActive() const noexcept { return active.IsRunning(); }

        StageSwitch active;
        YAudioFilters::Filter<float> filter;
        std::array<YIIRFilterState, YAudioEffectPlugin::kMaxChannels> states;
    };

    Edge lowPass_;
    Edge highPass_;
};
