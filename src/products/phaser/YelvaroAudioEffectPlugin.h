#pragma once

#include "dsp/delay/ReplayCursor.h"
#include "dsp/signal/generator/Wave.h"
#include "plugin/core/parameters/FadeProgress.h"
#include "plugin/core/parameters/YPhaseFade.h"
#include "plugin/modulation/LoopGlide.h"
#include "plugin/modulation/YBlockBuffer.h"
#include "plugin/modulation/YModulationPluginBase.h"
#include "plugin/modulation/YWetSaturator.h"
#include "products/phaser/AllPassChainPair.h"
#include "products/phaser/HeardChainOutput.h"
#include "products/phaser/SweepEnds.h"

#include <array>
#include <cstdint>

/// The phaser: mixes the signal with a copy that has been through up to 100 all-pass stages, which the LFO sweeps.
class YelvaroAudioEffectPlugin : public YModulationPluginBase
{
public:
    enum Parameter
    {
        kDryWet,
        kMinFrequency,
        kMaxFrequency,
        kRate,
        kFeedback,
        kStageCount,
        kPhaseDifference,
        kSaturation,
        kShapeMode,
        kInvertFeedback,
        kSync,
        kParameterCount = kSync + int{YAudioPluginHostSync::kParameterCount}
    };

    YelvaroAudioEffectPlugin();

    void OnParametersChanged() override;
    /// A stored state's count of stages is heard at once, or once a longer chain has settled over the blocks after it
    /// where its replay would outlast one (StartsCountLag()); any other new count fades in over the block.
    void AfterLoad() override;
    /// Takes a new count of stages at once too, as every other setting: where the settings of a block are faded into
    /// from the old ones, a fade of the stages within it would only come later.
    void CommitParameterValues() override;
    void ProcessSilence(int frames) override;
    int GetTailLength() override;
    bool CopiesRunningState() const noexcept override { return true; }
    void CopyRunningState(const YAudioEffectPlugin& from) override;
    /// The feedback's polarity changes nothing while there is no feedback, and none ended the last block.
    bool HearsStepOf(int index) const noexcept override;
    /// Where a pair's chain lags, or is to lag from this block on (Lag), until the last such chain has faded into what
    /// settled for it: a lagging chain plays on at its old count, mode, polarity, offsets or ends under the new
    /// settings, which neither setting plays.
    int StartAnewUnheard() override;
    /// A lag that fades, and one from rest after it, over all that the chains keep at the most, through the most
    /// stages, in host's blocks as long as the last one.
    double GetLongestUnheardStart() const noexcept override;

protected:
    void Prepare(int channelCount, double sampleRate) override;
    void ProcessModulated(const float* const* inputs, float* const* outputs, int frames) override;
    /// Taken at once with the rest, where every chain can take up what it would hold under the new shape within the
    /// host's block (TakeUpShape()). Where one could not, and the shape alone moved, joined as in any other block: the
    /// chain would play on with what the old shape's corners left in its stages at the new shape's.
    YEffectShape::BesideSwitch GetShapeBesideSwitch() const noexcept override;

private:
    /// The sweep's two ends, log10 Hz.
    struct LogEnds
    {
        double min = 0.0;
        double max = 0.0;
    };
    struct Lag;

