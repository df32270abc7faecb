#pragma once

#include "dsp/delay/Delay.h"
#include "dsp/levels/YMovingAverage.h"
#include "dsp/levels/loudness/Loudness.h"
#include "dsp/levels/loudness/YKWeighting.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <vector>

/// Automatic gain control: scales an effect's output, by up to 40 dB either way, to the momentary loudness of its
/// input. For each block, MeasureInput() before the effect and MeasureOutputAndCompensate() after it.
/// It measures at most as many channels as it was set up for, and scales all that it is given.
class YGainCompensationMeter
{
public:
    /// How long after a Setup(), or after the control is turned on again, the gain stays at 1 or below: its fresh
    /// measurements settle meanwhile.
    static constexpr double kSettlingSeconds = 2.0;
    /// How fast the most that the gain may rise above 1 grows after that, in decibels per second from that instant
    /// on: a gain that has been held at 1 fades up to what the windows ask for, at every host's block size alike,
    /// instead of stepping there within the first block after, which a block of a few samples plays as a click of up
    /// to 40 dB.
    static constexpr double kLiftDecibelsPerSecond = 20.0;

    /// `latency` is the effect's, in samples; the input is measured that much later. The output then fades in
    /// over the first block, or over its first 512 samples where the host's blocks are shorter, and is not amplified
    /// for two seconds, while the measurements settle, nor faster than kLiftDecibelsPerSecond after. Allocates.
    void Setup(double sampleRate, int channelCount, int latency = 0);

    /// Takes over what another meter, set up alike, has measured, so that it goes on as that one would. The delays'
    /// copies take no new memory.
    void CopyFrom(const YGainCompensationMeter& other);

    /// The length of the loudness averages, 0.4 s at first; it takes effect with the next Setup().
    void SetWindow(double seconds) noexcept { windowSeconds_ = seconds; }
    double GetWindow() const noexcept { return windowSeconds_; }

    void MeasureInput(std::span<const float* const> channels, int frames);

    /// In place of MeasureInput() for a generator, which has no input: its output is brought to a fixed loudness.
    void AssumeGeneratorInput() noexcept;

    /// The gain moves across the block from where the last one ended, towards the gain that matches the windows.
    /// Where the output turns far louder against its input than the windows have it, and louder than anything heard
    /// or made lately, as when the effect's settings change, the gain goes no higher than what matches the output
    /// since, from the end of that block, nor than the windows ask for, until they have filled with it: they would
    /// otherwise play the new output louder than the input for up to a window's length. Where the gain falls, it also
    /// stays below the gain that keeps every sample within the louder of the last block before any such rise, as heard,
    /// and this block at the new gain, following the block's own output, which it has just measured, smoothly enough
    /// that the fall makes no click: a ramp from the gain meant for the quieter sound would play the start of the
    /// louder one at that gain. Allocates only for a block longer than any before.
    void MeasureOutputAndCompensate(std::span<float* const> channels, int frames);

    /// Before MeasureOutputAndCompensate(): the effect's settings move in this block, as where a host changes one, a
    /// glide crosses the block, a state is loaded or one instance fades into another. The gain follows the output, as
    /// after a rise that it finds by itself, from the end of this block and again from the whole of the next, the
    /// first that plays the new settings alone where this one glides to them: however little louder against its input
    /// the output has turned, no block after the change plays louder than the louder of the two settings at the gains
    /// they settle on. Under settings that stay as they are the gain follows the windows alone. Where the host's block
    /// comes in pieces, tell it at the first, which the sound before the change precedes, and at the last, which ends
    /// on what the settings glide to; a piece between the two, within 512 samples of one told, that ends louder
    /// still against its input is followed from its end in turn.
    void FollowSettingsChange() noexcept { settingsMove_ = true; }

    /// What FollowSettingsTo() made of the output that the new settings would have played.
    enum class Settled
    {
        Taken,    ///< louder than what the output measured: the windows hold it
        NoLouder, ///< no louder: the windows follow the new settings as they play, and nothing else need
        Untold,   ///< too little was given, or the last block was not scaled: the effect tells the change
    };

