#pragma once

#include "dsp/delay/Delay.h"
#include "dsp/delay/InputHistory.h"
#include "dsp/delay/ReplayCursor.h"
#include "dsp/primitives/StageSwitch.h"
#include "plugin/core/effect/YAudioEffectPlugin.h"
#include "plugin/core/effect/YChainJoin.h"
#include "products/utility/ExpressionStage.h"
#include "products/utility/UtilityStages.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

/// The utility: a fixed chain of small stages. In order: placement, volume and panorama, gain, DC blocker,
/// inversion, swap, delay, RMS, envelope, maths, a formula, and a mid/side coder.
class OrvanelAudioEffectPlugin : public YAudioEffectPlugin
{
public:
    enum Parameter
    {
        kBasic,
        kVolume,
        kGain,
        kPanorama,
        kPanoramaLeft,
        kPanoramaRight,
        kInvertLeft,
        kInvertRight,
        kSwap,
        kDcBlocker,
        kDcQuality,
        kDcAttenuation,
        kDelay,
        kDelaySamples,
        kDelayTime,
        kRms,
        kRmsLength,
        kRmsHold,
        kEnvelope,
        kAttack,
        kRelease,
        kMath,
        kAdd,
        kExponential,
        kLogarithm,
        kBase,
        kExpression,
        kFormula,
        kFormulaParameter1,
        kFormulaParameter2,
        kCoder,
        kCoderMode,
        kParameterCount
    };

    OrvanelAudioEffectPlugin();

    void OnParametersChanged() override;
    /// Also has the chain of the present settings heard at once: the next block neither fades into it from the chain
    /// of the last one nor goes on with a fade under way.
    void CommitParameterValues() override;
    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) override;
    bool JoinsChains() const noexcept override { return true; }
    int GetTailLength() override;
    /// The DC blocker's stages switched on settle unheard on the signal, and then fade in; the lines filled anew and
    /// the detectors taken up anew take up as much of the recent input as it keeps, the longest delay and more
    /// (recentInput_), which an instance that has played for less has not heard.
    double GetLongestUnheardStart() const noexcept override;

protected:
    void Prepare(int channelCount, double sampleRate) override;

