#pragma once

#include "dsp/delay/InputHistory.h"
#include "dsp/delay/ReplayCursor.h"
#include "dsp/filters/iir/Cascade.h"
#include "dsp/levels/loudness/YGainCompensationMeter.h"
#include "dsp/primitives/StageJoin.h"
#include "dsp/primitives/UnheardStart.h"
#include "dsp/signal/envelope/YEnvelope.h"
#include "dsp/signal/envelope/YEnvelopeComputer.h"
#include "plugin/core/effect/YAudioEffectPlugin.h"
#include "plugin/core/effect/YTakenAtOnce.h"
#include "plugin/core/parameters/FadeProgress.h"
#include "plugin/modulation/YBlockBuffer.h"
#include "products/waveshaper/ShapeKernel.h"

#include <utility>

/// The wave shaper: every sample passes a transfer curve that the user draws, with an optional DC blocker and an
/// automatic gain control behind it.
class OndrevelAudioEffectPlugin : public YAudioEffectPlugin
{
public:
    enum Parameter
    {
        kDryWet,
        kInputGain,
        kOutputGain,
        kMode,
        kAutomaticGain,
        kAsymmetric,
        kDcBlocker,
        kParameterCount
    };

    static constexpr int kShapeIndex = 0; ///< the curve, among the special parameters

    OndrevelAudioEffectPlugin();

    /// A change of the shape's own parameters (index < 0) is heard from the next block on.
    void OnParameterChanged(int index) override;

    /// Also makes an edited shape heard.
    void OnParametersChanged() override;
    /// Also has a curve built anew heard at once, not joined to the one played before.
    void CommitParameterValues() override;

    bool CopiesRunningState() const noexcept override { return true; }
    /// Where the automatic gain control was switched on at once, until its windows have measured the new settings;
    /// where the DC blocker was, until it has settled and faded in.
    int StartAnewUnheard() override;
    double GetLongestUnheardStart() const noexcept override;
    /// Also plays the curve that the other's last block played, which the host's parameters show only in part.
    void CopyRunningState(const YAudioEffectPlugin& from) override;
    /// Makes room for the curves that the other plays.
    void ReserveToCopy(const YAudioEffectPlugin& from) override;

    void SerializeCustom(YXMLArchive archive) override;
    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) override;

    // For the editor, on the user-interface thread

    /// The drawn curve, guarded by the plug-in lock. Its positions and values lie within 0..1 in either form.
    YEnvelope& GetShape() noexcept { return shape_; }

    /// After the curve was edited: it is heard from the next block on. Makes room for as many points as it has now,
    /// here and in the twin, so that neither the block that builds it nor the one that a twin copies it in allocates.
    void OnShapeEdited();

protected:
    void Prepare(int channelCount, double sampleRate) override;
    /// Builds the curve that a glide of the shape's points across the host's block ends on.
    void OnRampTargets() override;