    /// Before MeasureOutputAndCompensate(), in place of FollowSettingsChange(), where the effect's settings move in
    /// this block and it can tell what the new ones would have played over its last input: `settled` holds `frames` of
    /// each channel up to the block, oldest first, as an instance set so all along would have given them. Where that
    /// is louder than what the output measured over the same samples, the windows take it as what they hold, so that
    /// the gain falls to match it from this block on, held below the louder of the block before and this one at the
    /// new gain, rather than while the windows fill with it over their length; this block, in which the effect moves to
    /// the new settings, counts as played at them. Changes nothing where it is not louder, where the last block was not
    /// scaled or where too little is given: a gain that rose at once would play the start of this block, still at the
    /// old settings, louder. Where it is no louder, the gain that the windows give as they fill with the new settings
    /// plays nothing louder than they, and a change told would follow the end of a short block, whose waves may stray
    /// far from the input's loudness; where too little is given, the effect tells the change. Where it is no louder but
    /// the block fades into the new settings within itself (FollowFade()), which plays the old ones at the gain that it
    /// began at, the windows take it all the same, and the new settings play at once at the gain that a held instance
    /// of them gives.
    [[nodiscard]] Settled FollowSettingsTo(std::span<const float* const> settled, int frames);

    /// FollowSettingsTo() in steps, where the effect takes up what its new settings would have played over the blocks
    /// after a move while the old ones play on: BeginSettled(), then SettleFurther() with each part of what the new
    /// settings would have given, a channel each, oldest first and up to the block in which they begin to be heard,
    /// and in that block TakeSettled(), in place of FollowSettingsTo(). All that was given after the weighting's lead
    /// counts, up to the windows' length, and its sum is kept as it comes, so that the block that takes it reads only
    /// the output's window.
    void BeginSettled() noexcept;
    void SettleFurther(std::span<const float* const> part, int frames);
    [[nodiscard]] Settled TakeSettled() noexcept;

    /// Before MeasureOutputAndCompensate(), channel by channel, in each block of a glide to the settings that
    /// FollowSettingsTo() took, where the host's block that the glide crosses comes in pieces: `settled` holds the
    /// channel's block as those settings play it alone, to be heard `gain` times as loud. The windows take the block as
    /// played at them, as they take the one that FollowSettingsTo() was told in: measured as it plays, a glide over
    /// many blocks would leave a gap in them as long as itself, and the gain would rise above what the new settings
    /// settle on while it lasts. The measure runs on from where FollowSettingsTo() left it.
    void FollowSettledBlock(int channel, std::span<const float> settled, double gain) noexcept;

    /// Before MeasureOutputAndCompensate(), where the effect's output over this block fades from what its old settings
    /// give to what its new ones give, the new ones' share being (i + 1) / `length` at the i-th sample of the fade, of
    /// which the first `joined` passed in blocks before (StageJoin), and `from` holds what the old settings give over
    /// the block, a channel each, as the output does: each sample then becomes that fade between the old settings at
    /// the gain on which the fade began and the new ones at the gain that this block ends on. Everything the two give
    /// runs evenly from one to the other, an offset that the loudness measure ignores too; a gain that moves along the
    /// fade, times the fade, would drag such an offset unevenly, and a ramp even in the gain would play the middle of
    /// the block far louder than either setting where the two lie far apart in loudness. `from` is read in
    /// MeasureOutputAndCompensate() alone. Where FollowSettingsTo() or TakeSettled() found what the new settings play
    /// in the block in which such a fade begins, each end is measured through a memory of its own, as an instance set
    /// so all along would hear it: the old one through the output's memory as it was, the new one through the memory
    /// that their replay left, which the output's measure then runs on from. Measured as one, an offset that the fade
    /// moves would ring through the measure's high-pass as a step far louder than either setting.
    void FollowFade(std::span<const float* const> from, int length, int joined = 0) noexcept;

    /// Before MeasureOutputAndCompensate(), where the effect's output turns `factor` times louder at once from this
    /// block on, by a gain that the effect applies last: the measurements of the output, the K-weighting's memory
    /// among them, are taken as though it had been that loud all along, and the gain as matched to it, so that the two
    /// move together and the level holds, with nothing to settle, as where the effect had been set so from the start.
    /// Where that puts the gain beyond its range or the settling limit, it starts the block there and comes back
    /// within them across it: the block fades from the old setting at the gain that it played at to the new one at
    /// the gain that the limits let it have, as an effect set so from the start plays it. Returns false, and changes
    /// nothing, where the last block was not scaled; the effect then glides its own gain, and tells the change
    /// (FollowSettingsChange()).
    [[nodiscard]] bool TakeOutputScale(double factor) noexcept;

