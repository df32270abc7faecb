#pragma once

#include "dsp/levels/YSaturationCurve.h"
#include "plugin/analyzer/YSpectralAnalyzerAdvanced.h"
#include "plugin/core/effect/YAudioEffectPlugin.h"
#include "plugin/core/effect/YLockedByEffect.h"
#include "plugin/equalizer/YEqualizerAutomation.h"
#include "products/equalizer/YEqualizerProcessorPlugin.h"

/// The equalizer: six bands, an output gain and a soft saturation, with an analyzer behind its curve.
class TolvanetAudioEffectPlugin : public YAudioEffectPlugin
{
public:
    enum Parameter
    {
        kDryWet,
        kGain,
        kSoftSaturation,
        kParameterCount
    };

    static constexpr int kAnalyzerPointCount = 1024;

    /// The six bands, in the list of special parameters.
    static constexpr int kBandsSpecialParameter = 0;

    TolvanetAudioEffectPlugin();

    YEqualizerProcessorPlugin& GetEqualizer() noexcept { return equalizer_; }
    YSpectralAnalyzerAdvanced& GetAnalyzer() noexcept { return analyzer_; }

    void OnParameterChanged(int index) override;
    void OnParametersChanged() override;
    void SerializeCustom(YXMLArchive archive) override;
    void Randomize(double amount) override;
    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) override;
    void ProcessSilence(int frames) override;
    int GetTailLength() override;
    bool CopiesRunningState() const noexcept override { return true; }
    void CopyRunningState(const YAudioEffectPlugin& from) override;
    /// A band that comes or changes its type starts from silence, and the twin plays the old sound alone until it has
    /// settled on the signal (YEqualizerProcessor::GetWarmUpFrames()): faded in at once, a shelf at a low frequency
    /// rose through the fade from its start louder than either setting. The silence that the input held up to the
    /// change counts towards that wait, so that a change after a long silence, or before anything was heard, is heard
    /// at once.
    int StartAnewUnheard() override;
    double GetLongestUnheardStart() const noexcept override { return YEqualizerProcessor::kLongestWarmUp; }
    /// The bands at their loudest together (YEqualizerProcessor::GetLoudestDb()), and the output gain at its highest.
    double GetLoudestGainDb() const override;

protected:
    std::vector<YString> GetFormerParameterKeys() const override
    {
        return YEqualizerProcessorPlugin::GetFixedBandKeys();
    }
    void Prepare(int channelCount, double sampleRate) override;

private:
    /// The gain and the amount of saturation at one place.
    struct HeardFinish
    {
        double gain = 1.0;
        double amount = 0.0;
    };
    /// The output gain and the saturation, which follow the bands. A design that fades in over the host's block is
    /// heard at the gain and saturation where that block ends (`end`), and the design that fades out at those it was
    /// last heard at: each sample is then a plain fade from the old sound into the new one. Had the new design taken
    /// them as they glide, from the old gain, the fade would have run as the square of its share, at twice a fade's
    /// slope where it ends.
    struct FinishAfterBands final : YEqualizerProcessor::Finish
    {
        FinishAfterBands(const YBlockRamp& gainRamp, const YBlockRamp& amountRamp, const HeardFinish& blockEnd,
                         int blockFrames, const TolvanetAudioEffectPlugin& owner) noexcept
            : gain(gainRamp), amount(amountRamp), end(blockEnd), frames(blockFrames), effect(owner)
        {
        }
        void FinishOld(std::span<float> samples, int offset) const noexcept override;
        void FinishNew(std::span<float> samples, int offset) const noexcept override;
        /// Where no fade runs in the block: as the settings glide, or, after a fade earlier in the host's block, at
        /// its end, where the fade left them.
        void FinishUnfaded(std::span<float> samples) const noexcept;
        void Finish(std::span<float> samples, const YBlockRamp& gainFrom, const YBlockRamp& amountFrom) const noexcept;

        YBlockRamp gain;   ///< over the block
        YBlockRamp amount; ///< of saturation, over the block
        HeardFinish end;   ///< where the host's block ends
        int frames;        ///< of the block
        const TolvanetAudioEffectPlugin& effect;
    };

    void DescribeParameters();
    /// Mixes each sample with its saturated self by `amount`, from 0 to 1, which may glide over the block.
    void Saturate(std::span<float> samples, const YBlockRamp& amount) const noexcept;
    /// A sample mixed with its saturated self by `share`, from 0 to 1.
    double Saturated(double sample, double share) const noexcept;
    /// Where the gain moves over a block of `frames` with the saturation on: fades each sample of `samples`, the
    /// block's, from its saturated self at the gain where the block starts into the one at the gain where it ends, as
    /// the saturation's `amount` glides.
    void FadeGainIntoSaturation(std::span<float> samples, int frames, const YBlockRamp& gain,
                                const YBlockRamp& amount) const noexcept;
    /// Follows for how long every channel's input has been silent up to the end of the block.
    void CountSilentInput(const float* const* inputs, int frames) noexcept;
    void PassSilence(int frames) noexcept;

    std::array<YParameterDescription, kParameterCount> parameters_;
    YEqualizerProcessorPlugin equalizer_{*this};
    YEqualizerAutomation bandAutomation_{equalizer_};
    YSpecialParameterDescription bands_;
    std::array<YEqualizerProcessor::ChannelState, kMaxChannels> channels_;
    YSaturationCurve saturation_;
    YLockedByEffect<YSpectralAnalyzerAdvanced> analyzer_{*this, kAnalyzerPointCount};
    int unsettled_ = 0; ///< the samples for which what the equalizer last started anew still runs unheard
    /// The samples of silent input up to the end of the last block, or the most that an int holds where only silence
    /// has come since the effect was prepared.
    int silentFrames_ = 0;
    HeardFinish heardFinish_;
    /// Whether a fade into a new design has run in the host's block under way, which the rest of the block then plays
    /// at the gain and saturation where it ends.
    bool fadedInHostBlock_ = false;
};
