#pragma once

#include "dsp/delay/FadingDelayLine.h"
#include "dsp/delay/InputHistory.h"
#include "dsp/delay/ReplayCursor.h"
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
        bool waits = false; ///< the band before plays on alone while the new one settles unheard (bandReplay_)
    };

    /// Both sides' band over one sample, while `leaving` fades into `band` by `entered` (0..1).
    template <bool kJoins>
    static double Limit(Side& side, double input, bool limited, bool limitedBefore, double entered) noexcept;

    /// The block's samples; `kChanges` where a depth moves, the delay lines fade in or the band joins, so that a block
    /// that holds everything reads each depth once and passes by the fades.
    template <bool kChanges>
    void Widen(const float* const* inputs, float* const* outputs, int frames, const BlockShape& shape) noexcept;

    void DescribeBandParameters();
    /// Keeps the band heard, where it `limited` what was added, to fade out from the next block on, and has the new one
    /// settle first.
    void LeaveBand(bool limited) noexcept;
    /// Designs both sides' band for the edges and resonance set.
    void DesignBand(YAudioFilters::Takeover takeover) noexcept;
    /// Whether a replay that waits may start again on a newer design: so long as the band before, heard alone
    /// meanwhile, plays for no longer than the input kept from the move's block on, however often the band moves.
    bool MayReplayAnew() const noexcept;
    /// Has the band take up the design that waited (designWaits_) and settle on it, to join into it from the band
    /// heard.
    void TakeWaitingDesign() noexcept;
    /// What the band before a new design gives, or the input where none limited it: heard alone while the new one
    /// settles.
    double LimitBefore(Side& side, double input) const noexcept;

    /// Has both sides' band start from rest to hear the recent input at its present design, as far back as it takes to
    /// settle where the input kept reaches back that far (ContinueBandReplay()).
    void StartBandReplay(int frames) noexcept;
    /// Goes on with the band's replay by a block's share of the work; whether it has caught up with the input, so that
    /// the band is heard from this block on.
    bool ContinueBandReplay(int frames) noexcept;
    /// The work (ReplayCursor) that the band's replay takes up in a block of `frames`.
    long long GetBandReplayShare(int frames) const noexcept;

    std::array<YParameterDescription, kParameterCount> parameters_;
    std::array<Side, 2> sides_; ///< left and right
    StageSwitch band_;          ///< whether the band limits what is added
    StageSwitch delays_;        ///< whether the last block ran the delay lines
    /// The band's edges in log10 Hz and its resonance, as last designed.
    using Design = std::array<double, 3>;
    Design design_{};
    bool bandJoins_ = false;  ///< the next block fades the band before a new design into the new one
    bool bandBefore_ = false; ///< whether the band limited what was added before the new design
    /// The next block first has the band settle on the recent input (StartBandReplay()): a new design began a join,
    /// or the band started, since the last block.
    bool settlesBand_ = false;
    InputHistory recentInput_; ///< both channels' input, as the band heard it
    /// Where the band's replay of the recent input stands while it goes on over the blocks after a move, in the count
    /// of recentInput_'s frames: the band before plays on alone meanwhile, and joins into the new one once it has
    /// caught up, as a join that begins where the design moves does.
    ReplayCursor bandReplay_;
    bool replayWaited_ = false;  ///< the replay under way has gone on past a block, and its join waits for it
    long long waitedFrames_ = 0; ///< for how long the band before has played alone while a replay goes on
    /// The design set waits for the band's join, or for a replay that may no longer start again, to end before the band
    /// takes it up and joins into it.
    bool designWaits_ = false;
    /// Each over what was left of the host's block where it began, however the block is cut: the band's join, after
    /// which a design that changed meanwhile joins in turn, and the delay lines' taking in of the signal as they start.
    UnheardStart bandJoin_;
    UnheardStart linesIn_;
    /// The samples for which the delay lines still replay what they took in before settings that were taken at once,
    /// since the band that fed them changed or they started (StartAnewUnheard()).
    int unflushed_ = 0;
};