    /// In place of both calls for a block in which the control is off. Right after a block that it scaled, the gain
    /// returns to 1 across this one, evenly in decibels, so that neither the output jumps by what the control had made
    /// of it nor a gain that the effect moves in the same block meets the control's midway; after that it leaves the
    /// output alone, and a control turned on, again or for the first time after blocks that it left alone, starts
    /// from 1, the gain just heard, and measures input and output afresh, amplifying nothing until they have settled,
    /// as after a Setup(): what it measured before was the output of settings that may since have changed by 40 dB.
    void Release(std::span<float* const> channels, int frames);

    /// The linear gain that the last block ended with.
    double GetGain() const noexcept { return gain_; }

private:
    /// A mean power per sample below which a measure counts as silence.
    static constexpr double kSilentPower = 1e-10;
    /// Samples that a measure weighs at a time, in work space of its own on the stack.
    static constexpr int kChunkLength = 512;
    /// The fewest samples whose peak as heard bounds a held fall: a piece of a host's block far shorter than a tone's
    /// wave may hold none of its crests, and the gain, held below the last piece's peak, would bend each wave as it
    /// rose. Blocks of at least this many are heard by their own peak alone. The same length bounds what a rise is
    /// judged on, and the fade-in after a Setup().
    static constexpr int kHeardPeakFrames = 512;

    /// A sum of power per sample, per channel, over a stretch of samples.
    struct PowerSum
    {
        double sum = 0.0;
        int frames = 0;

        void Scale(double power) noexcept { sum *= power; }

        double GetMean() const noexcept { return frames > 0 ? sum / frames : 0.0; }
        void Add(const PowerSum& other) noexcept
        {
            sum += other.sum;
            frames += other.frames;
        }
    };

    /// What tells a wave's power over a stretch of samples wherever the stretch falls (Envelope()), per channel: the
    /// power of the signal's slope, its step from each sample to the next, and the signal's power a sample earlier.
    struct Waves
    {
        double slope = 0.0;
        double shifted = 0.0;
        int frames = 0;

        void Scale(double power) noexcept
        {
            slope *= power;
            shifted *= power;
        }
    };

    /// How fast the waves turn at a block's end: the signal's power and its slope's (Waves) over its last
    /// kTurnFrames samples, or over all of a shorter block.
    struct Turn
    {
        PowerSum power;
        PowerSum slope;

        void Scale(double factor) noexcept
        {
            power.Scale(factor);
            slope.Scale(factor);
        }
    };

    /// A fade of the effect's settings that FollowFade() told, or of no length.
    struct Fade
    {
        int length = 0;
        int joined = 0;
        std::array<const float*, kMaxChannelsPerGroup> from{};
        std::size_t channels = 0;

        /// The new settings' share at the fade's `i`-th sample of the block, 0 < share <= 1.
        double ShareAt(int i) const noexcept { return std::min(1.0, (joined + i + 1) / static_cast<double>(length)); }
    };

    /// The measurement of the input or of the output.
    struct Side
    {
        void Prepare(double sampleRate, int channelCount, int delay, double windowSeconds);

        /// Starts the filters, the delay and the average from rest, keeping their lengths.
        void Restart() noexcept;

        void CopyFrom(const Side& other);

        /// Takes what it measured as `power` times as much.
        void Scale(double power) noexcept;
        /// Takes the weighted signal's last samples as `factor` times as large, as the weighting's memory is.
        void ScaleLastWeighted(double factor) noexcept
        {
            for (float& sample : lastWeighted)
                sample = static_cast<float>(sample * factor);
        }
        /// Takes the last block that it measured as having had that mean power per sample.
        void TakeBlockAs(double power) noexcept;

        /// Returns the mean power per channel over the window after the block; sets `block` and `end`.
        double Measure(std::span<const float* const> channels, int frames);
        /// Measure() of a block that `fade` tells, each of whose ends is weighted through a memory of its own: the old
        /// settings' through `fromWeighting`, the new ones', which it takes out of the fade, through `weighting`. For a
        /// side without delay.
        double MeasureFade(std::span<const float* const> channels, int frames, const Fade& fade,
                           YKWeighting& fromWeighting);

