#pragma once

#include "dsp/filters/iir/Cascade.h"
#include "plugin/core/effect/YAudioEffectPlugin.h"
#include "plugin/modulation/YBlockBuffer.h"

/// The high-pass or the low-pass of the band-pass: a Butterworth cascade whose sharpest section takes the resonance.
class CutStage
{
public:
    /// The places of its records among those that it is given.
    enum Parameter
    {
        kSwitch,
        kFrequency,
        kQ,
        kSlope,
        kParameterCount
    };

    /// Fills the records, which must outlive the stage. `type` is HighPass or LowPass.
    CutStage(YAudioFilters::FilterType type, std::span<YParameterDescription, kParameterCount> parameters);

    void Prepare(int channelCount, double sampleRate);

    /// Takes over the switch and designs the filter, which a stage that is off follows at once.
    void Update();

    bool IsActive() const noexcept { return active_; }

    /// The 6 dB slope has no resonance.
    bool UsesQ() const noexcept { return parameters_[kSlope].GetItem() != 0; }
    YParameterDescription& GetQParameter() const noexcept { return parameters_[kQ]; }

    /// Goes on as `other`, a stage of the same type prepared alike, would: all but the records it was given.
    void CopyRunningState(const CutStage& other);

    /// While the frequency or Q moves, the filter is designed anew for every sample.
    void Process(const float* const* inputs, float* const* outputs, int frames);

    /// For a stage that is off: the filter hears the block and plays it nowhere, so that switched on it goes on from
    /// what it heard. From rest, or from what it kept from when it last ran, it would swing past both settings.
    void Hear(const float* const* inputs, int frames);

private:
    static constexpr int kSections = YAudioFilters::kMaxCascadeOrder;

    /// Clears what the sections that the last block did not run kept from before, or starts a low-pass at a new slope
    /// from what it hears.
    void StartNewSections(const float* const* inputs, int frames);
    void Design(double logFrequency, double q);
    void Filter(const float* const* inputs, float* const* outputs, int start, int frames);

    YAudioFilters::FilterType type_;
    std::span<YParameterDescription, kParameterCount> parameters_;
    bool switchedOn_ = false;
    bool active_ = false;            ///< the switch as of the last Update()
    int runningSections_ = 0;        ///< that ran in the last block and hold its memory
    int runningSlope_ = 0;           ///< the slope's item for which they were designed
    int designedSlope_ = 0;          ///< the item of the last design
    double designedFrequency_ = 0.0; ///< of the last design, the logarithm of hertz
    double designedQ_ = 0.0;         ///< of the last design

    int channelCount_ = 0;
    double sampleRate_ = 0.0;
    YIIRFilterSet<kSections> filters_;
    std::array<YIIRFilterStates<kSections>, YAudioEffectPlugin::kMaxChannels> states_;
    YBlockBuffer<float> unheard_; ///< a channel's block through the filter while the stage is off
};