    void DescribeSweepParameters();
    void DescribeChainParameters();
    void ResetChains() noexcept;
    /// Where `retuned`, a chain that takes a new count replays what it heard at the corners that the settings as they
    /// stand give (RetuneHeard(), Shrink()): at the next block where the LFO is synchronised to the song, whose phase
    /// is known only there (Grow()). A chain that grows where its replay would outlast a host's block as long as the
    /// last one grows at the next block too, which knows how long it may take (StartsCountLag()). Where `remapped`,
    /// the count waits for the next block, where the chain takes it up with the new shape mode (TakeUpRemapped()).
    void TakeStageCount(bool retuned = false, bool remapped = false) noexcept;
    /// Writes the corners at which a pair of channels would have heard the frames it kept within `reach` under the
    /// settings as they stand, which are taken at once.
    void RetuneHeard(int pair, HeardChainOutput::Reach reach = HeardChainOutput::Reach::Recent) noexcept;
    /// Where a new shape mode was taken at once, has every chain take up what it would hold had it always heard the
    /// sweep as it runs now, at the count of stages as it stands, with the feedback `feedback`: the LFO's new shape and
    /// rate, and each channel's new offset, taken with the mode, sound only from the block after it, and the old
    /// sweep's corners mapped anew would leave a chain ringing where the new sweep has never stood. A chain whose
    /// replay of all that it kept would take longer than the host's block leaves time for in the piece of `frames`
    /// plays on in the old mode while that settles over the blocks that follow (Lag), and then fades into it.
    void TakeUpRemapped(double feedback, int frames) noexcept;
    /// Where settings taken at once gave the LFO a new rate, which the block under way is the first to hear, has every
    /// chain take up what it would hold had its LFO always run so, as a new shape mode does (TakeUpRemapped()): the
    /// stages' memory of the old sweep, swept anew at another rate under a ringing loop, would play louder than either
    /// rate beside the twin's fade. Where the LFO fades into the song's phase, the chain takes up the new rate with it
    /// (FadeOffsets()).
    void TakeUpRate() noexcept;
    /// Where settings taken at once gave the LFO a new shape beside a twin's fade, taken at once with them, which the
    /// block under way is the first to hear, has every chain take up what it would hold had its LFO always had that
    /// shape, as a new shape mode does (TakeUpRemapped()), where each can within the host's block of `frames`: the
    /// stages would otherwise hold what the old shape's corners left in them where the new shape's stand elsewhere,
    /// and the loop would take that round again, louder than either shape plays. A new shape that the LFO joins under
    /// a loop that rings, `ringing`, lags instead (LagOnShape()).
    void TakeUpShape(int frames, bool ringing) noexcept;
    /// Where the LFO starts to join a new shape under a loop that rings: has every pair's chain play on under the shape
    /// heard before it while a memory settles under the new one (Lag::readsLeavingShape), and then fade into it, and
    /// the join end at once. Swept through the joined shape, the stages meet echoes that went round the loop under the
    /// old one, some 5,500 samples a round in slow stages, and the loop takes up what the moving corners add, louder
    /// than every shape on the way; the fade lies between what the two shapes give. Where another setting that is heard
    /// (HearsStepOf()) moves or glides beside it, a pair's chain fades already, its offset or ends fade, or its count
    /// moves, the shapes join as before.
    void LagOnShape(bool ringing) noexcept;
    /// Whether a pair's chain is to take up a new shape over a lag (LagOnShape()); and if so, starts it.
    bool StartsShapeLag(int pair, std::array<int, 2> channels) noexcept;
    /// The shape heard before the one that a lag settles under (Lag::readsLeavingShape), read as GenerateLfoBlock()
    /// reads the LFO.
    void ReadLeavingShape(const YBlockRamp& reading, std::span<float> corners) const noexcept;
    /// Whether every pair's chain can take up a new shape mode at once within a host's block of `frames`, rather than
    /// over a lag (TakeUpRemapped()).
    bool RemapsAtOnce(int frames) const noexcept;
    /// Has the chain of a pair take the count of stages as it stands at once, from what it would hold had it heard
    /// all that it kept at that count (at the corners that the settings give, where `retuned`), with the feedback
    /// `feedback`. Where that replay would outlast what the host's block leaves time for, the chain grows over a lag
    /// instead (StartsCountLag()).
    void Grow(int pair, bool retuned, double feedback) noexcept;
    /// Has the chain of a pair take the smaller count of stages as it stands at once, from what it would hold had it
    /// heard what it kept at that count at the corners that the settings give, with the feedback `feedback`: the first
    /// stages of a longer loop hold what its feedback took from its last. Returns false, changing nothing, where the
    /// replay would outlast what a host's block of `frames` leaves time for; the count then fades in over the block
    /// as a glide's does.
    bool Shrink(int pair, double feedback, int frames) noexcept;