private:
    /// The Volume times the Gain, the Panorama and the placement's two positions, at which the DC blocker takes in
    /// the channels.
    struct BlockerLevels
    {
        double common = 1.0;
        double position = 0.0;
        double left = -1.0;
        double right = 1.0;

        bool operator==(const BlockerLevels&) const = default;
    };

    /// What a channel's stages remember, apart from its delay line.
    struct Memory
    {
        DCBlockerState dcBlocker;
        /// The levels at which `dcBlocker` took in the last sample of the last block that it played, or none where
        /// what it holds was made otherwise since, as by a replay.
        std::optional<BlockerLevels> dcLevels;
        double meanSquare = 0.0;
        double envelope = 0.0;
        /// Whether the RMS detector, switched on after the signal passed it by, takes up the level of the first sample
        /// that it hears (StartingMeanSquare()).
        bool startsRms = false;
    };

    /// Which of the detectors a block started, switched on.
    struct Started
    {
        bool rms = false;
        bool envelope = false;
    };

    /// The stages that keep a memory of their input, each either running or switched off.
    struct Running
    {
        StageSwitch delay;
        StageSwitch rms;
        StageSwitch envelope;
    };

    /// The state of every switch and the item of every choice, by parameter, and last whether the formula runs.
    using ChainShape = std::array<int, kParameterCount + 1>;

    /// The settings of the stages at the start of the chain, the placement, the panorama and the two gains, as the
    /// levels that they stand for.
    struct Levels
    {
        double left = -1.0;
        double right = 1.0;
        double position = 0.0;
        double volume = 1.0;
        double gain = 1.0;
    };

    /// Where more than one of the stages at the start of the chain moves over a block, as in a reset, and each gliding
    /// on its own would swing what they make together past both ends, as a Volume that rises while the Gain falls does,
    /// the block mixes what the levels at the two ends of their way give, by how far along the way each sample is.
    struct JointLevels
    {
        bool moving = false;
        Levels from;
        Levels to;
        YBlockRamp share; ///< of the way from `from` to `to`, 0..1
    };

    /// What moves over a block, at the start of the chain, in Math and in the formula. The ramps of a panel wait while
    /// it is off.
    struct Ramps
    {
        YBlockRamp left;
        YBlockRamp right;
        YBlockRamp position;
        YBlockRamp volume;
        YBlockRamp gain;
        YBlockRamp add;
        YBlockRamp exponential;
        YBlockRamp logarithm;
        YBlockRamp formulaParameter1;
        YBlockRamp formulaParameter2;
        /// What the ramps of the levels above give together, where it moves.
        JointLevels joint;
    };

    /// The place in a ChainShape that tells whether a ramp is heard: always, or while Math is on, or while the formula
    /// runs (the shape's last place).
    enum RampPanel
    {
        kAlwaysHeard = -1,
        kInMath = kMath,
        kInFormula = kParameterCount
    };

    /// Where a ramp comes from: its parameter's value, or the gain of a volume (GetGainRamp()), and the level that it
    /// stands for, where it is one of the start of the chain's.
    struct RampSource
    {
        YBlockRamp Ramps::*ramp;
        Parameter parameter;
        bool gain;
        RampPanel panel;
        double Levels::*level;
    };

    static constexpr std::array<RampSource, 10> kRampSources{
        {{&Ramps::left, kPanoramaLeft, false, kAlwaysHeard, &Levels::left},
         {&Ramps::right, kPanoramaRight, false, kAlwaysHeard, &Levels::right},
         {&Ramps::position, kPanorama, false, kAlwaysHeard, &Levels::position},
         {&Ramps::volume, kVolume, true, kAlwaysHeard, &Levels::volume},
         {&Ramps::gain, kGain, true, kAlwaysHeard, &Levels::gain},
         {&Ramps::add, kAdd, false, kInMath, nullptr},
         {&Ramps::exponential, kExponential, false, kInMath, nullptr},
         {&Ramps::logarithm, kLogarithm, false, kInMath, nullptr},
         {&Ramps::formulaParameter1, kFormulaParameter1, false, kInFormula, nullptr},
         {&Ramps::formulaParameter2, kFormulaParameter2, false, kInFormula, nullptr}}};

    /// The place of the parameter's ramp in kRampSources.
    static constexpr std::size_t IndexOfRampSource(Parameter parameter) noexcept
    {
        return static_cast<std::size_t>(std::ranges::find(kRampSources, parameter, &RampSource::parameter) -
                                        kRampSources.begin());
    }

    /// A level's way over a block: from `from` to `to`, of which the block plays the share from `startShare` to
    /// `endShare`, from `startLevel` to `endLevel`.
    struct LevelWay
    {
        bool moving = false;
        double from = 0.0;
        double to = 0.0;
        double startShare = 0.0;
        double endShare = 1.0;
        double startLevel = 0.0;
        double endLevel = 0.0;
    };

    /// A ramp that holds `value` over the block.
    static YBlockRamp HeldAt(double value) noexcept { return {.start = value}; }
    /// `ramp` from a sample of the block on, as a block that starts there takes it.
    static YBlockRamp RampFrom(const YBlockRamp& ramp, int sample) noexcept
    {
        return {.start = ramp.At(sample), .step = ramp.step, .moving = ramp.moving};
    }
    /// Fades each sample of `out` from `from` to `to` by how far along a move of `length` samples (1 or more) it lies,
    /// the first at `place`: from 0 at the move's first sample towards 1 at its end. `out` may be `to`.
    static void FadeAlongMove(std::span<const float> from, std::span<const float> to, std::span<float> out, int place,
                              int length) noexcept;

    /// Whether a chain of that shape hears the ramp: one of a panel that is off waits.
    static bool Hears(const ChainShape& shape, const RampSource& source) noexcept
    {
        return source.panel == kAlwaysHeard || shape[source.panel] != 0;
    }

    /// What the stages after the levels take at once, as the parameters give it.
    struct StageSettings
    {
        double rmsLength = 0.0; ///< these four as OnePoleRetention() gives them
        double rmsHold = 0.0;
        double attack = 0.0;
        double release = 0.0;
    };

    /// The retentions of the RMS and envelope detectors over a block: their times glide over the host's block from
    /// those of the last block, as the levels do, and over kShortestDetectorGlide at least, so that a new time bends
    /// the level's course rather than breaking it (RetentionAt()).
    struct DetectorRamps
    {
        YBlockRamp rmsLength;
        YBlockRamp rmsHold;
        YBlockRamp attack;
        YBlockRamp release;
    };

    /// Where a detector's retention comes from, where the stage settings hold it, and its ramp over a block.
    struct DetectorSource
    {
        Parameter time;
        double StageSettings::*retention;
        YBlockRamp DetectorRamps::*ramp;
    };

    static constexpr std::array<DetectorSource, 4> kDetectorSources{
        {{kRmsLength, &StageSettings::rmsLength, &DetectorRamps::rmsLength},
         {kRmsHold, &StageSettings::rmsHold, &DetectorRamps::rmsHold},
         {kAttack, &StageSettings::attack, &DetectorRamps::attack},
         {kRelease, &StageSettings::release, &DetectorRamps::release}}};

    /// All that a chain of a given shape plays at.
    struct Settings
    {
        Ramps ramps;
        StageSettings stages;
        DetectorRamps detectors;
        double dcQuality = 0.0; ///< 0..1
    };

    /// Where a held ramp holds its setting: where the last block left it, or at its value.
    enum class Held
    {
        AtStart,
        AtValue
    };

    /// The most samples over which a block whose chain changes fades from the old chain into the new.
    static constexpr int kJoinLength = 1024;
    /// The frames that the old chain of a join plays at a time into its own lines where the new chain's are filled
    /// anew.
    static constexpr int kOldRun = 256;
    /// The frames of recent input that SettleDcBlockers() takes through the levels at a time.
    static constexpr int kReplayRun = 1024;
    /// The frames that FadeMathIntoLogarithm() takes through each end's amounts at a time.
    static constexpr int kMathRun = 256;

    void DescribeLevels();
    void DescribeChannelSwitches();
    void DescribeDcBlocker();
    void DescribeDelay();
    void DescribeRms();
    void DescribeEnvelope();
    void DescribeMath();
    void DescribeExpression();
    void DescribeCoder();

    bool IsOn(Parameter parameter) const noexcept { return parameters_[parameter].IsOn(); }
    static bool IsOn(const ChainShape& shape, Parameter parameter) noexcept { return shape[parameter] != 0; }
    /// The DC blocker's stages that the chain hears, 0 where it is off.
    static int GetDcStages(const ChainShape& shape) noexcept
    {
        return IsOn(shape, kDcBlocker) ? shape[kDcAttenuation] + 1 : 0;
    }
    bool RunsExpression() const noexcept { return IsOn(kExpression) && expression_.HasFormula(); }
    ChainShape GetChainShape() const noexcept;
    StageSettings ReadStageSettings() const noexcept;

    /// A stage that was switched off starts again from rest, as in a fresh instance: what it kept from before came
    /// from other settings, and a level or a delay held since then would be heard as what the new settings make.
    /// Returns which of the detectors it started.
    Started StartStagesSwitchedOn() noexcept;

    /// The ramp from where the last block ended to the parameter's value, which the next block then starts from.
    YBlockRamp TakeRamp(const RampSource& source, int frames);
    /// TakeRamp() of a level, with the way that it goes.
    YBlockRamp TakeLevelRamp(const RampSource& source, int frames, LevelWay& way);
    /// The joint move of the levels whose ways are `ways`, by kRampSources, where more than one of those heard moves.
    JointLevels JoinLevels(const std::array<LevelWay, kRampSources.size()>& ways, int frames) const noexcept;
    /// What takes the channels' inputs to what the stages at the start of the chain make of them, at `levels`.
    PanMatrix<double> LevelMatrixOf(const Levels& levels) const noexcept;
    /// Whether the levels, each gliding on its own along the way of `joint`, would take what the stages make of the
    /// channels beyond what both ends make of them, of either channel alone or of both alike or opposed: only then do
    /// they move jointly, since one alone glides as its setting does.
    bool PassesBeyondEnds(const JointLevels& joint) const noexcept;
    /// The places on the levels' way, evenly apart, at which PassesBeyondEnds() looks, and by how much of the larger
    /// end a factor may pass beyond them, as the rounding of a product does.
    static constexpr int kPlacesOnTheLevelsWay = 16;
    static constexpr double kLevelsLeeway = 1e-9;
    /// Where the ramps move the levels jointly, the channels through them, from `inputs` into `outputs`.
    void ApplyJointLevels(const JointLevels& joint, const float* const* inputs, float* const* outputs,
                          int frames) const noexcept;
    /// Gives the delay lines the length set since the last block, `frames` long: a delay that runs on without a join
    /// and gets shorter fades down to it over the host's block (DelayFade); one that gets longer, starts, stops or
    /// joins takes it at once.
    void TakeDelayLength(bool runsOn, int frames);
    /// Stretches or squeezes every channel's line onto `length` samples.
    void SetDelayCount(int length);
    /// The length set since the last block taken at once: a running line that gets shorter keeps its newest samples,
    /// and so plays what a delay of that length makes of the input that it heard, as it does once a fade down to it
    /// ends. Squeezed, it would play what it held that many times faster. One that gets longer stretches what it holds,
    /// which keeps nothing older.
    void TakeDelayCountAtOnce(int length);
    /// Ends the fade under way: every line then holds its newest samples, as many as it fades to.
    void EndDelayFade() noexcept;
    /// ProcessInPlace() of each channel's line, or the fade under way over it.
    void DelayInPlace(float* const* channels, int frames) noexcept;
    /// Whether the fade under way comes after the stages that follow the delay in a chain of `shape` (DelayFade).
    bool FadesAfterStages(const ChainShape& shape, int frames) const noexcept;
    /// The delay and the stages after it, where the fade under way comes after them.
    void PlayFadeAfterStages(const ChainShape& shape, const Settings& settings, float* const* channels, int frames);

    /// Has the DC blocker play at the parameter's quality from the next block on.
    void SettleDcQuality() noexcept;
    /// Has the DC blocker's stages that a chain of `shape` hears take up what they would hold had they run on the
    /// recent input at `quality` and at the levels of `ramps` all along, rather than what they hold at the poles and
    /// levels that they ran at: at new poles, that would swell the signal as it dies away, louder than either setting.
    void SettleDcBlockers(const ChainShape& shape, const Ramps& ramps, double quality) noexcept;
    /// Where a replay of the recent input is played: within the block that calls for it, or over the blocks after a
    /// change, beside the old chain, a share of each block's time.
    enum class ReplayPace
    {
        AtOnce,
        BesideOldChain
    };
    /// What a replay of the recent input takes up beside the DC blocker's stages: the delay lines, where it
    /// `fillsLines`, the detectors that the new chain `started`, which hear it only where it fills the lines, and those
    /// that it takes anew, `retaken` (RetakenDetectors()).
    struct ReplayTakes
    {
        bool fillsLines = false;
        Started started;
        Started retaken;
    };
    /// SettleDcBlockers() in steps, into DcSettle's blockers, and what `takes` names: the delay lines with what the
    /// stages before the delay make of the recent input at those settings, over as much of it as GetReplayReach()
    /// gives, and the detectors with what that replay gives them: false where there is nothing to replay.
    bool BeginDcSettle(const ChainShape& shape, const Ramps& ramps, double quality, const ReplayTakes& takes,
                       ReplayPace pace) noexcept;
    /// What BeginDcSettle() would replay: the blocker's stages, the detectors that hear the replay, and how many frames
    /// of the recent input, none where there is nothing to replay.
    struct DcSettlePlan
    {
        int stageCount = 0;
        Started started;
        int frames = 0;
    };
    DcSettlePlan PlanDcSettle(const ChainShape& shape, double quality, const ReplayTakes& takes,
                              ReplayPace pace) const noexcept;
    /// The most frames of the recent input that a replay takes up: all that it keeps where the replay goes on over the
    /// blocks after a change, beside the old chain, and where it is played at once, within one block, no more than
    /// the DC blocker's longest settle, so that the block keeps its time. A longer line is then not filled anew.
    int GetReplayReach(ReplayPace pace) const noexcept;
    /// The frames over which `detectors`, heard from rest, come within e^-kDetectorTimeConstants of where they would
    /// stand had they always heard the signal: as many time constants of the longest of their times.
    int GetDetectorSettleFrames(Started detectors) const noexcept;
    static constexpr double kDetectorTimeConstants = 10.0;
    /// The longest delay that the settings may ask for at `sampleRate`, in samples.
    int GetLongestDelay(double sampleRate) const noexcept;
    /// The most frames that the old chain of a join plays alone while DcSettle replays a history of `history` frames
    /// of `channelCount` channels at `sampleRate`, by the least work that each block grants it (GetDcSettleWork()).
    static int GetLongestLonePlay(int channelCount, double sampleRate, int history) noexcept;
    /// The most frames that the old chain plays alone while DcSettle catches up on a replay of `replayed` frames begun
    /// in the block, by the same least work.
    static int GetLonePlay(int channelCount, double sampleRate, int replayed) noexcept;
    /// Whether a settle of `plan` begun anew in this block ends while the join's old chain, having played alone for
    /// `OldChain::playedAlone`, still plays within what its held lines hold: GetLongestLonePlay() of the recent input.
    bool FitsLonePlay(const DcSettlePlan& plan) const noexcept;
    /// What `takes` names, the lines filled anew and the detectors taken up, at once, as DcSettle fills and takes
    /// them, where settings taken at once call for it (TakeNewLines()).
    void RefillLinesAtOnce(const ChainShape& shape, const Ramps& ramps, double quality,
                           const ReplayTakes& takes) noexcept;
    /// Has the new chain's stages take what DcSettle replayed them into.
    void TakeSettledMemories() noexcept;
    /// Replays up to `work` of DcSettle (frames times channels times stages) of what it has yet to hear of the recent
    /// input, up to the last frame recorded; true once it has caught up, and its blockers hold what they settled on.
    bool ContinueDcSettle(long long work) noexcept;
    /// Plays the stages before the delay that follow the levels on `frames` of the replay's levelled channels, in
    /// place, writes them into the delay lines where DcSettle fills them, and has the detectors that it takes up hear
    /// what leaves the lines.
    void ReplayIntoLines(float* const* levelled, int frames) noexcept;
    /// The work of a frame of a channel that DcSettle plays into the delay lines, in the units of its blocker's stages:
    /// the levels, the switches, the line and the detectors that hear what leaves it.
    static constexpr int kLineReplayWork = 8;
    /// The work that a block of `frames` may give to DcSettle: a share of the block's time.
    long long GetDcSettleWork(int frames) const noexcept;

    /// TakeRamp() of every source, but for Math's amounts while the chain has the panel off.
    Ramps TakeRamps(const ChainShape& shape, int frames);
    /// Every ramp held still where `held` says, and ended, so that the next block starts from the value.
    Ramps HoldRamps(Held held, int frames);

    /// The detectors' retentions of `stages` held over a block.
    static DetectorRamps HoldDetectors(const StageSettings& stages) noexcept;
    /// Those of the last block gliding to those of the present settings over what is left of the glide, of which this
    /// block plays `frames`; `playedStages_` then ends where this block does. A new time glides over what is left of
    /// the host's block, or over kShortestDetectorGlide into the host's next blocks where that is shorter.
    DetectorRamps GlideDetectors(int frames) noexcept;
    /// The detectors take the present settings at once, as from the next block.
    void SettleDetectors() noexcept;
    /// The fewest samples that a detector's time glides over. Within a short block a time brought near 0 closes the gap
    /// between where the level stands and where it would follow within the block's last few samples, which steps the
    /// sound that the level drives as a time taken at once would. Over half as many the level still steps beyond what
    /// any time on the way gives it held.
    static constexpr int kShortestDetectorGlide = 1024;

    /// Where a detector's time glides to (a retention, as StageSettings holds it), and over how many more samples.
    struct DetectorGlide
    {
        double to = 0.0;
        int framesLeft = 0;
    };

    /// Whether a setting that glides in a chain of that shape has moved since the last block.
    bool HasHeardRampMoved(const ChainShape& heard) const noexcept;

    /// Where a block changes the shape of the chain and a setting that glides moves, each chain holds its own settings
    /// and the block fades from the old into the new over what is left of the host's block, or its first kJoinLength
    /// samples, so that every sample lies between what the two make of it, however the block is cut. A new quality of a
    /// DC blocker that runs on joins likewise, alone or beside other moves. A glide in the
    /// new chain would let an old Gain, or an amount of Math, that a stage switched off had hidden out into the open
    /// chain; a jump to the new settings would click.
    /// Where both chains delay, a level that changes before the delay is heard only once it comes out of it: the block
    /// then fades twice, the old chain's stages before the delay into the new one's, into the line that both hear, and
    /// the old chain's stages after it into the new one's, so that the old level leaves the line as smoothly as it
    /// entered it. Where the change gives the delay another length, the old chain's stages after it hear lines of their
    /// own, which go on delaying by the old length what the old chain feeds the shared ones.
    /// The old chain's settings and use of the delay, taken where the join is decided, and its memories and the fade,
    /// taken where it begins: at once, or once the new chain's DC blocker has settled (DcSettle).
    void TakeOldChain(bool wasDelaying, int frames);
    /// Where the new chain of a join that begins delays, and either the old chain did not, so that the delay starts
    /// with the change, or its stages after the delay shape what the line gives and are switched otherwise than the old
    /// chain's while its stages before the delay play otherwise too: has its lines take up what those stages make of
    /// the recent input at `levels`, as though they had always played, and the old chain hear lines of its own. The
    /// lines hold what the old chain fed them, or what the delay held as it started: the first sample that it took in,
    /// held for as long as it delays, or through the new stages after it, which take the root, the logarithm or a
    /// detector's level of it, what neither setting plays, far louder than the new one where the old levels were. Only
    /// where the recent input reaches back over the whole line, or to the first block, before which the lines start
    /// silent. Also which detectors the new chain takes anew (RetakenDetectors()).
    /// Where a settle under way goes on anew (Process()) and is `refilling` the lines, they are filled anew wherever
    /// the recent input reaches over them. DecideNewLines() decides, and TakeNewLines() takes what it decided.
    struct NewLines
    {
        bool refillsLines = false;
        Started retaken;
    };
    NewLines DecideNewLines(const ChainShape& shape, const Ramps& levels, bool refilling) const noexcept;
    void TakeNewLines(const NewLines& lines);
    /// The chain that a chain taken up follows: its shape, whether it delayed, and whether the levels that the stages
    /// before the delay play at move from its own.
    struct ChainBefore
    {
        ChainShape shape{};
        bool delays = false;
        bool movesLevels = false;
    };
    /// Whether the lines of a chain of `shape` at `levels` that delays take up what its stages before the delay make of
    /// the recent input (TakeNewLines()), where it follows the chain `before`.
    bool RefillsLines(const ChainBefore& before, const ChainShape& shape, const Ramps& levels,
                      ReplayPace pace) const noexcept;
    /// Whether a replay at that pace reaches over the whole of the delay lines, or back to the first block.
    bool ReachesLines(ReplayPace pace) const noexcept;
    /// Which of the RMS and envelope detectors of a chain of `shape` that follows the chain `before`, running on or
    /// switched on, take up what they would hold had they always heard what its stages before them make of the recent
    /// input, from rest, as a detector started with lines filled anew does: where what comes before them plays
    /// otherwise, and so do the stages after them, Math, its base, the formula or the coder, and the chain does not
    /// delay or `refills` its lines. Through new stages after them, which take the logarithm, the exponential or the
    /// formula's limit of it, the level that they measured at the old settings, or the level of the first sample that
    /// one switched on takes up, plays what neither setting plays, far louder than either. Through those stages as they
    /// were, a detector that runs on keeps its memory, which goes on as the old chain played it towards the new
    /// settings' level at the new times, and one switched on takes up the signal where it leaves off.
    Started RetakenDetectors(const ChainBefore& before, const ChainShape& shape, bool refills) const noexcept;
    /// Whether a chain of `shape` that follows the chain `before` plays otherwise before its delay, after it, and after
    /// its detectors.
    struct ChainChange
    {
        bool beforeDelay = false;
        bool afterDelay = false;
        bool afterDetectors = false;
    };
    static ChainChange DescribeChange(const ChainBefore& before, const ChainShape& shape) noexcept;
    void StartJoin(int frames);
    /// StartJoin() where DcSettle has caught up: the new chain's DC blocker takes what it settled on.
    void StartJoinOnSettled(int frames);
    /// Whether the new chain of a join that begins takes another quality, at which its DC blocker then settles over the
    /// blocks after it while the old chain plays on alone.
    bool SettlesBesideOldChain() const noexcept;
    /// The old chain of a join alone, while the new chain's DC blocker settles: as it would have played without the
    /// change. Where it delays by another length than the new chain, it feeds the shared lines, which the new chain
    /// hears once the fade into it begins, and hears its own.
    void PlayOldChainAlone(const float* const* inputs, float* const* outputs, int frames);
    /// Fills the delay lines with the first sample that they take in, where the delay starts (startsLines_).
    void StartLines(float* const* channels, int frames) noexcept;
    /// `settled`: the new chain's DC blocker has just settled at the quality that it plays (DcSettle).
    void PlayJoined(const ChainShape& shape, const float* const* inputs, float* const* outputs, int frames,
                    bool settled);
    /// Runs `run` with the stages remembering `memories` and `expression`, which then hold what they remember after.
    template <typename Run>
    void WithMemories(std::array<Memory, kMaxChannels>& memories, ExpressionStage::Memory& expression, Run&& run)
    {
        std::swap(memories_, memories);
        const ExpressionStage::Memory expressionMemory = expression_.GetMemory();
        expression_.SetMemory(expression);
        run();
        expression = expression_.GetMemory();
        expression_.SetMemory(expressionMemory);
        std::swap(memories_, memories);
    }
    /// Runs `run` on what the old chain of a join remembers.
    template <typename Run>
    void WithOldMemories(Run&& run)
    {
        WithMemories(joined_.memories, joined_.expression, std::forward<Run>(run));
    }

    /// How a chain uses the delay lines. The old chain of a join that the new one does not delay plays what they hold
    /// without taking the block in; one that both delay shares them with the new chain.
    enum class DelayUse
    {
        None,
        Store,
        Held
    };

    /// What the old chain of a join hears from a channel's delay line without writing to it: what the line held as
    /// the join began, and after that what the old chain itself fed it. It lasts for as long as the old chain may play
    /// on alone while the new one's DC blocker settles, and a join after that.
    class HeldLine
    {
    public:
        /// Allocates room for the most samples that it plays, `length`: the old chain plays alone while DcSettle
        /// replays (GetLongestLonePlay()), and then joins.
        void Prepare(int length);
        void Start(const YAudioFilters::Delay<float>& line) noexcept;
        void ProcessInPlace(std::span<float> samples) noexcept;

    private:
        /// Oldest first: what the line held as the join began, `delay_` samples or as many as it plays, and then what
        /// the old chain fed it, as far as it plays out of it.
        std::vector<float> line_;
        long long delay_ = 0; ///< in samples
        int played_ = 0;
    };

    /// The old chain of the join under way: its shape and settings, and what its stages remember apart from the new
    /// chain's.
    struct OldChain
    {
        ChainShape shape{};
        Settings settings;
        DelayUse delay = DelayUse::None;
        std::array<Memory, kMaxChannels> memories;
        ExpressionStage::Memory expression{};
        /// While `delay` is Held, or while it is Store and `ownLines` is set.
        std::array<HeldLine, kMaxChannels> heldLines;
        /// Into the delay lines, while `delay` is Store: both chains delay. It ends with the join.
        YChainJoin beforeDelay;
        /// Whether `heldLines` hold the lines as they were before the change stretched them, taken for a join that the
        /// next block may start.
        bool linesHeld = false;
        /// Whether both chains delay, but by other lengths or where the new one's lines are filled anew: the old chain
        /// hears its own, `heldLines`, which delay by its length, and feeds the shared lines, through the fade into the
        /// new one's, unless they are filled anew.
        bool ownLines = false;
        /// Whether the new chain's lines take up what its own stages before the delay make of the recent input
        /// (TakeNewLines()), which DcSettle replays into them: the old chain then feeds them nothing.
        bool refillsLines = false;
        /// The detectors that the new chain takes anew (RetakenDetectors()).
        Started retaken;
        /// How many frames it has played alone since the join was decided, over every settle begun anew since.
        int playedAlone = 0;
        /// What the old chain's own lines gave over the block's runs of the join, in order.
        std::array<std::array<float, kJoinLength>, kMaxChannels> delayed{};
    };

    /// Runs the whole chain of `shape`: the stages before the delay, the delay, and those after it.
    void Play(const ChainShape& shape, const Settings& settings, DelayUse delay, const float* const* inputs,
              float* const* outputs, int frames);
    void PlayBeforeDelay(const ChainShape& shape, const Settings& settings, const float* const* inputs,
                         float* const* outputs, int frames);
    void ApplyDelay(DelayUse delay, float* const* channels, int frames);
    void PlayAfterDelay(const ChainShape& shape, const Settings& settings, float* const* channels, int frames);
    void ApplyLevels(const Ramps& ramps, const float* const* inputs, float* const* outputs, int frames) const;
    /// Where the levels move, the placement, the Panorama, the Volume and the Gain, which scale every channel alike or
    /// mix a pair, and the DC blocker runs: plays the levels and the blocker as though the moves came after it, and
    /// returns whether it did. Through the blocker, a level that moves within a few of its time constants swings past
    /// what either level passes, as the blocker's memory of the old one falls away, and the move itself passes it
    /// as sound far louder than the blocked tone; after it, each sample lies between them.
    bool PlayLevelsBeyondDcBlocker(int stages, const Settings& settings, const float* const* inputs,
                                   float* const* outputs, int frames);
    /// Where the levels at which the DC blocker takes in the block start elsewhere than where its memory was made, as
    /// where they were taken at once: has the stages that a chain of `stages` hears hold what they would had they taken
    /// in every sample at the new levels, as the end of a glide of them does. Kept at the old levels, what they
    /// remember would swing the signal past what either level plays, as the memory of the old one falls away.
    void TakeBlockerLevels(int stages, const Ramps& ramps) noexcept;
    /// The levels of `ramps` at a sample of the block, as the DC blocker takes them in.
    static BlockerLevels BlockerLevelsAt(const Ramps& ramps, int sample) noexcept;
    /// `levels` as the DC blocker takes them in.
    static BlockerLevels BlockerLevelsOf(const Levels& levels) noexcept;
    /// What takes a pair to what the DC blocker hears at `levels`: from the channels where the placement `moves`, and
    /// otherwise from the placed channels, so that a placement that stands still need not be undone, as one that
    /// places both inputs alike cannot be.
    static PanMatrix<double> BlockerMatrixOf(const BlockerLevels& levels, bool moves) noexcept;
    /// The share of its own input that BlockerMatrixOf() leaves each channel of the pair, 0..1, by which undoing it
    /// divides what the blocker holds.
    static double OwnShareOf(const BlockerLevels& levels, bool moves) noexcept;
    /// Whether what the DC blocker holds, taken in at `levels`, may be taken to other levels, by a gain or, where it
    /// `mixes` the pair, by a matrix: only where its common gain and the share of their own input that the levels
    /// leave the channels are not so small that the rounding of what it holds would be heard, and no stage that it
    /// adds still settles or fades in.
    bool CanMoveBlockerMemoryFrom(const BlockerLevels& levels, bool mixes, bool places) const noexcept;
    void ApplyChannelSwitches(const ChainShape& shape, float* const* channels, int frames) const;
    void ApplyPanels(const ChainShape& shape, const Settings& settings, float* const* channels, int frames);
    /// `settings` from a sample of the block on, every ramp as a block that starts there takes it.
    static Settings SettingsFrom(const Settings& settings, int sample) noexcept;
    /// `ramps` with the levels at the start of the chain held where they stand at a sample of the block.
    static Ramps LevelsHeldAt(const Ramps& ramps, int sample) noexcept;
    /// Whether a chain of that shape hears Math's logarithm under those ramps.
    static bool HearsLogarithm(const ChainShape& shape, const Ramps& ramps) noexcept
    {
        return IsOn(shape, kMath) && (ramps.logarithm.moving || ramps.logarithm.start != 0.0);
    }
    /// Where the levels at the start of the chain move ahead of a logarithm that is heard, and no delay lies between:
    /// the block fades from what the chain makes of the signal at the levels that it starts from into what it makes of
    /// it at those that it goes to, by how far along the block each sample is, as FadeMathIntoLogarithm() does for
    /// Math's own amounts. Glided, the level brings a sample up from the logarithm's floor, or through its steep
    /// stretch near it, within a few samples of the block, and the formula's limit to -1..1 after it keeps the rest of
    /// the way from being heard, so that the whole change lands there. The stages remember after the block what they
    /// would have, had they heard the new levels all along it.
    void FadeLevelsIntoLogarithm(const ChainShape& shape, const Settings& settings, const float* const* inputs,
                                 float* const* outputs, int frames);
    /// Where the levels move ahead of a running delay and a logarithm that is heard after it, the move reaches the
    /// logarithm only as it leaves the line, the delay's length later: there the stages after the delay fade, as
    /// FadeLevelsIntoLogarithm() does, from what they make of what the stages before it gave at the levels that the
    /// move starts from into what they make of it at those that it goes to, both set aside as the move went into the
    /// line (LevelsInLine). A line that takes another length, or a join, forgets them, and lets the glide out as it is.
    void TakeLevelsIntoLine(const ChainShape& shape, const Settings& settings, const float* const* inputs, int frames);
    /// PlayAfterDelay() of a block of which some samples may be those of a move of the levels leaving the line.
    void PlayAfterDelayWithLevelsInLine(const ChainShape& shape, const Settings& settings, float* const* channels,
                                        int frames);
    bool HasLevelsInLine() const noexcept;
    void ForgetLevelsInLine() noexcept;
    /// Where the offset or the exponential's mix moves ahead of a logarithm that is heard: the block fades from what
    /// Math and the formula after it make of the signal at the amounts that it starts from into what they make of it at
    /// those that it goes to, by how far along the block each sample is, on every channel alike, so that each sample
    /// lies between what the two settings play. The logarithm's slope has no bound near 0 and its floor of 1e-20 stands
    /// at -66 in base 2: at the sample where a glide of the amounts brings its argument up from there, the stage would
    /// leap by as much times the logarithm's mix, which neither setting plays. Faded before the formula, whose result
    /// is limited to -1..1, the two ends would mix into what neither plays, which a coder then adds up.
    void FadeMathIntoLogarithm(const Ramps& ramps, bool runsExpression, double base, float* const* channels,
                               int frames);

    std::array<YParameterDescription, kParameterCount> parameters_;
    std::array<bool, kParameterCount> panelSwitches_{}; ///< by the index of the panel's record

    // What follows from the parameters
    int delayLength_ = 0; ///< in samples; the delay plays only where it is 1 or more
    StageSettings stages_;
    StageSettings playedStages_;                                          ///< those of the last block, where it ended
    std::array<DetectorGlide, kDetectorSources.size()> detectorGlides_{}; ///< by the index of kDetectorSources
    /// The quality that the DC blocker's stages play at, 0..1. A new one is taken at once where the blocker was off,
    /// and otherwise joined (Process()): the new chain's stages take it up settled on the recent input, as though they
    /// had always run at it. Glided, the poles on the way, at which the stages hold what they took in at the old ones,
    /// swing the signal as it dies away, where no quality's settled stages take it.
    double dcQuality_ = 0.0;
    /// The input of the last DCBlockerState::kLongestSettle frames, on which the DC blocker settles at a new quality,
    /// and of as many more as the longest delay that the settings may ask for, which lines filled anew take up
    /// (TakeNewLines()): at 192 kHz about 7.8 MB a channel.
    InputHistory recentInput_;
    /// Whether the next block settles the DC blocker at its quality, taken at once by CommitParameterValues().
    bool settlesDcBlocker_ = false;
    /// A replay of the recent input through the DC blocker, at the quality and levels of a join's new chain, which the
    /// blocks after the change take up, a share of each block's time, while the old chain plays on alone; the fade into
    /// the new chain begins once it has caught up. At once, 20 time constants on eight channels outlast a short block
    /// at a high rate. A block that has time for all of it joins at once.
    /// Where the join's new chain fills its delay lines anew (TakeNewLines()), the replay also plays the stages before
    /// the delay into them.
    struct DcSettle
    {
        ReplayCursor cursor; ///< over the recent input; its budget counts frames times channels times stages
        bool replaying = false;
        bool fromRest = false;
        bool fillsLines = false;
        ChainShape shape{}; ///< the new chain's, whose switches before the delay the lines hear
        int stageCount = 0;
        double quality = 0.0;
        Ramps levels;
        std::array<DCBlockerState, kMaxChannels> blockers;
        /// The detectors that the new chain starts, where it fills its lines anew, and those that it takes anew
        /// (RetakenDetectors()): they take up what they make of all that leaves the lines as the replay fills them, or
        /// of what the stages before them give where there are none, from rest, as in an instance whose lines started
        /// silent. Started from the first sample that they hear, they would hold the level of one sample, up to the
        /// signal's peak, for as long as they follow a change.
        Started started;
        std::array<double, kMaxChannels> meanSquares{};
        std::array<double, kMaxChannels> envelopes{};
        DetectorRamps detectors;
    };
    /// Where settings taken at once call for the next block to fill the lines anew (TakeNewLines()): what the last
    /// block played, as a join's old chain.
    struct LinesAtOnce
    {
        bool pending = false;
        ChainBefore old;
    };
    LinesAtOnce linesAtOnce_;
    DcSettle dcSettle_;
    /// SettleDcBlockers()'s runs of the recent input, and of what the levels make of them.
    std::array<std::array<float, kReplayRun>, kMaxChannels> replayInput_{};
    std::array<std::array<float, kReplayRun>, kMaxChannels> replayLevels_{};

    /// A running delay that gets shorter fades over the host's block from its length down to the new one, both read
    /// side by side from the line, which keeps its length until the fade ends: squeezed at once, the line would play
    /// what it held that many times faster, and a jump from one to the other would click. A delay that gets longer
    /// stretches what its line holds, which keeps nothing older to fade to.
    /// A delay that goes to no length fades down to the input itself, and then stops.
    /// Where a stage that does not scale its input alone follows the delay (RMS, envelope, Math, the formula), the fade
    /// comes after those stages: each delay is heard through them on its own, the old one with what they remembered
    /// as the fade began, so that each sample lies between what the two delays make of the signal. Faded before them,
    /// two places of the signal mix into a sound that neither delay plays, which a detector follows elsewhere.
    struct DelayFade
    {
        std::optional<int> pending; ///< samples, the length set since the last block while the delay ran
        YAudioFilters::DelayFade under;
        /// What the stages after the delay remember of the old delay's sound while `under` runs.
        std::array<Memory, kMaxChannels> oldMemories;
        ExpressionStage::Memory oldExpression{};
        /// What the new delay gives over a block, kPreparedBlockLength samples a channel, set aside by Prepare(); a
        /// longer block fades before those stages.
        std::array<std::vector<float>, kMaxChannels> shorter;
    };

    std::array<Memory, kMaxChannels> memories_;
    /// What FadeLevelsIntoLogarithm() plays at the levels that the block starts from, kPreparedBlockLength samples a
    /// channel, set aside by Prepare(); a longer block fades in runs of that many.
    std::array<std::vector<float>, kMaxChannels> levelsAtStart_;
    /// A move of the levels in the line, on its way to the stages after it (TakeLevelsIntoLine()).
    struct LevelsInLine
    {
        bool pending = false;
        int lineLength = 0; ///< samples, as the move went in
        /// Samples from the start of the next block to the move's first one leaving the line, less than 0 once it has.
        int wait = 0;
        int frames = 0; ///< of the block in which the levels moved
        /// What the stages before the delay gave over that block at the levels at either end of the move,
        /// kPreparedBlockLength samples a channel, set aside by Prepare(); a longer block glides as it is.
        std::array<std::vector<float>, kMaxChannels> atStart;
        std::array<std::vector<float>, kMaxChannels> atEnd;
        /// What the stages after the delay remember of the move's old levels while it leaves the line.
        std::array<Memory, kMaxChannels> startMemories;
        ExpressionStage::Memory startExpression{};
    };
    /// The most moves of the levels set aside in the line at a time: automation that goes back and forth within one
    /// delay length, or a host's block cut into a few moving pieces.
    static constexpr int kMovesInLine = 4;
    std::array<LevelsInLine, kMovesInLine> levelsInLine_;
    std::array<YAudioFilters::Delay<float>, kMaxChannels> delays_;
    DelayFade delayFade_;
    /// Whether the delay lines, which the delay starts on, are yet to be filled with the first samples that the chain
    /// feeds them.
    bool startsLines_ = false;
    bool passedInput_ = false; ///< whether a block has played since Prepare(), before which the lines start silent
    Running running_;          ///< in the last block
    ChainShape shape_{};       ///< in the last block
    ExpressionStage expression_;
    YChainJoin join_;
    OldChain joined_;
    /// GetLongestLonePlay() of the recent input, which the held lines are prepared for.
    int longestLonePlay_ = 0;
};
