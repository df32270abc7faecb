#pragma once

#include "dsp/delay/FadingDelayLine.h"
#include "dsp/delay/InputHistory.h"
#include "dsp/delay/Vibrato.h"
#include "dsp/filters/iir/Filter.h"
#include "dsp/filters/iir/JoinedSection.h"
#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/LoopDCBlocker.h"
#include "dsp/primitives/StageSwitch.h"
#include "plugin/modulation/YWetSaturator.h"

#include <cstddef>

/// What all channels of the flanger share.
struct FlangerSettings
{
    int preDelay = 0;    ///< samples, to which the pre-delay fades over the next block
    int glideFrames = 0; ///< over which a new pre-delay or tape delay fades in, from the start of the piece under way
    int tapeDelay = 0;   ///< of the dry signal, in samples, so that the sweep can pass through it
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
    void Prepare(double sampleRate, double maximumRange, double maximumPreDelay);

    /// Takes over the memory of another channel prepared alike, and its configuration.
    void CopyFrom(const FlangerChannel& other);

    /// Takes over the wet path of another channel prepared alike, the pre-delay, the filters, the saturation's offset
    /// blocker with the input that it settles from, and the swept line with its loop, but not the dry signal's delay,
    /// so that the two play on from one memory, each at settings of its own. Allocates nothing.
    void CopyLoopFrom(const FlangerChannel& other);

    /// Takes over the dry signal's delay of another channel prepared alike, and its configuration.
    void CopyDryFrom(const FlangerChannel& other);

    /// Reads the pre-delay at `samples` from the next block on, without a fade.
    void TakePreDelayAtOnce(int samples) noexcept
    {
        preDelay_.SetDelay(samples);
        preDelay_.TakeDelayAtOnce();
    }
    /// The pre-delay that the line reads at where no fade to a new one is under way (IsFadingPreDelay()): the one that
    /// the last block ended on.
    int GetPlayedPreDelay() const noexcept { return preDelay_.GetPlayedDelay(); }
    /// The pre-delay last configured.
    int GetPreDelay() const noexcept { return preDelay_.GetDelay(); }
    bool IsFadingPreDelay() const noexcept { return preDelay_.IsFading(); }

    /// Sizes the delay lines, stretching what they hold. It must follow every change of the delays or of `sinc`.
    void Configure(const FlangerSettings& settings);

    /// Takes up the filters' designs for a block of `frames`, before FilterWetInput() or FilterWetInputs(): a new one
    /// is joined to the one before over the block (JoinedSection), so that a glide, which designs them anew at each
    /// piece of the host's block, does not step. Returns whether the block joins.
    bool TakeFilters(const FlangerSettings& settings, int frames) noexcept
    {
        const bool lowPassJoins = lowPass_.Take(settings.lowPass, frames);
        return highPass_.Take(settings.highPass, frames) || lowPassJoins;
    }

    /// Whether the saturation runs in the block to come.
    bool Saturates(const FlangerSettings& settings) const noexcept { return settings.saturator.IsActive(); }

    /// The wet path's input for a block: `input` through the filters, the pre-delay and, when `kSaturates`, which must
    /// be Saturates(), the saturation. `kJoins` must be what TakeFilters() answered for the block. `unsaturated` is
    /// work space for what the pre-delay gives, before the saturation, while that runs. The blocks have one length and
    /// are apart.
    template <bool kSaturates, bool kJoins>
    void FilterWetInput(const FlangerSettings& settings, std::span<const float> input, std::span<float> feed,
                        std::span<float> unsaturated) noexcept
    {
        JoinedSection lowPass = lowPass_;
        JoinedSection highPass = highPass_;
        const auto filter = [](JoinedSection& section, double sample) {
            if constexpr (kJoins)
                return section.Process(sample);
            else
                return section.ProcessHeld(sample);
        };
        // The saturation's even harmonics carry an offset, which the loop would raise by its gain. The blocker takes
        // it out of what the full saturation adds, which the amount then scales: an amount that glides in thus adds
        // none, where a blocker that started to learn the offset only then would let it through for as long, louder
        // than the settings on the way. So it starts from what the wet path heard lately, and nothing is left once
        // the saturation has glided out.
        if (saturating_.TurnsOn(kSaturates))
            SettleSaturationBlocker(settings.saturator);
        LoopDCBlocker blocker = saturationBlocker_;
        preDelay_.ExchangeEach(
            input.size(), static_cast<std::size_t>(settings.glideFrames), [&](std::size_t i, float delayed) {
                double wet = delayed;
                if constexpr (kSaturates)
                {
                    unsaturated[i] = delayed;
                    const double added = settings.saturator.SaturateFully(wet) - wet;
                    wet += settings.saturator.GetAmount(static_cast<int>(i)) * blocker.Process(added);
                }
                feed[i] = static_cast<float>(wet);
                const double filtered = filter(lowPass, input[i] + kDenormalGuard);
                return static_cast<float>(filter(highPass, filtered + kDenormalGuard));
            });
        Remember(kSaturates ? unsaturated.first(input.size()) : feed);
        lowPass_ = lowPass;
        highPass_ = highPass;
        saturationBlocker_ = blocker;
    }