        /// Adds the powers of the `frames` samples that `weigh(channel, done, weighted)` gives, K-weighted, chunk by
        /// chunk from `done` on, to the window, `block` and `end`.
        template <typename Weigh>
        double MeasureWeighted(int channelCount, int frames, Weigh weigh);

        std::array<YAudioFilters::Delay<float>, kMaxChannelsPerGroup> delays;
        YKWeighting weighting;
        YMovingAverage mean;
        PowerSum block; ///< over the last block measured
        PowerSum end;   ///< over the end of that block, at most `endLength` samples
        Waves endWaves; ///< over its end
        Turn turn;      ///< over the block's last kTurnFrames samples
        std::array<float, kMaxChannelsPerGroup> lastWeighted{}; ///< the weighted signal's last sample
        int endLength = 1;                                      ///< samples
        size_t measuredChannels = 0;
    };

    /// The input's and the output's power since the output last turned far louder against its input than the
    /// windows had it, while they fill with what it has become.
    struct Rise
    {
        PowerSum input;
        PowerSum output;        ///< of no frames while the gain follows the windows alone
        double heardPeak = 0.0; ///< the largest sample of the block before the first rise, as heard
        /// Samples yet to come within kHeardPeakFrames after the effect last told that its settings move
        /// (FollowSettingsChange()), or after a rise found by itself in shorter blocks, in which the output may go on
        /// rising in later pieces of the host's block.
        int followLeft = 0;
        /// The most that the blocks' ends read against their input before the rise began (endsLately_), as a ratio of
        /// powers: how far the ends of what the old settings played strayed with the waves.
        double endsBefore = 0.0;

        /// Whether later pieces of the host's block may start it afresh.
        bool MayRestart() const noexcept { return output.frames > 0 && followLeft > 0; }
    };

    /// The largest sample of the last half to whole window's length.
    struct PeakHold
    {
        double previous = 0.0; ///< of the last whole half
        double current = 0.0;  ///< of the half under way
        int currentFrames = 0;

        /// A block with that peak; `length` is the window's, in samples.
        void Add(double peak, int frames, int length) noexcept;
        double Get() const noexcept { return std::max(previous, current); }
        void Scale(double factor) noexcept
        {
            previous *= factor;
            current *= factor;
        }
    };

    /// The power of the last half to whole window's length, as the blocks came.
    struct PowerHold
    {
        PowerSum previous; ///< of the last whole half
        PowerSum current;  ///< of the half under way

        /// A block of that power; `length` is the window's, in samples.
        void Add(const PowerSum& block, int length) noexcept;
        PowerSum Get() const noexcept { return {previous.sum + current.sum, previous.frames + current.frames}; }
        void Scale(double power) noexcept
        {
            previous.Scale(power);
            current.Scale(power);
        }
    };

    /// How fast the waves turned over the last kTurnFrames or more, as the blocks came.
    struct TurnHold
    {
        PowerHold power;
        PowerHold slope;

        /// A block's `turn`; `length` is the window's, in samples.
        void Add(const Turn& turn, int length) noexcept
        {
            power.Add(turn.power, length);
            slope.Add(turn.slope, length);
        }
        void Scale(double factor) noexcept
        {
            power.Scale(factor);
            slope.Scale(factor);
        }
    };

    /// The power of the waves over a `stretch` of samples, as its `waves` tell it and as fast as they turned `lately`,
    /// or the stretch's own where it holds a whole wave of theirs.
    static PowerSum Envelope(const PowerSum& stretch, const Waves& waves, const TurnHold& lately) noexcept;

    /// The input's and the output's mean power that the gain follows: the rise's under way, or else the windows'.
    struct Followed
    {
        double input = 0.0;
        double output = 0.0;
    };

    /// Whether the output's power lately, over kHeardPeakFrames or more, stands kRise above what the gain follows
    /// against the input's.
    bool TurnedLouderLately(const Followed& followed) const noexcept;

    /// The input's and the output's power over the end of the block, as a rise starts from it.
    struct Ends
    {
        PowerSum input;
        PowerSum output;

        /// How much louder the output is than the input, as a ratio of powers, or 0 where the input is silent.
        double Ratio() const noexcept;
    };
    Ends MeasureEnds() const noexcept;

    /// Adds a block of `frames` with that peak as heard to heardLately_; the peak of its last whole half.
    double HearPeak(double peak, int frames) noexcept;