    /// The dry/wet and the saturation over a block, each a share (0..1) at every sample.
    struct WetMix
    {
        YBlockRamp dryWet;
        YBlockRamp saturation;
    };
    /// Writes the outputs of the first `laneCount` lanes from the wet signal, saturated, beside the dry one, by `mix`.
    void MixSaturated(const AllPassChainLane (&lanes)[2], int laneCount, const WetMix& mix,
                      std::span<const AllPassChainPair::Frame> phased) const noexcept;

    /// Each channel's stages' frequency over the block, as a share of half the sample rate, at the offset that it
    /// fades from and at the one that it fades to, or where the sweep's ends fade (FadesEnds()), at the ends that they
    /// fade from and at those that they fade to. A lagging chain's settling memory hears the feedback `feedback`
    /// (DeferOffsets()). Where the loop rings, `ringing`, a move of the sweep's ends may fade.
    void RenderCorners(int frames, double feedback, bool ringing);
    struct RenderedCorners;
    /// Sets each channel's offset over the block under way (offsets_): the one that its phase difference puts it at,
    /// and where that or the song's phase moves, the one that it moves to too.
    void FadeChannelOffsets();
    /// Reads a channel's LFO over the piece of `frames` into its corners, and where its offset fades, at the offset
    /// that it fades to, adding each to `rendered`.
    void ReadCorners(int channel, int frames, RenderedCorners& rendered);
    /// The offsets, in cycles, at which a channel's LFO is read over the piece of `frames`: along a slow move of its
    /// offset, which then holds at its end (SweepMapping::GlidesAlong()), or else from the offset that it fades from,
    /// at the rate that a lagging chain reads at.
    YBlockRamp TakeReading(int channel, int frames) noexcept;
    /// Keeps the swing of the corners in `rendered` that were read from the shape as it sounds, while it joins a new
    /// one, across the piece of `frames`.
    void KeepJoinedSwing(RenderedCorners& rendered, int frames) const noexcept;
    /// Where the sweep's ends glide (SweepEnds::Map()), maps the corners of the `channels` that no lag holds at its
    /// own ends, each by its mode of `modes`, and points scales_ and toScales_ at what their stages' memory is scaled
    /// by over the piece of `frames`.
    void MapGlidingEnds(int frames, std::span<const ShapeMode> modes, std::span<const std::span<float>> channels);
    /// Where the sweep's ends fade (FadesEnds()), maps each channel's corners over the piece of `frames` between the
    /// ends that the fade goes from, and those at the offset that it fades to, or its one offset, between the ends that
    /// it goes to. `readings` gives the offsets at which each channel's LFO was read.
    void MapAcrossEndsFade(int frames, std::span<const YBlockRamp> readings);
    /// Fills `corners` with the stages' frequency over as many frames from the `back`-th before the block on (as many
    /// as `corners` holds where 0), at `offset` cycles, between ends that hold at `logFrom` and `logTo` (log10 Hz).
    void RenderHeardCorners(double offset, double logFrom, double logTo, std::span<float> corners,
                            std::size_t back = 0) const noexcept;
    /// Where a pair's chain would take longer to take up what it would hold at the offsets that a channel moves to
    /// than the host's block leaves time for, has it play on at the old ones while that settles (Lag), and sets
    /// offsets_ to what the chain of every pair that lags plays over the piece of `frames`.
    void DeferOffsets(int frames, double feedback) noexcept;
    /// How far the LFO's phase jumped, in cycles, since it was expected at the end of the piece before; and expects it
    /// at the end of the piece of `frames` under way.
    double TakePhaseJump(int frames) noexcept;
    /// Whether a pair's lag, before it fades, has nothing left to settle: its count, mode, rate, polarity, shape and
    /// offsets have come back to those of the chain that plays on.
    bool SettlesNothing(int pair) const noexcept;
    /// Where the fade of a pair's lag into its settled memory ended with the last piece: has the chain play where it
    /// settled, and answers whether the pair lags on, settling anew at its `channels`' offsets or count where those
    /// have moved on since, over the piece of `frames`. Where neither has, the lag ends and the offsets stand.
    bool LagsOnAfterFade(int pair, std::array<int, 2> channels, int frames) noexcept;
    /// Moves a lagging pair's settling memory on over the piece of `frames` (Settle()), and starts the fade into it
    /// at a host's block's start once it has heard all that it is to, across that block at least.
    void SettleTowardsFade(int pair, int frames, double feedback) noexcept;
    /// Sets the offsets_ of a lagging pair's `channels` over the piece of `frames`: those at which its chain plays on,
    /// and, while it fades into its settled memory, those at which that settled.
    void PlayLagOffsets(int pair, std::array<int, 2> channels, int frames) noexcept;
    /// Whether the offsets of a pair of `channels` start to fade in the piece of `frames`, by more than a glide, where
    /// the chain could not take up the new ones within the host's block; and if so, starts its lag.
    bool StartsLag(int pair, std::array<int, 2> channels, int frames) noexcept;
    /// Whether a pair's chain is to take up a new shape mode over a lag (TakeUpRemapped()); and if so, starts the lag,
    /// which settles a memory for the mode and the count as they stand while the chain plays on as it was.
    bool StartsModeLag(int pair, std::array<int, 2> channels) noexcept;
    /// Whether a pair's chain is to grow where the replay of what it heard through the new count would take longer
    /// than the host's block leaves time for, none of its offsets moving; and if so, starts a lag that settles a memory
    /// for the new count while the chain plays on at its old one.
    bool StartsCountLag(int pair, std::array<int, 2> channels, int frames) noexcept;
    /// The offsets, in cycles, from which a pair's two `channels` fade over the block under way, and to which.
    std::array<double, 2> GetOffsetsFrom(std::array<int, 2> channels) const noexcept
    {
        return {offsets_[channels[0]].from, offsets_[channels[1]].from};
    }
    std::array<double, 2> GetOffsetsTo(std::array<int, 2> channels) const noexcept
    {
        return {offsets_[channels[0]].to, offsets_[channels[1]].to};
    }
    /// How much of a replay a pair of channels may run over `frames`, in frames times stages: the pairs share the
    /// block's work (ReplayCursor::GetBlockWork()) evenly, unrounded.
    double GetReplayBudget(int frames) const noexcept;
    /// How many frames a lagging pair's settling memory hears through `stageCount` stages over a piece of `frames`:
    /// as many as the block's budget pays for at their stages (GetReplayBudget()), so that a lag lasts as long as its
    /// stages take, but no more than a share of the block's work pays for at what each frame of it measures, its
    /// stages and its own work, reading its corners and closing the loop, which through a few stages outweighs
    /// theirs. At least one. Every lag keeps this pace, and every forecast of one reads it.
    long long GetLagFrames(int frames, int stageCount) const noexcept;
    /// In how many host's blocks of `length` frames, the first included, a lag's replay that finds `historyFrames` to
    /// replay at the first reaches the end of what its pair heard, which gains each block's frames (GetLagFrames()).
    long long GetLagBlocks(long long historyFrames, int length, int stageCount) const noexcept;
    /// How long the fade from a lagging chain into its settled memory lasts where `length` frames are left of the
    /// host's block in which it starts: across them, or across the shortest fade where that is longer.
    int GetLagFadeLength(int length) const noexcept;
    /// Whether a pair's chain may start to lag in the coming block, with what settings taken at once gave it: a new
    /// count, shape mode, polarity, rate or phase difference, where a replay of all that it kept through the count as
    /// it stands would outlast a host's block as long as the last one.
    bool MayStartLag(int pair) const noexcept;
    /// Samples from the coming block's start until a pair's chain, which lags or may start to (MayStartLag()), has
    /// faded into what settled for it, in host's blocks as long as the last one, at the most: 0 where it does neither.
    int GetLagLeft(int pair) const noexcept;
    /// Starts a lagging pair's settling memory on the last `frames` that the pair heard.
    void StartReplay(int pair, std::size_t frames) noexcept;
    /// Moves a lagging pair's settling memory on by as much of what it heard as the piece of `frames` leaves time for.
    void Settle(int pair, int frames, double feedback) noexcept;
    /// Runs a pair of channels, `channels`, one of whose offsets moves, or whose sweep's ends move (FadesEnds()), over
    /// the piece of `fade` (YPhaseFade): the chain at the old offsets and ends, which `lanes` give, into `leaving`, and
    /// the chain at the new ones, which `movedLanes` give, into `phased`, for MixFade() to fade between.
    void FadeOffsets(int pair, std::array<int, 2> channels, const AllPassChainLane (&lanes)[2],
                     const AllPassChainLane (&movedLanes)[2], double feedbackFrom, double feedbackTo,
                     const YPhaseFade& fade, std::span<AllPassChainPair::Frame> phased,
                     std::span<AllPassChainPair::Frame> leaving);
    /// Writes the outputs of the first `laneCount` lanes from the wet signal of the chain at the old offsets or ends,
    /// `leaving`, faded into that of the chain at the new ones, `phased`, by the shares of `fade`, under `mix`; a
    /// dry/wet or saturation that glides over the same shares fades with them, from its old setting under the first
    /// into its new one under the second. `phased` is overwritten.
    /// The dry/wet and saturation that a lag holds (Lag::holdsMix) stand in for the old settings under the first.
    void MixFade(const AllPassChainLane (&lanes)[2], int laneCount, const WetMix& mix, const YPhaseFade& fade,
                 const Lag& lag, std::span<const AllPassChainPair::Frame> leaving,
                 std::span<AllPassChainPair::Frame> phased) const noexcept;
    /// Has the lag of `pair`, which starts in the piece under way, hold the dry/wet and saturation that the piece
    /// starts at, where either moves in it (Lag::holdsMix).
    void HoldMix(int pair) noexcept;
    /// Whether the sweep's ends, which move over the piece of `frames`, are taken up by a fade across the host's block
    /// from every chain at the old ends into the chain that would have run at the new ones all along, rather than by a
    /// glide (SweepEnds); and if so, sets endsFade_. A glide moves the stages' corners under the loop, which takes up
    /// what the moving corners add, and near its resonance, inverted above all, swells beyond every setting on the way;
    /// without a feedback the stages' memory, scaled as the corners move, follows them as a tone's pitch does. The fade
    /// starts where the loop rings, `ringing`, the ends are heard where the move starts from, no pair lags, no count of
    /// stages moves beside them, and every pair's replay fits what the host's block leaves time for; it goes on over
    /// the host's block's later pieces. Where a replay does not fit, a far move lags (StartsEndsLag()). An offset that
    /// fades beside it over the same shares fades with it, into the chain that takes up the new offset at the new
    /// ends: the ends would otherwise glide on beyond the host's block under the ringing loop of the chain that took up
    /// the new offset at the old ones. The chains at the old ends play on at the LFO's rate before the fade
    /// (EndsFade::readingStep).
    bool FadesEnds(int frames, bool ringing) noexcept;
    /// Where the sweep's ends start a move under a ringing loop, from `from` to `to`, that the chains cannot take up
    /// by a fade within the host's block, since a replay of what they heard would outlast what it leaves time for:
    /// whether the move is far enough for a lag to reach the new ends sooner than a glide, which would carry the
    /// stages' corners under the loop for longer than the lag takes, and if so, starts one for every pair, each
    /// chain playing on at the old ends while a memory settles at the new ones, and then fading into it (Lag).
    /// A host's automation moves the ends by so little in a block that they glide there as fast as a lag would.
    bool StartsEndsLag(const LogEnds& from, const LogEnds& to) noexcept;
    /// Where every pair's chain started to lag on its offsets in the piece under way (StartsLag()), as the sweep's
    /// ends start a move from `from` to `to` under a ringing loop: has each lag play on at the old ends too, while its
    /// memory settles anew at the new ones, and returns true. Beside a lag the ends would glide on under the loop of
    /// the chain at the old offsets and then fade into one that never heard the glide, louder than either setting.
    bool TakesEndsOverOffsetLags(const LogEnds& from, const LogEnds& to) noexcept;
    /// Whether a pair's chain plays on at the sweep's old ends while a memory settles at the new ones
    /// (StartsEndsLag()).
    bool LagsOnEnds(int pair) const noexcept { return lags_[pair].lagging && lags_[pair].readsEnds; }
    /// Maps the corners rendered for the channels of every pair that lags on the sweep's ends (LagsOnEnds()) between
    /// the ends that its lag plays at, and those at the offset that a channel fades to between the ends that the lag
    /// settles at, each by its mode of `modes`; and moves the others, in the order rendered (each channel's corners,
    /// then those it fades to), to the front of `rendered` and `modes`. Returns how many those are.
    std::size_t MapEndsLags(std::span<std::span<float>> rendered, std::span<ShapeMode> modes) const noexcept;
    /// Maps the LFO's values to the stages' frequency between ends that hold at `logFrom` and `logTo` (log10 Hz), by
    /// `mode`.
    void MapHeld(ShapeMode mode, double logFrom, double logTo, std::span<float> values) const noexcept;
    /// The shape mode as it stands.
    ShapeMode GetShapeMode() const noexcept { return parameters_[kShapeMode].GetItem<ShapeMode>(); }
    /// The shape mode by which a channel's corners over the block under way are mapped: the one that its lagging chain
    /// plays on in, where it lags.
    ShapeMode GetReadingMode(int channel) const noexcept;
    /// What the feedback as it stands is multiplied by in a pair's chain over the block under way: -1 where the chain
    /// lags at the other polarity.
    double GetReadingTurn(int pair) const noexcept;
    /// Over how many frames a new feedback glides beyond the host's block, as long as the loop's echoes take to fall
    /// (LoopGlide).
    int GetEchoFallLength() const noexcept;
    /// The most stages that the chains run in this block.
    int GetLongestChain() const noexcept;

