#pragma once

#include "dsp/delay/FadingDelayLine.h"
#include "dsp/delay/InputHistory.h"
#include "dsp/primitives/StageSwitch.h"
#include "dsp/primitives/UnheardStart.h"
#include "plugin/core/effect/YAudioEffectPlugin.h"
#include "products/stereoexpander/ResonantBand.h"

/// The stereo expander. It adds a share of left minus right, band-limited and also delayed if asked, to the left
/// channel and takes it from the right one, so the mono sum never changes. Other layouts pass unchanged.
class GulvaneAudioEffectPlugin : public YAudioEffectPlugin
{
public:
    enum Parameter
    {
        kDepth,
        kHighPassFrequency,
        kLowPassFrequency,
        kResonance,
        kDelay,
        kDelayDepth,
        kParameterCount
    };

    GulvaneAudioEffectPlugin();

    void OnParametersChanged() override;
    void CommitParameterValues() override;
    void Load(YXMLItem& item) override;
    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) override;
    bool IsSilent() override;
    int GetTailLength() override;
    bool CopiesRunningState() const noexcept override { return true; }
    void CopyRunningState(const YAudioEffectPlugin& from) override;
    int StartAnewUnheard() override;
    double GetLongestUnheardStart() const noexcept override;

protected:
    std::vector<YString> GetFormerParameterKeys() const override;
    void Prepare(int channelCount, double sampleRate) override;

private:
    struct Side
    {
        ResonantBand band;
        ResonantBand leaving;                 ///< the band before a new design, which fades out from the change on
        YAudioFilters::FadingDelayLine delay; ///< what was added to the side, delayed
    };

    /// What a block does beside adding the sides by its two depths.
    struct BlockShape
    {
        YBlockRamp depth;
        YBlockRamp delayDepth;
        bool delays = false;       ///< the delay lines run
        bool delaysFadeIn = false; ///< and take the signal in over the host's block (linesIn_)
        int glideFrames = 0;       ///< left in the host's block, over which a new delay fades in
        bool limitsBand = false;
        bool joins = false; ///< the band before a new design fades into the new one (bandJoin_)
    };

    /// Both sides' band over one sample, while `leaving` fades into `band` by `entered` (0..1).
    template <bool kJoins>
    static double Limit(Side& side, double input, bool limited, bool limitedBefore, double entered) noexcept;

    /// The block's samples; `kChanges` where a depth moves, the delay lines fade in or the band joins, so that a block
    /// that holds everything reads each depth once and passes by the fades.
    template <bool kChanges>
    void Widen(const float* const* inputs, float* const* outputs, int frames, const BlockShape& shape) noexcept;

    void DescribeBandParameters();
    /// Has both sides' band hear the recent input from rest at its present design, where that input reaches back
    /// far enough for the band to settle.
    void SettleBandOnRecentInput() noexcept;

    std::array<YParameterDescription, kParameterCount> parameters_;
    std::array<Side, 2> sides_; ///< left and right
    StageSwitch band_;          ///< whether the band limits what is added
    StageSwitch delays_;        ///< whether the last block ran the delay lines
    /// The band's edges in log10 Hz and its resonance, as last designed.
    using Design = std::array<double, 3>;
    Design design_{};
    bool bandJoins_ = false;  ///< the next block fades the band before a new design into the new one
    bool bandBefore_ = false; ///< whether the band limited what was added before the new design
    /// The next block first has the band settle on the recent input (SettleBandOnRecentInput()): a new design began
    /// a join, or the band started, since the last block.
    bool settlesBand_ = false;
    InputHistory recentInput_; ///< both channels' input, as the band heard it
    /// Each over what was left of the host's block where it began, however the block is cut: the band's join, which a
    /// design that changes meanwhile joins as it goes on, and the delay lines' taking in of the signal as they start.
    UnheardStart bandJoin_;
    UnheardStart linesIn_;
    /// The samples for which the delay lines still replay what they took in before settings that were taken at once,
    /// since the band that fed them changed or they started (StartAnewUnheard()).
    int unflushed_ = 0;
};