    /// Adds the block under way, of `frames`, whose largest sample before scaling is `blockPeak`, to what was measured
    /// lately (inputLately_, outputLately_, peakLately_).
    void MeasureLately(int frames, double blockPeak) noexcept;

    /// The most that the gain may be at the end of a block of `frames`: 1 while the measurements settle, then a ceiling
    /// that rises evenly in decibels with every sample since.
    double GetSettlingCeiling(int frames) const noexcept;

    /// The gain that brings an output of that mean power to the input's.
    static double MatchingGain(double inputPower, double outputPower) noexcept;

    /// The gain that the block's end should have, before the settling limit, for a block whose largest sample is
    /// `blockPeak` before scaling. `settled`: the windows took the block as played at settings whose replay they
    /// measured (TakeBlockAs()).
    double GetTarget(double outputPower, double blockPeak, bool settled) noexcept;

    /// Starts a rise where the block's settings move or the block is the first after such a block, or where the output
    /// turns far louder against its input than what the gain has followed so far, and far above the peaks heard lately:
    /// over the last kHeardPeakFrames or more, at the gain that the block starts on or the windows' `matching` one, or
    /// within the block alone, whose largest sample before scaling is `blockPeak`, which also passes all that the
    /// effect made lately. Otherwise adds the block to a rise under way. A block that the windows took as `settled`
    /// starts none by itself: they know what the output has become, and its own measure, of a piece of a glide that
    /// may be short against the waves, strays from its input's loudness.
    void FollowRise(const Ends& ends, double outputPower, double matching, double blockPeak, bool settled) noexcept;

    /// How the output turned louder against its input in the block under way.
    struct Turned
    {
        bool lately = false; ///< over kHeardPeakFrames or more
        bool any = false;    ///< lately, within the block alone, or still within a rise under way
    };
    /// Whether the block, whose `ends` were measured, starts a rise by itself (FollowRise()).
    Turned FindRise(const Ends& ends, const Followed& followed, double matching, double blockPeak) const noexcept;

    /// Whether the largest sample made lately, over kHeardPeakFrames or more, stands kRisePeak above all heard lately
    /// at `matchedGain`, or above all heard before that stretch at the gain that the block starts on.
    bool PeakedLately(double matchedGain) const noexcept;

    /// Whether the block alone turned kRise louder against its input than what the gain follows, and its largest
    /// sample, `blockPeak` before scaling, stands kRisePeak above all heard lately at `gain`.
    bool RoseAtOnce(const Followed& followed, double gain, double blockPeak) const noexcept;

    /// Whether the block's `ends`, within a rise that later pieces of the host's block may start afresh, turned louder
    /// against their input than what the rise follows and than any end before the rise.
    bool RoseStill(const Ends& ends, const Followed& followed) const noexcept;

    /// Starts the rise afresh, `followLeft` samples of it open to restarts: from the block's `ends` where they can be
    /// heard, and returns true; otherwise, as for the block after a change told, which plays the new settings `whole`,
    /// from nothing. `moving`: the effect told the change in this block.
    bool StartRise(const Ends& ends, bool moving, bool whole, int followLeft) noexcept;

    /// Adds the block, whose `ends` were measured, to the rise under way; `restartable` where pieces might have
    /// started it afresh.
    void AddToRise(const Ends& ends, bool restartable, int followLeft) noexcept;

    /// Measures the output's block, whose settings `fade` moves (FollowFade()).
    double MeasureOutput(std::span<float* const> channels, int frames, const Fade& fade);

    /// The end of FollowSettingsTo(): `louder` is what the settings would have played at over the last `measured`
    /// frames.
    Settled TakeSettledPower(double louder, int measured) noexcept;

    /// What the new settings would have played at, per sample and channel, and the scale that takes the windows there.
    struct SettledPower
    {
        double power = 0.0;
        double scale = 0.0;
    };
    /// Has the windows take the block under way as played at those settings, and all before it as well.
    void TakeSettledAs(const SettledPower& settled) noexcept;

    /// Makes the block the fade told between the old settings at the gain it began at and the new ones at `target`.
    void ScaleAlongFade(std::span<float* const> channels, int frames, const Fade& fade, double target) noexcept;

    /// Fills `gains` with the ramp from gain_ to `target`, held below what keeps the block's loudest samples at
    /// `ceiling`.
    void HoldFall(std::span<float* const> channels, std::span<float> gains, double target,
                  double ceiling) const noexcept;

