#pragma once

#include "dsp/levels/YSaturationCurve.h"
#include "plugin/core/effect/YAudioEffectPlugin.h"
#include "plugin/core/effect/YChainJoin.h"

#include <array>
#include <atomic>
#include <optional>

/// The limiter. It has no look-ahead and no memory: every sample passes a saturation curve that never exceeds full
/// scale, and then a generator of the second to fifth harmonics.
class SebboltAudioEffectPlugin : public YAudioEffectPlugin
{
public:
    enum Parameter
    {
        kGain,
        kOutputGain,
        kDryWet,
        kThreshold,
        kEvenHarmonics,
        kMode,
        kHarmonics,
        kHarmonicsGain,
        kSecondHarmonic,
        kThirdHarmonic,
        kFourthHarmonic,
        kFifthHarmonic,
        kParameterCount
    };

    SebboltAudioEffectPlugin();

    void OnParameterChanged(int index) override;
    void OnParametersChanged() override;
    void SerializeCustom(YXMLArchive archive) override;
    void AfterLoad() override;
    void CommitParameterValues() override;
    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) override;
    bool JoinsChains() const noexcept override { return true; }

    /// The saturation curve of the present mode and threshold, copied under the plug-in lock.
    YSaturationCurve GetCurve() const;

    /// The largest input sample of each block after the input gain, smoothed from block to block (linear, 0 before
    /// the first block). Written by the audio thread; any thread may read it.
    double GetInputLevel() const noexcept { return inputLevel_.load(std::memory_order_relaxed); }

protected:
    /// Forgets the chain that played: the first block starts from the settings as they are committed.
    void Prepare(int channelCount, double sampleRate) override;
    /// Takes the curve that the threshold's ramp ends on with the host's block.
    void OnRampTargets() override;

private:
    /// What the chain does to every sample of a block: the settings of its stages, taken once a block.
    struct Chain
    {
        YSaturationCurve curve;
        int mode = 0; ///< the item of Mode, which tells the threshold's glide from a change of the curve's kind
        double inputGain = 1.0;
        bool saturating = true;
        double wet = 1.0;
        double even = 0.0;
        bool harmonicsOn = false;
        double harmonicsGain = 1.0;
        std::array<double, 4> harmonics{}; ///< the 2nd to the 5th, before the mix
        double outputGain = 1.0;

        friend bool operator==(const Chain&, const Chain&) = default;
    };

    void DescribeSaturation();
    void DescribeHarmonics();
    /// The curve of the mode and the threshold as they stand; under the plug-in lock.
    YSaturationCurve CurveOfSettings() const;
    bool IsSaturating() const noexcept;
    void UpdateSaturationEnabling();
    Chain TakeChain(int frames);
    void Play(const Chain& chain, const float* const* inputs, float* const* outputs, int frames) const;
    /// Whether the chains differ only in the threshold, which glides in pieces of the block as the host automates it.
    static bool DiffersInThresholdAlone(const Chain& from, const Chain& to) noexcept;
    /// At the first piece of a host's block, whether the block fades into the chain of the curve that the threshold's
    /// ramp ends on, rather than following the ramp piece by piece.
    bool FadesIntoRampTarget(const Chain& chain) const noexcept;
    void Saturate(const Chain& chain, const float* const* inputs, float* const* outputs, int frames) const;
    void AddHarmonics(const Chain& chain, float* const* channels, int frames) const;

    std::array<YParameterDescription, kParameterCount> parameters_;
    bool harmonicsOn_ = false;
    YSaturationCurve curve_;
    double inputGain_ = 1.0;
    /// The chain of the last block, or before the first one the chain of the settings in which it starts; audio
    /// thread only.
    std::optional<Chain> played_;
    bool heard_ = false; ///< a block has been played since Prepare()
    /// Where the chain changes, the fade from the chain that played, `joined_`, into the new one: each sample lies
    /// between what the two make of it, and so never beyond the louder.
    YChainJoin join_;
    Chain joined_;
    /// The curve at the end of the host's block across which the threshold ramps (OnRampTargets()).
    YSaturationCurve rampTarget_;
    /// Where the threshold ramps beside another change, the host's block fades from the chain that played into the one
    /// of its ends: the ramp's pieces, each taken into the fade under way, would step the new chain at every piece.
    bool fadingIntoRampTarget_ = false;
    std::atomic<double> inputLevel_ = 0.0;
};