    std::array<YParameterDescription, kParameterCount> parameters_;
    YWetSaturator saturator_;
    LoopGlide feedbackGlide_; ///< of the feedback's square root, as the parameter holds it
    // Over the block under way
    YParameterDescription::Real::RampEnds difference_; ///< of the phase difference, in cycles
    YParameterDescription::Real::RampEnds dryWetEnds_;
    YParameterDescription::Real::RampEnds saturationEnds_;
    /// Over how many frames before the block under way the phase difference and the sweep's ends held still.
    std::size_t steadyCornersFrames_ = 0;
    YBlockRamp minFrequency_; ///< the sweep's ends as set, in log10 Hz
    YBlockRamp maxFrequency_;
    YParameterDescription::Real::RampEnds minFrequencyEnds_; ///< of those ramps
    YParameterDescription::Real::RampEnds maxFrequencyEnds_;
    SweepEnds ends_; ///< as heard
    /// A move of the sweep's ends that the chains take up by a fade across the host's block (FadesEnds()).
    struct EndsFade
    {
        double fromMin = 0.0; ///< log10 Hz, the ends at which the chains as they stood play on
        double fromMax = 0.0;
        double toMin = 0.0; ///< log10 Hz, the ends that the chains take up
        double toMax = 0.0;
        YPhaseFade shares{}; ///< over the piece under way; its offsets stay 0
        /// Cycles a sample by which the chains at the old ends read the LFO ahead of its phase: where the LFO's rate
        /// moved as the fade began, they play on at the one that they ran at, as the settings that they stand for do.
        /// Swept at the new rate, a loop that rings at the old ends shifts its echoes' pitch where no setting does.
        double readingStep = 0.0;
        double readingAhead = 0.0; ///< cycles, how far they read ahead at the piece under way
        bool underWay = false;
    };
    EndsFade endsFade_;
    ShapeMode mappedMode_ = ShapeMode::Linear; ///< at the last CommitParameterValues()
    bool invertedHeard_ = false;               ///< the feedback's polarity at the last CommitParameterValues()
    std::array<AllPassChainPair, kMaxChannels / 2> chains_;
    std::array<HeardChainOutput, kMaxChannels / 2> heard_; ///< what each chain gave lately