private:
    static constexpr int kDcBlockerSections = 2;
    /// The samples that the DC blocker fades in at a time.
    static constexpr std::size_t kDcBlockerPiece = 256;
    /// The points for which the curves have room from Prepare() on, before the editor or a loaded state asks for more.
    static constexpr int kRoomForPoints = 64;

    void DescribeSwitches();
    void ResetShape();

    /// Builds the curve anew where its points have changed, keeping the one that the last block played to join it to.
    void BuildCurve();

    /// Makes room in the curves that a block builds and copies for that many points, and for kRoomForPoints at
    /// least: a twin copies the curves of the effect that it joins, whose points the editor adds while blocks play.
    void ReserveCurves(int pointCount);
    /// Off the audio thread, after the editor or a loaded state gave the shape its points: makes room for them in this
    /// instance's curves and in those of each that copies them.
    void MakeRoomForShape();

    /// Plays from here on the curve that `other`'s last block ended on, as its own shape.
    void PlayHeardCurveOf(const OndrevelAudioEffectPlugin& other);

    /// What moves in a block.
    struct Moves
    {
        bool shaping = false;       ///< the settings of the curve, the mix or the input gain
        bool followed = false;      ///< and the automatic gain control settled on them (SettleOn())
        bool judged = false;        ///< or found them no louder, which it follows as they play
        bool inputGain = false;     ///< the input gain glides
        bool fades = false;         ///< from the old settings, kept in fadedFrom_, to the new ones
        bool fadesTogether = false; ///< so, at their output gains, since more than one moves (FadeTogether)
        /// Of the fade that the automatic gain control was told (FollowFade()), where it was: its length and the
        /// samples of it that passed before the block.
        int fadeLength = 0;
        int fadeJoined = 0;

        /// What the automatic gain control made of the settings that the block moves to.
        void Take(YGainCompensationMeter::Settled settled) noexcept
        {
            followed = settled == YGainCompensationMeter::Settled::Taken;
            judged = settled != YGainCompensationMeter::Settled::Untold;
        }
    };

    /// Shapes every channel's block and blocks its offset; `outputGain` is the one that the block ends on.
    Moves ShapeBlock(const float* const* inputs, float* const* outputs, int frames, const YBlockRamp& outputGain,
                     bool compensates);

    /// Without the DC blocker and the automatic gain control, a host's block in which more than one of the mix, the
    /// gains and the curve move fades from the settings where it starts to those where it ends, each at its output
    /// gain: each setting glides on a line of its own, the gains evenly in amplitude or in decibels and the curve one
    /// piece behind, so that together they would pass combinations that no setting on their way plays, louder than
    /// both ends where one rises as another falls.
    struct FadeTogether
    {
        bool inHostBlock = false; ///< the host's block under way fades so
        double fromGain = 1.0;    ///< the output gain where the fade starts
        double toGain = 1.0;      ///< and where it ends
        FadeProgress progress;    ///< before the piece under way
    };
    /// Whether the moves of a block fade together (FadeTogether).
    static bool MoveTogether(bool mix, bool inputGain, bool outputGain, bool curve) noexcept;
    /// Applies the output gains of the fade together to the piece that shaping faded, whose old settings' samples
    /// fadedFrom_ holds.
    void FadeWithOutputGains(float* const* outputs, int frames);

    /// After the DC blocker, which is linear: an offset that the curve makes is blocked before the gain scales it, so
    /// that the gain moves it without the blocker ringing on the step. It glides over the block: evenly in amplitude,
    /// as a fade between the two gains, or evenly in decibels where the input gain glides on the curve's other side
    /// (GainGlide).
    void ApplyOutputGain(float* const* outputs, int frames, const YBlockRamp& ramp, bool inDecibels) const;

    /// The output gain under the automatic gain control. Where it moves alone, the control takes the move at once
    /// (YGainCompensationMeter::TakeOutputScale()): the gain steps to its new value as the control's falls by as
    /// much, and the control's then fades from the old setting at its gain to the new one at the gain that its limits
    /// allow; returns true. Where the settings fade over the block too, the output gain fades with them, from the old
    /// ones at the gain where the block starts to the new ones at the gain where it ends, with the same share at each
    /// sample, and so it does alone where the control cannot take it; the control then fades between the two at its
    /// own gains (FollowFade()), so that each sample lies between the two settings at their gains. A gain ramped
    /// across the block, times that fade, would swing an offset that the control's loudness measure ignores along a
    /// curve that leaves both. Where the settings fade otherwise, across a host's block that comes in pieces or at
    /// once beside a twin's fade, the gain glides over both as ApplyOutputGain() does.
    bool FadeOutputGain(float* const* outputs, int frames, const YBlockRamp& ramp, Moves& moves);

    /// Shapes a channel's block, joined from the curve that the last block played where `joins` (StageJoin).
    void ShapeChannel(ShapeKernel shape, const ShapingRamps& ramps, std::span<const float> input,
                      std::span<float> output, bool joins);

    /// What shaping plays at one end of a block in which the settings move.
    struct Shaping
    {
        ShapeKernel shape = nullptr;
        YEnvelopeComputer* curve = nullptr;
        ShapingRamps held; ///< the settings of that end, held over the block
    };

    /// The settings that shape a block, as the parameters give them and the last block left them.
    struct BlockShaping
    {
        ShapeKernel shape = nullptr;
        YBlockRamp inputGain;
        YBlockRamp mix;
        ShapingRamps ramps;       ///< both, as the shape glides them
        bool joinsCurve = false;  ///< from the curve that the last block played (StageJoin)
        bool blocking = false;    ///< the DC blocker runs, or starts
        bool takenAtOnce = false; ///< the mode and the curve, under the blocker or the automatic gain control
        bool mixAlone = false;    ///< of all the settings, the mix alone moves
        Shaping from;             ///< where the block starts
        Shaping to;               ///< and where it ends
        Shaping played;           ///< what the last block ended at, which a twin's fade plays on
    };
    /// Takes the block's settings from the parameters and from what the last block played, and what moves in it.
    BlockShaping TakeBlockShaping(int frames, bool compensates, Moves& moves);

    /// At a host's block's first piece: whether its moves fade together (FadeTogether), and from where.
    void StartFadeTogether(const BlockShaping& block, const YBlockRamp& outputGainRamp, bool compensates, int frames);

    /// Ends a lag that the block no longer plays: the block then fades from what it played. Returns whether there was
    /// one.
    bool DropLag(Shaping& from, Moves& moves, int frames);

    /// The output gain that the block ends on, and whether the automatic gain control is on.
    struct BlockEnd
    {
        double outputGain = 1.0;
        bool compensates = false;
    };
    /// What a block plays once FollowMove() has followed its move.
    enum class AfterMove
    {
        Shapes, ///< its own settings
        Lags,   ///< the lag that it starts instead (StartsLag())
    };
    /// Settles the DC blocker and the automatic gain control on the settings that the block moves to, where they
    /// follow it now, or starts a lag from `lagsFrom` instead, where that may.
    AfterMove FollowMove(const BlockShaping& block, const Shaping* lagsFrom, const Shaping& target,
                         const YEnvelope& targetShape, BlockEnd end, int frames, Moves& moves);

    /// Shapes each channel's block and blocks its offset: fading from the old settings to the new ones where `fades`.
    void ShapeChannels(const BlockShaping& block, const float* const* inputs, float* const* outputs, int frames,
                       bool fades);

    /// A channel's block in which the settings move while the DC blocker runs. An offset that the shape makes moves
    /// with them, and the blocker, a 20 Hz high-pass, would ring for a tenth of a second on the step of it, far louder
    /// than what either setting plays. So the block fades from the old settings through the blocker as it ran to the
    /// new ones through the blocker that SettleOn() settled on them, which runs on once the fade has ended: each
    /// sample lies between what the two settings give.
    /// Where `followedGain` is above 0, the automatic gain control takes the block as `to` plays it alone at that
    /// output gain (YGainCompensationMeter::FollowSettledBlock()).
    void ShapeMovingChannel(int channel, const Shaping& from, const Shaping& to, StageJoin join,
                            std::span<const float> input, std::span<float> output, double followedGain = 0.0);

    /// Tells the automatic gain control that the block fades from what fadedFrom_ holds (YGainCompensationMeter).
    void FollowFade(int length, int joined, Moves& moves);

    /// A host's block whose pieces glide the shape's points while the DC blocker or the automatic gain control runs
    /// (RampsToOfferedTargets()). Settled on each piece's curve, either would replay its recent input at every piece,
    /// and the control, followed only now and then, would play the pieces between under the gain of a curve played
    /// before; so the block fades from the settings it starts at to those it ends on (OnRampTargets()) across all of
    /// it, as one whole block does, and both settle once, at its first piece, on where it goes. The control then takes
    /// each piece as the end plays it, as it takes a whole block that glides.
    void GlideToTargets(const Shaping& from, ShapeKernel shape, const float* const* inputs, float* const* outputs,
                        int frames, bool blocking, bool compensates, Moves& moves);

    /// The fade of GlideToTargets() across the host's block.
    struct TargetGlide
    {
        Shaping from;
        Shaping to;
        FadeProgress fade; ///< across the host's block, before the piece under way
        /// The output gain at which the automatic gain control follows `to` (SettleOn()), or 0 where it does not.
        double followedGain = 0.0;
        /// Whether the control settled on `to` or found it no louder (SettleOn()).
        bool judged = false;
        bool underWay = false;
    };

    /// Where only the mix moves, to `mix`, and the other settings have held for as long as the blocker's recent input
    /// that SettleOn() replays: settles the blocker on the new mix at once, without a replay. The blocker is linear,
    /// and the shaped signal is the dry one plus the mix times the wet one's difference from it, so its memory under
    /// the new mix is its memory of the dry signal alone plus the mix times its memory of that difference, which it
    /// keeps beside (FollowDryAndWet()). Returns false, and settles nothing, where the settings have not held so long.
    bool SettleOnMix(double mix);

    /// Where the blocker runs, after a channel's block of `frames` was shaped, at the end through `shaping`: keeps the
    /// blocker's memory of the dry signal and of the wet one's difference from it (SettleOnMix()). `shaped` is what
    /// `shaping` gave before the blocker where it held over the block, and is empty otherwise.
    void FollowDryAndWet(int channel, const Shaping& shaping, std::span<const float> shaped, int frames);

    /// Plays the recent input through `shaping`, as an effect set so all along would have: settles the DC blocker
    /// on it where `blocking`, and lets the automatic gain control follow it where the output gain it ends at is above
    /// 0 (YGainCompensationMeter::FollowSettingsTo()), and returns what it made of it: Untold where it did not.
    /// `frames` is the block's, in which it comes.
    YGainCompensationMeter::Settled SettleOn(const Shaping& shaping, bool blocking, double outputGain, int frames);
    /// How many of the last frames that the history keeps the automatic gain control alone takes the new settings'
    /// loudness from, where no blocker settles on them, in a block of `frames`: as many as the host's block leaves time
    /// to replay and measure (ReplayCursor::GetBlockShare()). A quarter of a second replayed at every move of a glide
    /// in short blocks at a high rate would outlast each of them; given too little to measure, the control is told of
    /// the move instead.
    int GetFramesToMeasure(int frames) noexcept;

    // Settling the DC blocker on a move over the blocks after it, while the old settings play on
    // (OndrevelAudioEffectPluginLag.cpp).

    /// A move of the settings under the DC blocker whose replay of the recent input (SettleOn()) would take more work
    /// than the host's block leaves room for (ReplayCursor::GetBlockShare()), as at a high rate in short blocks on many
    /// channels: the old settings play on through the blocker as it ran while a blocker settles on the new ones, part
    /// by part over the blocks after the move, on all that the history holds and on what it takes meanwhile; once that
    /// has caught up, the output fades into the new settings across a host's block, as a move settled at once fades
    /// over its block. The settings that it settles on are those that the host's block ends at, so that a glide in
    /// pieces settles once. A move that comes while the replay runs starts it anew on the newest settings, beside the
    /// old ones that still play, until the move that began the lag has waited for as long as the history reaches
    /// back; one that comes after that, or in the fade, waits for the fade, after which the newest is settled on from
    /// the settings faded to.
    struct Lag
    {
        ShapeKernel fromShape = nullptr; ///< read from lagFromCurve_
        ShapingRamps fromHeld;
        ShapeKernel toShape = nullptr; ///< read from lagToCurve_
        ShapingRamps toHeld;
        ReplayCursor replay;   ///< over history_; its budget counts samples through the curve and the blocker
        long long cost = 1;    ///< of a frame of the replay, over every channel
        bool fromRest = false; ///< the blocker that settles starts from rest, as the one heard did
        bool started = false;  ///< it has replayed its first piece
        FadeProgress fade;     ///< into the new settings, across a host's block, before the piece under way
        bool lagging = false;  ///< the old settings play on, or the fade runs
        bool fading = false;
        bool owed = false; ///< the settings moved on since the lag began, to be settled on after its fade
        int waited = 0;    ///< frames played since the move that began it
        /// The automatic gain control takes what the replay gives as the new settings would have played it, at the
        /// output gain (YGainCompensationMeter::BeginSettled()), and follows the fade into them.
        bool measures = false;
        double followedGain = 0.0; ///< in the fade: as ShapeMovingChannel() takes it
        bool judged = false;       ///< in the fade: the control settled on the new settings or found them no louder
    };

    /// The settings that the host's block under way ends at, through `shape`, and the points of their curve.
    std::pair<Shaping, const YEnvelope*> GetBlockTarget(ShapeKernel shape) noexcept;
    /// Whether a move from `from` to `to`, whose curve is built from `toShape`, is to be settled on over a Lag; and if
    /// so, starts it.
    bool StartsLag(const Shaping& from, const Shaping& to, const YEnvelope& toShape, int frames,
                   bool measures) noexcept;
    /// Starts settling the blocker on `to` from rest or from the first sample replayed, as SettleOn() does.
    void SettleLagOn(const Shaping& to, const YEnvelope& toShape, bool measures) noexcept;
    /// Goes on with the lag's replay by the share of work of a block of `frames`, which ends at `outputGain`; true once
    /// it has caught up with all that the history holds.
    bool ContinueLag(int frames, double outputGain);
    /// A block while the lag runs: the old settings, or the fade into the new ones. `target` is where the host's block
    /// ends (GetBlockTarget()).
    Moves PlayLag(const Shaping& target, const YEnvelope& targetShape, const float* const* inputs,
                  float* const* outputs, int frames, double outputGain);
    /// Where the fade into the lag's new settings begins, under the automatic gain control: what it makes of them.
    void JudgeLag(double outputGain);
    /// After the fade's last piece: the blocker heard goes on from the one settled, and a move that came while the fade
    /// ran is settled on over a lag of its own.
    void EndLagFade(const Shaping& target, const YEnvelope& targetShape) noexcept;
    Shaping GetLagFrom() noexcept;
    Shaping GetLagTo() noexcept;

    // Shaping and the DC blocker (OndrevelAudioEffectPlugin.cpp).

    /// Whether two shapes give the same curve.
    static bool SameCurve(const YEnvelope& a, const YEnvelope& b);

    /// Runs the DC blocker only while it is heard: switched on, it starts from the constant that the curve gave last
    /// and settles unheard before it fades in (UnheardStart). A new effect's starts from rest, and is heard at once.
    void SwitchDcBlocker(bool blocksDc) noexcept;
    /// The samples from the blocker's switch on to where it is heard alone, at the rate prepared.
    int GetDcBlockerStartFrames() const noexcept;
    void BlockDc(int channel, std::span<float> samples) noexcept;
    /// The same with the states given.
    void BlockDc(YIIRFilterStates<kDcBlockerSections>& states, std::span<float> samples) noexcept;

    std::array<YParameterDescription, kParameterCount> parameters_;
    YSpecialParameterDescription shapeParameter_;
    YEnvelope shape_;
    YEnvelopeComputer curve_;
    YEnvelopeComputer heardCurve_;     ///< what the last block played, while the next joins `curve_` to it
    YEnvelope heardShape_;             ///< what `heardCurve_` was built from
    YEnvelope builtShape_;             ///< what `curve_` was built from
    bool curveBuilt_ = false;          ///< since the effect was prepared
    bool curveHeard_ = false;          ///< a block has played `curve_` or one before it since then
    bool joinsCurve_ = false;          ///< the next block joins `curve_` to `heardCurve_`
    YBlockBuffer<float> heardShaping_; ///< a channel's block through `heardCurve_`
    /// Each channel's block through the old settings where the block fades from them (Moves::fades).
    std::array<YBlockBuffer<float>, kMaxChannels> fadedFrom_;
    YEnvelope targetShape_;            ///< where the ramps of the host's block take the shape's points
    YEnvelopeComputer targetCurve_;    ///< built from `targetShape_`
    YEnvelopeComputer glideFromCurve_; ///< what the host's block of a TargetGlide starts on
    TargetGlide targetGlide_;
    FadeTogether fadeTogether_;
    bool rampsShape_ = false; ///< the host's block whose targets were offered last glides the shape's points
    YGainCompensationMeter automaticGain_;
    YIIRFilterSet<kDcBlockerSections> dcBlocker_;
    std::array<YIIRFilterStates<kDcBlockerSections>, kMaxChannels> dcBlockerStates_;
    /// The blocker settled on the settings that a block moves to, by channel.
    std::array<YIIRFilterStates<kDcBlockerSections>, kMaxChannels> settledStates_;
    /// The blocker on each channel's dry signal, the input after the input gain, while it runs (SettleOnMix()).
    std::array<YIIRFilterStates<kDcBlockerSections>, kMaxChannels> dryStates_;
    /// The same on the wet signal's difference from the dry one.
    std::array<YIIRFilterStates<kDcBlockerSections>, kMaxChannels> wetStates_;
    YBlockBuffer<float> dryBlock_; ///< a channel's block of the dry signal
    YBlockBuffer<float> wetBlock_; ///< and of the wet one's difference from it
    /// Played since the settings but the mix last moved, while the blocker ran settled, or since it started from rest
    /// with its memories of the dry and the wet signal, up to the history's length.
    int heldFrames_ = 0;
    InputHistory history_;                                       ///< what the blocker takes to settle on new settings
    std::array<std::vector<float>, kMaxChannels> settledOutput_; ///< what SettleOn() plays, by channel
    ShapeKernel playedShape_ = nullptr;                          ///< by the last block, since the effect was prepared
    bool followOwed_ = false;     ///< the settings moved in an earlier piece that the control has not followed
    int followedFrames_ = 0;      ///< played since the automatic gain control last followed a move
    bool blocksDc_ = false;       ///< the DC blocker's switch in the last block
    UnheardStart dcBlockerStart_; ///< the DC blocker switched on, until it is heard alone
    bool dcBlockerHeard_ = false; ///< alone, in the last block
    bool played_ = false;         ///< since the effect was prepared
    std::array<float, kMaxChannels> lastShaped_{}; ///< what the curve gave last, by channel

    // The settling over the blocks after a move (Lag).
    Lag lag_;
    YEnvelopeComputer lagFromCurve_; ///< what the lag plays on
    YEnvelope lagFromShape_;         ///< what `lagFromCurve_` was built from
    YEnvelopeComputer lagToCurve_;   ///< what the lag settles on
    YEnvelope lagToShape_;           ///< what `lagToCurve_` was built from

    bool goesOnFromCopy_ = false; ///< from CopyRunningState() to the next block
    bool compensated_ = false;    ///< whether the last block ran the automatic gain control
    /// Samples before a control switched on at once has measured a window, or a blocker switched on is heard alone.
    int unheard_ = 0;
    /// The last CommitParameterValues() took at once a curve that the next block was to join from `heardCurve_`.
    bool curveTakenAtOnce_ = false;
    ShapingRamps playedHeld_; ///< the input gain and the mix that the last block ended at
    /// Beside a twin's fade the block plays the new settings through a blocker settled on them, which the fade joins.
    YTakenAtOnce shapingTakenAtOnce_{*this};
};
