#pragma once

#include <array>

class YLevelDisplay;
class YRampSet;

/// Feeds the meters of the active-presets view, and costs nothing while there are none.
/// The caller of every operation holds the processing lock.
class YActivePresetMeters
{
public:
    enum Meter
    {
        kInput,
        kSideChain,
        kOutput,
        kChannelValues, ///< what the effect reports in YRampSet::factors, such as its gain reduction
        kMeterCount
    };

    /// A display must stay until another, or null, takes its place.
    void SetDisplay(Meter meter, YLevelDisplay* display);
    void ForgetDisplays() noexcept { displays_ = {}; }

    void SetFormat(int channelCount, double sampleRate);

    // For each sub-block, with the channel tables of YAudioPlugin::Process()

    /// Without `sideChainInUse` that meter shows silence.
    void ShowInputs(const float* const* inputs, int channelCount, int frames, bool sideChainInUse) const;
    void ShowOutputs(const float* const* outputs, int channelCount, int frames, const YRampSet& rampSet) const;

    /// After each of the host's blocks. Sets the effect's channel values back to 1 if any meter is shown.
    void EndBlock(YRampSet& rampSet) const;

private:
    std::array<YLevelDisplay*, kMeterCount> displays_{};
    int barCount_ = 8;
    double sampleRate_ = 44100.0;
};