    /// FilterWetInput() without saturation for two channels at once, whose filters then run side by side, for a block
    /// that joins neither channel's filters.
    static void FilterWetInputs(const FlangerSettings& settings, FlangerChannel& a, FlangerChannel& b,
                                std::span<const float> inputA, std::span<const float> inputB, std::span<float> feedA,
                                std::span<float> feedB) noexcept;

    /// Has the dry signal's delay fade to `tapeDelay` samples from the next block on, in place of the settings' (see
    /// Configure()).
    void SetTapeDelay(const FlangerSettings& settings, int tapeDelay) noexcept;

    /// Takes the tape delay last configured at once, where the settings are.
    void TakeDryDelayAtOnce() noexcept { dryDelay_.TakeDelayAtOnce(); }

    /// The dry signal of a block: `input` itself, or when `kDelaysDry`, which must be the settings' DelaysDry() as last
    /// configured, its delayed copy in `spare`. The line hears the input either way, so that a delay switched on
    /// delays the signal that passed rather than starting from silence, which would drop the dry signal for as long.
    /// A new tape delay fades in from the old one as a new pre-delay does.
    template <bool kDelaysDry>
    std::span<const float> GetDry(const FlangerSettings& settings, std::span<const float> input,
                                  std::span<float> spare) noexcept
    {
        return GetDryOver<kDelaysDry>(settings.glideFrames, input, spare);
    }

    /// GetDry() with a new tape delay fading in over `glideFrames` from the block's first frame, `input.size()` at
    /// least.
    template <bool kDelaysDry>
    std::span<const float> GetDryOver(int fadeFrames, std::span<const float> input, std::span<float> spare) noexcept
    {
        const auto glideFrames = static_cast<std::size_t>(fadeFrames);
        if constexpr (!kDelaysDry)
        {
            // A block may be longer than the line.
            dryDelay_.ExchangeEach(input.size(), glideFrames, [&](std::size_t i, float) { return input[i]; });
            return input;
        }
        dryDelay_.ExchangeEach(input.size(), glideFrames, [&](std::size_t i, float delayed) {
            spare[i] = delayed;
            return input[i];
        });
        return spare;
    }

    /// Runs a block of the wet path's input through the swept line, read at `offsets` (see Vibrato::Sweep()).
    template <bool kSinc, typename Next>
    [[gnu::always_inline]] void Sweep(std::span<const double> offsets, Next&& next) noexcept
    {
        swept_.Sweep<kSinc>(offsets, next);
    }

    /// Sweep() fading from the reads at `from` to those at `to` (see Vibrato::SweepBetween()).
    template <bool kSinc, typename Next>
    [[gnu::always_inline]] void SweepBetween(std::span<const double> from, std::span<const double> to,
                                             const YAudioFilters::FadeShares& shares, Next&& next) noexcept
    {
        swept_.SweepBetween<kSinc>(from, to, shares, next);
    }

    /// What the swept line feeds back passes it while the feedback is at +100 %, sample after sample: `blocks` says
    /// whether it does in this block, and one that starts to block again starts from rest.
    LoopDCBlocker& GetFeedbackBlocker(bool blocks) noexcept
    {
        if (blocksFeedback_.TurnsOn(blocks))
            feedbackBlocker_.Reset();
        return feedbackBlocker_;
    }

    /// Whether no sound is on its way through any of the lines.
    bool IsSilent() const noexcept;

private:
    using SweptLine = YAudioFilters::Vibrato<float>;

    /// Keeps a block of the wet path's input before the saturation among the recent frames.
    void Remember(std::span<const float> unsaturated) noexcept;

    /// Starts the saturation's offset blocker from what it would hold had it heard the recent input saturated fully.
    void SettleSaturationBlocker(const YWetSaturator& saturator) noexcept;

    YAudioFilters::FadingDelayLine preDelay_;
    JoinedSection lowPass_;
    JoinedSection highPass_;
    LoopDCBlocker saturationBlocker_; ///< of what the saturation adds at an amount of 1
    StageSwitch saturating_;          ///< in the last block
    InputHistory recent_;             ///< of the wet path's input before the saturation, one channel
    SweptLine swept_;
    LoopDCBlocker feedbackBlocker_;
    StageSwitch blocksFeedback_;
    int baseDelay_ = 0;

    YAudioFilters::FadingDelayLine dryDelay_;
    bool delaysDry_ = false; ///< as last configured
};