    std::array<YPhaseFade, kMaxChannels> offsets_; ///< of each channel's LFO, over the block under way
    /// A pair's chain as it stood where its offsets or the sweep's ends began to move, which plays on at the old ones
    /// while the fade runs.
    struct OldOffsets
    {
        AllPassChainPair chain;
        bool underWay = false;
    };
    std::array<OldOffsets, kMaxChannels / 2> oldOffsets_;

    /// A pair whose chain plays on at the offsets of its LFO that a channel has moved from, while a memory settles,
    /// part by part over the host's blocks, on what the chain would hold had it always run at the ones moved to, and
    /// which then fades in across a host's block as a move that the chain takes up at once does. A replay of what a
    /// long chain heard could not end within a short block. The offsets are in cycles ahead of the LFO's phase,
    /// kept where they are on the sweep as the LFO's phase jumps.
    struct Lag
    {
        std::array<double, 2> reading{}; ///< each lane's offset, at which the chain plays
        std::array<double, 2> target{};  ///< those for which the memory settles
        std::array<bool, 2> retuned{};   ///< the lanes whose offset moves
        /// Cycles a sample by which `reading` runs ahead of the LFO's phase: where settings taken at once gave the LFO
        /// a new rate, the chain reads it at the one it ran at while it lags (TakeUpRate()).
        double readingStep = 0.0;
        AllPassChainMemory settling{};
        /// In the count of the frames that the pair's history was given, the next that the memory has yet to hear; its
        /// budget counts frames times stages (GetLagFrames()).
        ReplayCursor replay;
        /// Of the chain for which the memory settles, the count as it stands, which the chain takes with it; -1 where
        /// it is to settle anew.
        int stageCount = -1;
        FadeProgress fade; ///< into the settled memory, after the piece under way
        bool lagging = false;
        bool fading = false;
        bool recounts = false; ///< whether the fade under way is into another count of stages than the chain had
        /// The shape mode in which the chain plays while it lags; the memory settles for the one as it stands.
        ShapeMode readingMode = ShapeMode::Linear;
        ShapeMode settledMode = ShapeMode::Linear; ///< that for which the memory that the fade goes into settled
        /// The feedback's polarity at which the chain plays while it lags; the memory settles at the one as it stands.
        bool readsInverted = false;
        /// Where a far move of the sweep's ends lags (StartsEndsLag()), the ends at which the chain plays on, and those
        /// for which the memory settles; otherwise the chain and the memory hear the ends as set.
        LogEnds readingEnds{};
        LogEnds targetEnds{};
        bool readsEnds = false;
        /// Where the dry/wet or the saturation moved as the lag on the offsets or the sweep's ends began, those at
        /// which the chain that plays on is heard until the fade into the settled memory, which fades into the
        /// settings as they stand: the chain stands for the settings before the move, and heard at the new mix, its
        /// loop ringing at the old corners and feedback played louder than either setting.
        double heldDryWet = 0.0;
        double heldSaturation = 0.0;
        bool holdsMix = false;
        /// The dry/wet and saturation that it holds, at every sample of a block.
        WetMix GetHeldMix() const noexcept
        {
            return {.dryWet = {.start = heldDryWet}, .saturation = {.start = heldSaturation}};
        }
        /// Whether the chain plays on under the LFO's shape heard before a new one (leavingShape_), while the memory
        /// settles under the shape as it sounds (LagOnShape()).
        bool readsLeavingShape = false;
    };
    std::array<Lag, kMaxChannels / 2> lags_;
    std::array<bool, kMaxChannels / 2> offsetLagsStarted_{}; ///< the pairs whose lag on offsets began in this piece
    /// A lag of a chain of `stageCount` stages that plays on at the offsets `reading` while a memory settles at
    /// `target`, in the shape mode and at the feedback's polarity as they stand.
    Lag LagAsSet(std::array<double, 2> reading, std::array<double, 2> target, std::array<bool, 2> retuned,
                 int stageCount) const noexcept;
    /// A count of stages taken at once, with settings taken at once or a stored state, which a pair's chain is to grow
    /// to at its next block: there at once, or where its replay would outlast the block, over a lag.
    struct Growth
    {
        bool atOnce = false;
        bool retuned = false; ///< from what the chain heard at the corners that the settings as they stand give
    };
    std::array<Growth, kMaxChannels / 2> growths_;
    /// Whether a new shape mode taken at once waits for the next block to have the chains take it up
    /// (TakeUpRemapped()), and the one that they played in before it.
    bool remapPending_ = false;
    ShapeMode remappedFrom_ = ShapeMode::Linear;
    bool remappedInverted_ = false; ///< the feedback's polarity that the chains played at before it
    /// Whether settings were taken at once since the last block, whose LFO rate the next block hears (TakeUpRate()).
    bool rateTakenAtOnce_ = false;
    std::uint64_t heardWave_ = 0; ///< the stamp of the LFO's shape that the last block heard (YShapeJoin)
    /// Where the block under way is the first to hear such a rate, the old one less the new one, in cycles a sample.
    double rateLagStep_ = 0.0;
    /// The pairs whose chain is to take up the new shape mode over a lag that starts with the block under way.
    std::array<bool, kMaxChannels / 2> remapLags_{};
    /// The pairs whose chain is to take up a new shape over a lag that starts with the block under way (LagOnShape()).
    std::array<bool, kMaxChannels / 2> shapeLags_{};
    /// The shape that the chains which lag on a new one play on under, and a copy of its first sample after it.
    std::array<float, kWaveLength + 1> leavingShape_{};
    double expectedPhase_ = 0.0; ///< the LFO's phase that the next piece begins at, unless the phase jumps

    std::array<YBlockBuffer<float>, kMaxChannels> cornerBuffers_;
    std::array<std::span<float>, kMaxChannels> corners_; ///< of each channel, over the block under way
    std::array<YBlockBuffer<float>, kMaxChannels> toCornerBuffers_;
    std::array<std::span<float>, kMaxChannels> toCorners_; ///< at the offset that a moving one goes to; else corners_
    /// What each channel's stages' memory is scaled by over the block under way, at the offset that it fades from and
    /// at the one that it fades to, where the sweep's ends move (SweepEnds::Map()); null where they hold.
    std::array<YBlockBuffer<float>, 2 * kMaxChannels> scaleBuffers_;
    std::array<const float*, kMaxChannels> scales_{};
    std::array<const float*, kMaxChannels> toScales_{};
    YBlockBuffer<AllPassChainPair::Frame> phased_;
    YBlockBuffer<AllPassChainPair::Frame> leaving_; ///< the chain of the stages that a new count replaces
};
