#pragma once

#include "dsp/delay/Vibrato.h"
#include "dsp/filters/iir/Filter.h"
#include "dsp/filters/iir/YIIRFilterState.h"
#include "dsp/primitives/DenormalGuard.h"
#include "plugin/modulation/YWetSaturator.h"

/// What all channels of the flanger share.
struct FlangerSettings
{
    int preDelay = 0;  ///< samples
    int tapeDelay = 0; ///< of the dry signal, in samples, so that the sweep can pass through it
    bool sinc = false;
    YAudioFilters::Filter<double> lowPass;
    YAudioFilters::Filter<double> highPass;
    YWetSaturator saturator;

    /// The tape modes and sinc reads delay the dry signal too.
    bool DelaysDry() const noexcept { return tapeDelay > 0 || sinc; }
};

/// The two signal paths of one channel of the flanger.
class FlangerChannel
{
public:
    /// Starts from silence, and allocates so that Configure() never does within these limits (in samples).
    void Prepare(double maximumRange, double maximumPreDelay);

    /// Sizes the delay lines, stretching what they hold. It must follow every change of the delays or of `sinc`.
    void Configure(const FlangerSettings& settings);

    /// One frame through the pre-delay, the filters, the saturation and the swept delay, which is read at `offset`.
    /// `kSaturates` must be the saturator's IsActive().
    template <bool kSaturates>
    [[gnu::always_inline]] float ProcessWet(const FlangerSettings& settings, float input, double offset,
                                            double feedback) noexcept
    {
        const float wet = settings.sinc ? swept_.ReadSinc(offset) : swept_.ReadCubic(offset);
        double feed = lowPass_.ProcessSample(settings.lowPass, preDelay_.Exchange(input) + kDenormalGuard);
        feed = highPass_.ProcessSample(settings.highPass, feed + kDenormalGuard);
        if constexpr (kSaturates)
            feed = settings.saturator.Saturate(feed);
        swept_.Write(static_cast<float>(wet * feedback) + static_cast<float>(feed));
        return wet;
    }

    /// `kDelaysDry` must be the settings' DelaysDry() as last configured.
    template <bool kDelaysDry>
    float ProcessDry(float input) noexcept
    {
        if constexpr (kDelaysDry)
            return dryDelay_.Exchange(input);
        return input;
    }

    /// Whether no sound is on its way through any of the lines.
    bool IsSilent() const noexcept;

private:
    using SweptLine = YAudioFilters::Vibrato<float>;

    YAudioFilters::Delay<float> preDelay_;
    YIIRFilterState lowPass_;
    YIIRFilterState highPass_;
    SweptLine swept_;
    int baseDelay_ = 0;

    YAudioFilters::Delay<float> dryDelay_;
    bool delaysDry_ = false;
};