    Side input_;
    Side output_;
    Side settled_;             ///< measures what FollowSettingsTo() is given
    std::vector<float> gains_; ///< the gain of each sample of a falling block; audio thread
    double windowSeconds_ = kMomentarySeconds;
    double inputPower_ = 0.0;
    PowerSum inputBlock_; ///< the input's over the last block, as its window counts it
    PowerSum inputEnd_;   ///< the same over its end
    Waves inputEndWaves_; ///< the input's over the last block's end
    Turn inputTurn_;      ///< the same over its last kTurnFrames samples
    Rise rise_;
    double gain_ = 0.0;
    /// The largest sample as heard, once scaled, of the last block, or, where the host's blocks are shorter, of the
    /// last kHeardPeakFrames or more that they filled whole, as a block of that many would have it.
    double heardPeak_ = 0.0;
    PeakHold heardLately_; ///< of the blocks as heard, over halves of kHeardPeakFrames
    /// The input's and the output's power, and the output's largest sample before it was scaled, over halves of
    /// kHeardPeakFrames: for blocks of at least as many, the last block's alone.
    PowerHold inputLately_;
    PowerHold outputLately_;
    PeakHold peakLately_;
    /// How fast the input's and the output's waves turned over halves of kTurnFrames: for blocks of at least as many,
    /// over the last block's last kTurnFrames alone.
    TurnHold inputTurnLately_;
    TurnHold outputTurnLately_;
    /// The most that a block's end read against its input (Ends::Ratio()), over halves of kHeardPeakFrames: where the
    /// host's blocks are shorter, over at least a wave of a low tone, whose pieces' ends stray with its phase.
    PeakHold endsLately_;
    /// The loudest heard (loudestHeard_) before each of peakLately_'s halves began: a rise that glides over many short
    /// blocks is heard as it goes, and its last samples stand far above only what was heard before them.
    struct HeardBefore
    {
        double previous = 0.0; ///< before peakLately_'s last whole half
        double current = 0.0;  ///< before its half under way
    };
    HeardBefore heardBeforeLately_;
    int fadeInLeft_ = 0;         ///< samples after a Setup() over which the gain yet fades in from 0
    PeakHold loudestHeard_;      ///< of the blocks as heard
    PeakHold loudestMade_;       ///< of the blocks before they were scaled
    int settlingLength_ = 0;     ///< samples, kSettlingSeconds at the rate of the last Setup()
    int settlingSamples_ = 0;    ///< of that length, yet to pass before the gain may rise above 1; below 0 since then
    int liftLength_ = 0;         ///< samples after the settling in which the ceiling reaches the highest gain
    double sampleRate_ = 0.0;    ///< Hz, of the last Setup()
    bool scaling_ = false;       ///< whether the last block was scaled
    bool settingsMove_ = false;  ///< in the block under way; see FollowSettingsChange()
    bool settingsMoved_ = false; ///< in the block before
    double settledPower_ = 0.0;  ///< what FollowSettingsTo() found the block under way to play at, or 0
    PowerSum settledBlock_;      ///< what FollowSettledBlock() found it to play at, per channel measured
    PowerSum settledSteps_;      ///< what SettleFurther() was given since BeginSettled(), after the lead
    int settledLead_ = 0;        ///< samples of the lead that SettleFurther() has yet to be given
    Fade fade_;                  ///< in the block under way
    /// settled_'s weighting holds what the new settings that the block under way moves to would have played up to it,
    /// as FollowSettingsTo() or TakeSettled() measured them.
    bool settledUpToBlock_ = false;
    /// Where FollowSettingsTo() or TakeSettled() found the new settings no louder, what they play at, or nothing.
    SettledPower quieter_;
    /// A fade whose ends are measured apart (FollowFade()) runs on into the next block: fadeWeighting_ holds the old
    /// settings' memory, output_'s the new ones'.
    bool fadeMeasuredApart_ = false;
    YKWeighting fadeWeighting_;
    bool scaleTaken_ = false; ///< TakeOutputScale() took a scale for the block under way
    /// The gains of a fade across pieces of a host's block: of the old settings, where it began, or 0; of the new
    /// ones, where the last piece ended.
    struct FadeGains
    {
        double from = 0.0;
        double to = 0.0;
    };
    FadeGains fadeGains_;
};
