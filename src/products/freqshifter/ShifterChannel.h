#pragma once

#include "dsp/delay/FadingDelayLine.h"
#include "dsp/delay/InputHistory.h"
#include "dsp/delay/ReplayCursor.h"
#include "dsp/filters/iir/AllPassNetwork.h"
#include "dsp/signal/generator/YShapeJoin.h"
#include "plugin/core/parameters/YParameterDescription.h"
#include "products/freqshifter/ShifterPrefilter.h"

/// One channel of the frequency shifter: a single-sideband modulator, whose split signal is filtered against aliasing
/// (ShifterPrefilter), and a delay that feeds the shifted signal back to be shifted again.
///
/// The loop feeds back up to 99 % of what the shape makes of the signal, and a shape other than a sine can make it
/// louder than it was, so the loop's gain has no bound below 1 and it could run away. The shifted signal passes
/// LoopCeiling::Bound() before it is mixed or delayed, at the plain ceiling: no gain of the loop is known below 1
/// for a scale to leave unbent.
class ShifterChannel
{
public:
    /// Work space of one channel, as long as the block.
    struct WorkSpace
    {
        std::span<float> lagging;
        std::span<float> leading;
        /// What the loop feeds back, split apart from the input (loopQuadrature_).
        std::span<float> loopLagging;
        std::span<float> loopLeading;
    };

    /// The most by which a shape scales the size of the split signal that it shifts: what it shifts is leading s(p) +
    /// lagging s(p + 1/4), at each phase p of the shape's values s, which is no larger than the split's size times
    /// sqrt(s(p)^2 + s(p + 1/4)^2), at its largest over the cycle. That is 1 for a sine, and sqrt(2) for a rectangle,
    /// which stands at -1 or 1 a quarter of a cycle on too: round a loop, the shape's reach multiplies the feedback.
    /// Worked out once for each wave taken up. Audio thread only.
    class ShapeReach
    {
    public:
        /// Of the shape as the block reads it, a join of two waves reaching no further than the further of them.
        double Of(const YShapeJoin& shape) const noexcept;

    private:
        struct Known
        {
            std::uint64_t stamp = 0; ///< the silence before the first wave, which reaches nowhere
            double reach = 0.0;
        };
        static double Of(const float* wave, Known& known, std::uint64_t stamp) noexcept;

        // A cache of what each wave gives, which the channels fill as they ask, one after another on the audio thread.
        mutable Known to_;
        mutable Known from_;
    };

    /// What all channels share during a block.
    struct Block
    {
        const YAllPassNetwork& network;
        const YShapeJoin& shape;
        /// Where every channel starts a leap with a loop of its own in the block (StartsLoopAnew()) as a new shape
        /// joins, the effect may take the new shape at once for the new loops, which replay from silence, and have
        /// the old loops play on `heldShape`, the shape heard before (`holdsShape`). A channel that goes back to such
        /// an old loop (GoesBackOnHeldShape()) plays on it as its own while it joins the shape heard.
        const YShapeJoin& heldShape;
        bool holdsShape = false;
        const ShapeReach& shapeReach; ///< of `shape`, for a loop that starts anew in the block (GetReplayFrames())
        YBlockRamp feedback;
        double feedbackSet; ///< where the settings put the feedback, which its glide ends on
        YBlockRamp mix;     ///< the share of the shifted signal
        /// What the last block played, where it ended: where the effect takes new settings at once, as beside a
        /// switch, the block's ramps start at the new ones and its switch stands at the new one.
        double heardFeedback;
        double heardMix;
        bool heardPrefiltering;
        bool prefiltering;
        int hostFrames; ///< left in the host's block from this one's start, over which a far move of the shift fades
        bool startsHostBlock;          ///< the block is the host's block's first piece, or all of it
        std::array<WorkSpace, 2> work; ///< for two channels at once

        bool HasFeedback() const noexcept { return feedback.moving || feedback.start != 0.0; }
        int GetLength() const noexcept { return static_cast<int>(work[0].lagging.size()); }
    };

    /// A channel's part of the block, as long as the work space.
    struct Signal
    {
        const float* input;
        std::span<float> output; ///< may be the input
    };

    ShifterChannel() = default;
    ShifterChannel(const ShifterChannel&) = delete;
    ShifterChannel& operator=(const ShifterChannel&) = delete;
    ~ShifterChannel();

    /// Starts from silence and without a delay, and allocates for one of up to `reservedDelay` samples at
    /// `sampleRate`.
    void Prepare(int reservedDelay, double sampleRate);

    /// Takes over the filters' and the delay's memory and the phase of another channel, prepared alike, carried over to
    /// this channel's own shift, filter and delay, so that it plays on from there at its own settings. `network` is the
    /// quadrature network's design here, `otherNetwork` the other channel's. Reads the input that `other` heard before
    /// from `other` itself, which must take the same blocks and outlive the reads (InputHistory::ShareFrom()), and
    /// takes the delay's samples from `other` only as it needs them (FadingDelayLine::ShareFrom()). Does not allocate.
    void ContinueFrom(const ShifterChannel& other, const YAllPassNetwork& otherNetwork,
                      const YAllPassNetwork& network) noexcept;

    /// A shift that moves while a block is heard glides over the next block that the channel passes: the oscillator's
    /// pitch bends over it rather than stepping at its start, and the filter against aliasing follows it. A move too
    /// far for the filter to follow (ShifterPrefilter::IsFarMove()) leaps instead where the filter is on or the loop
    /// feeds back: the old shift plays on with its own filter while the new one fades in over the rest of the host's
    /// block, so that each sample lies between what the two shifts give. Without feedback the new shift's filter
    /// settles on what was split lately. With it, the old loop plays on whole, with its own network, filter, phase
    /// and delay, since a glide would shift the echoes under way on at the new shift, where no setting held plays
    /// them, and step further than the two ends and a fade between them. The new loop starts from silence as far back
    /// as its echoes take to fall by 60 dB, or kLongestReplay, and replays the input kept since then at the new
    /// settings (kLoopFall). Under feedback a move that turns the loop too far (kLoopTurn) leaps so too, however near
    /// the filter finds it, and so does one that `passesFar` on its way over the host's block (LeapsPast()).
    void SetShift(double hertz, double sampleRate, bool passesFar = false);
    /// Whether the channel takes the shift that the host's block ends on, rather than one on the way to it, where a
    /// shift of `hertz` is set now to be reached over `glideFrames`: where it leaps or a leap is under way (LeapsTo()),
    /// and where a move that came before the new loop of a leap was heard glides from the old loop over the host's
    /// block (GoBackToOldLoop()).
    bool TakesEndShift(double hertz, int glideFrames, bool on, double loopGain) const noexcept
    {
        return LeapsTo(hertz, glideFrames, on, loopGain) || hostGlide_ > 0;
    }

    /// Has the channel, whose shift must now be `other`'s, join `other`'s phase over the next block that it passes:
    /// its carrier fades from its own phase to the one that `other` runs at, so that channels which drifted apart come
    /// together without a step. Call it again between blocks at will; it takes `other` as it stands. Where `other`
    /// `leaps` to the shift set (LeapsTo()), its new shift plays at its own pitch from the block's first frame on, and
    /// the join runs at that pitch: joined at the pitch that `other` was heard at, the carrier would sweep from there
    /// to this channel's own over the block, and what it shifted on the way would come out unfiltered, stepping far
    /// beyond the settings on the way.
    /// The join then goes to the phase on which `other`'s new shift starts (GetLeapPhase()), where the `hostFrames`
    /// left in the host's block from the next block on end. Where `other` glides, the joined carrier runs at this
    /// channel's own pitch, from the phase on which it reaches the block's end where `other`'s carrier does
    /// (TakeJoinedRamp()): run at `other`'s, it would sweep past the filter of this channel within a short host's
    /// block, and step beyond the settings on the way.
    void TakePhaseFrom(const ShifterChannel& other, bool leaps = false, int hostFrames = 0) noexcept;

    /// Has the quadrature network's new design `after` take over from `before`, which the channel goes on hearing
    /// meanwhile. The new design runs unheard from the memory of the one heard, carried over to it, until what that
    /// memory carried has died away (kNetworkWarmUp), and then fades in over kNetworkFade. Heard at once, the carried
    /// memory rings out through the new sections and lifts a tone while it dies away; the two designs, settled on the
    /// signal, fade with each sample between what they give. A new design that comes while the one before still warms
    /// up takes its place and warms up anew; one that comes while a fade is under way must wait for it to end
    /// (IsFadingNetwork()). Does not allocate. Where the loop feeds back at the next block, the new design leaps with a
    /// loop of its own instead, as a far move of the shift does (SetShift()): the old loop plays on at the design
    /// before, while the new one replays the input at the new design and fades in once it has caught up, over its echo
    /// fall at least (GetLeastLeapFade()). Faded in within the loop, what the fade mixed of the two designs would come
    /// round again at each round, where no design plays it, and play louder than either.
    void RetuneNetwork(const YAllPassNetwork& before, const YAllPassNetwork& after, double sampleRate) noexcept;

    /// Whether a shift that passes `hertz` on its way to the one set would leap there (SetShift()), with prefiltering
    /// `on` and the loop feeding back at up to `loopGain`: a move that passes it leaps to where it ends.
    bool LeapsPast(double hertz, bool on, double loopGain) const noexcept
    {
        return (on || loopGain != 0.0) && prefilter_.IsFarMoveTo(hertz);
    }

    /// Whether the delay set last leaps at the next block, where the loop feeds back and the feedback is set to
    /// `feedbackSet` (SetDelay()): a leap of the delay is a leap of the loop, whose new shift is the one that the
    /// host's block ends on. A delay that circulates leaps where the new loop feeds back, or where it grows from a
    /// delay shorter than the fade: the echoes that the short delay rang up come round in the fade's mix again and
    /// again as the feedback falls, where no delay on the way plays them, louder than the settings on the way.
    bool LeapsDelay(double feedbackSet) const noexcept
    {
        return leapsFromDelay_ > 0 && (!delayCirculates_ || feedbackSet != 0.0 || leapsFromDelay_ < delay_.GetDelay());
    }

    /// Whether a shift of `hertz`, set now to be reached over `glideFrames`, would leap (SetShift()), or a leap is
    /// under way, with prefiltering `on` and the loop feeding back at up to `loopGain`, 0 where it does not.
    bool LeapsTo(double hertz, int glideFrames, bool on, double loopGain) const noexcept
    {
        const bool loops = loopGain != 0.0;
        const double increment = ToIncrement(hertz, sampleRate_);
        return leap_.active || ((on || loops) && prefilter_.IsFarMoveTo(hertz)) ||
               (loops && (TurnsLoop(increment, glideFrames, glideFrames, loopGain) ||
                          (deferredLeap_ == DeferredLeap::Noted && !SweepsOn(increment, glideFrames, glideFrames))));
    }

    /// Has a new design of the network on its way in (RetuneNetwork()) heard at once from the memory carried over to
    /// it, as where a twin plays the design before until that memory has died away. Returns for how many samples it
    /// still rings with what that memory carried: 0 where none comes, or one that has warmed up fades in.
    int TakeNetworkAtOnce() noexcept;

    /// Whether the block starts a leap with a loop of its own: after BeginBlock(), before the block is taken up.
    bool StartsLoopAnew(const Block& block) const noexcept
    {
        return !leap_.active && IsFarMove(block) && LeapLoops(block);
    }

    /// Whether the block drops the new loop of a leap whose old loop plays on Block::heldShape, to go on from that old
    /// loop as the channel's own (GoBackToOldLoop()): after BeginBlock(), before the block is taken up.
    bool GoesBackOnHeldShape() const noexcept { return leap_.holdsShape && GoesBack(); }

    /// Whether the channel's own loop plays on Block::heldShape (GoesBackOnHeldShape()), until that has joined the
    /// shape heard.
    bool PlaysHeldShape() const noexcept { return ownShapeHeld_; }

    /// Whether the shift moves in the next block that the channel passes.
    bool MovesShift() const noexcept { return incrementHeard_ && heardIncrement_ != increment_; }

    /// Whether the channel has passed a block since it was prepared: until then it holds silence, which any design of
    /// the network takes as it stands.
    bool HasPlayed() const noexcept { return incrementHeard_; }

    /// Whether the block taken up last passed the filter against aliasing.
    bool IsPrefiltering() const noexcept { return prefilter_.IsRunning(); }

    /// In Hz, what the last block that the channel passed ended on.
    struct HeardShifts
    {
        double oscillator = 0.0;
        double filter = 0.0; ///< the shift whose design the filter against aliasing came to (ShifterPrefilter)
    };
    HeardShifts GetHeardShifts() const noexcept;

    /// Whether the network's new design is fading in.
    bool IsFadingNetwork() const noexcept { return change_.active && change_.warmUp == 0; }

    /// How many of the new design's time constants (GetNetworkTimeConstant()) it warms up for: by then what the retune
    /// carried has died away to 1e-4 of what it was.
    static constexpr double kNetworkWarmUp = 9.2;
    /// In seconds; eased, so at its steepest a fade over 50 ms steps as a straight one over 33 ms.
    static constexpr double kNetworkFade = 0.05;

    /// How far the echoes of a loop that starts anew at a far move fall before the input that it replays begins: -60
    /// dB.
    static constexpr double kLoopFall = 1e-3;
    /// In seconds: the most of the input that a loop replays, and so the most that each channel keeps.
    static constexpr double kLongestReplay = 1.0;
    /// How many frames the loop that starts anew at a far move may pass in a block, replayed and live, for each frame
    /// of the block. A replay that does not fit goes on over the blocks after it, unheard, while the old loop plays on
    /// alone, and gains kReplayPerFrame - 1 frames on the present with each frame heard; once what is left fits, the
    /// block passes the rest of the replay and then itself, live, and the fade starts there. So no block of a move
    /// passes more than kReplayPerFrame + 1 times its length through a loop, at any rate, and a move is heard at most
    /// kLongestReplay / (kReplayPerFrame - 1) seconds and a block late.
    static constexpr int kReplayPerFrame = 4;

    /// In samples, 1 at least; it must be set before Process(). The line keeps what it was heard with, further back
    /// than the delay, and what it feeds back fades from what it gives at the old delay to what it gives at the new
    /// one, over the `glideFrames` from the next block on (FadingDelayLine). Stretched or squeezed onto the new length,
    /// what the line held would play back slower or faster until it had passed: a host's jump of the synchronised
    /// length from 1 / 4 to 16 would play the echoes under way 64 times slower, as a rumble that the shift carried up
    /// to its own frequency, louder than either length. A delay set while a fade runs is taken by the first block
    /// after it; one longer than the line holds makes it longer, which allocates.
    ///
    /// Where the delay `leaps`, as a switch or a choice moves it, and the loop feeds back, it leaps with a loop of its
    /// own, as a far move of the shift does (SetShift()): the old loop plays on at the delay before while the new one
    /// replays the input kept at the new delay, as though it had been held, and fades in once it has caught up. A fade
    /// from one delay to the other within the loop brings the echoes of one round back in the other's before the new
    /// loop has built up its own, which no delay held plays, and louder than either delay. So does any new delay where
    /// the shorter of the two goes round within the fade, whose mix would come round again and again, where the new
    /// loop feeds back or the delay grows from the shorter (LeapsDelay()); its new loop fades in over as long as its
    /// echoes take to fall, and the host's block at least (GetLeastLeapFade()).
    void SetDelay(int samples, int glideFrames, bool leaps = false);
    /// The delay last set; 0 before the first since Prepare().
    int GetDelay() const noexcept { return delaySet_ ? delay_.GetDelay() : 0; }

    /// Whether the block can pass each stage whole. A delay shorter than the block feeds back samples that this very
    /// block makes, and then it goes sample by sample. Both ways share the filters' memory, so that changing from one
    /// to the other does not click.
    /// Before the block is taken up, by either way: has a leap that a move deferred (kLoopTurn) fall due where the
    /// host's block does not sweep on, and notes one that the block's glide defers.
    void BeginBlock(const Block& block) noexcept;

    bool TakesWholeBlock(const Block& block) const noexcept
    {
        if (leap_.active || IsFarMove(block))
            return false;
        return !FeedsBack(block) || delay_.GetShortestDelay() >= block.GetLength();
    }

    void Process(const Block& block, const Signal& signal);

    /// Two channels that both take whole blocks, as Process() would run them one after the other.
    static void ProcessTwo(const Block& block, std::span<ShifterChannel, 2> channels,
                           std::span<const Signal, 2> signals);

private:
    void ProcessSampleBySample(const Block& block, const Signal& signal) noexcept;

    /// Splits the work space's lagging part, the input, into both parts through the quadrature network, and adds what
    /// the loop feeds back at `feedback`, split apart from it (loopQuadrature_).
    void Split(const Block& block, const WorkSpace& split, const YBlockRamp& feedback) noexcept;

    /// Splits one sample of input, and adds what the loop feeds back, `delayed` at `feedback`, where it `loops`; the
    /// heard split while the network's new design warms up or fades in.
    QuadratureSample Split(const YAllPassNetwork& network, double sample, double delayed, double feedback,
                           bool loops) noexcept;

    /// Puts the input into the lagging work space and, where the loop feeds back, what the line gives into the loop's;
    /// returns the feedback over the block.
    YBlockRamp PrepareInput(const Block& block, const float* input, const WorkSpace& work);

    /// Whether the loop feeds anything back at `feedback`.
    static bool Loops(const YBlockRamp& feedback) noexcept { return feedback.moving || feedback.start != 0.0; }
    /// Adds the loop's split part, scaled by the feedback over the block, to the input's.
    static void AddLoop(const WorkSpace& split, const YBlockRamp& feedback) noexcept;
    /// Lets go of what the loop fed into the network, where it feeds back nothing: a loop that feeds back again
    /// splits from silence, as its feedback rises from 0.
    void ForgetLoop() noexcept;
    /// The network's memory of the input and of what the loop fed back at `feedback` in one, as one split of their
    /// sum would hold it.
    HilbertChannelState GetJoinedMemory(double feedback) const noexcept;

    /// Filters the split signal against aliasing.
    void Prefilter(const Block& block, const WorkSpace& split) noexcept;

    /// Shifts the split signal into the output and the delay, and moves the oscillator's phase on.
    void Modulate(const Block& block, const WorkSpace& split, const Signal& signal);

    /// Keeps both parts of what the block split, before they pass the filter against aliasing.
    void Hear(const WorkSpace& split, std::size_t frames) noexcept;

    /// Shifts the block's frame `frame`, and moves the oscillator's phase on.
    static double Shift(const YShapeJoin::Reader& shape, int frame, QuadratureSample split, double& phase,
                        double increment) noexcept;

    /// How the oscillator's increment moves over a block of `frames`: from the one the last block ended on to the
    /// present one, the short way round the cycle. Takes the present one as heard.
    ///
    /// The host's Shift control is the cube root of the shift (PirrowenAudioEffectPlugin's scale), and a host's glide
    /// moves the control evenly, so the increment glides evenly in its cube root, on the way on which the pieces of a
    /// host's block land. Straight in hertz, a glide towards 0 Hz would stand far from the settings on the control's
    /// way at each point of a dry/wet that glides beside it, and under a noisy shape step beyond those settings and a
    /// fade between the two ends. A move the long way round through half the rate, which no shift below it makes, goes
    /// straight.
    struct IncrementRamp
    {
        double start = 0.0;
        double step = 0.0;     ///< per sample on average; 0 where the increment holds
        double root = 0.0;     ///< the cube root of the increment before the block, taken between -0.5 and 0.5
        double rootStep = 0.0; ///< per sample; 0 where the ramp goes straight

        double At(int frame) const noexcept
        {
            if (rootStep == 0.0)
                return start + step * (frame + 1);
            const double root = this->root + rootStep * (frame + 1);
            return root * root * root;
        }
    };
    IncrementRamp TakeIncrementRamp(int frames) noexcept;
    /// The ramp from `from` to the present increment, which a block takes unless it is the first one heard.
    IncrementRamp RampFrom(double from, bool heard, int frames) const noexcept;
    /// The ramp from `from` to `to`, which it reaches after `frames`.
    static IncrementRamp Glide(double from, double to, int frames) noexcept;

    /// The oscillator of another channel whose phase this one joins over its next block: where that one's phase stood
    /// and how its increment moves over the block.
    struct PhaseJoin
    {
        double phase = 0.0;
        double heardIncrement = 0.0;
        bool incrementHeard = false;
        bool active = false;
    };

    /// Shifts the block's frame `frame` as Shift() does, fading towards the joined phase while a join runs.
    double ShiftJoining(const YShapeJoin::Reader& shape, int frame, int frames, QuadratureSample split,
                        const IncrementRamp& increment, const IncrementRamp& joined) noexcept;
    /// The joined oscillator's ramp over a block, the channel's own, or none while no join runs; moves the joined
    /// phase to where the joined carrier starts the block at that pitch. Run it once a block, before
    /// TakeIncrementRamp(), which takes the increment that the block ends on as heard: the turn is reckoned from the
    /// one heard before the block, and a second call would move the joined phase again. Both carriers are reckoned to
    /// glide to the increment set within the block; where the channel's own glide spreads over the rest of the host's
    /// block instead (hostGlide_), the joined one still reaches it by the block's end.
    IncrementRamp TakeJoinedRamp(int frames) noexcept;

    /// Has the filter against aliasing aim, over a block of `frames`, at the shift that the oscillator reaches at its
    /// end: where the increment glides over the rest of the host's block (hostGlide_), of which the block is a piece,
    /// that lies on the way to the shift set.
    void AimPrefilter(int frames) noexcept;

    /// In cycles, how far the oscillator turns over `frames` that glide from `from` to `to` (Glide()).
    static double GetGlideTurn(double from, double to, int frames) noexcept;
    /// The phase, in cycles, on which the new shift of a leap starts at the block's first frame, where the oscillator
    /// would glide from the increment heard over the `hostFrames` left in the host's block: the new shift, which plays
    /// at its own pitch from there on, reaches the host's block's end where the glide to it would have, and where the
    /// settings on the way, taken at once after the same history, leave it. Started on the phase that the old shift
    /// had reached, a shift that leaps to 0 Hz would leave the carrier standing where no setting leaves it, and under
    /// a shape other than a sine, whose weight depends on where the carrier stands, play louder than every setting on
    /// the way.
    double GetLeapPhase(int hostFrames) const noexcept;

    /// Ends a block on the phase that it reached, in [0, 1).
    void EndBlock() noexcept;

    /// Whether the shift moves so far for the block that it leaps (SetShift()), or the delay leaps under feedback
    /// (SetDelay()).
    bool IsFarMove(const Block& block) const noexcept
    {
        return IsTooFarToFilter(block) || deferredLeap_ == DeferredLeap::Due ||
               (block.HasFeedback() && (leapsFromNetwork_ || LeapsDelay(block.feedbackSet))) ||
               (block.HasFeedback() && TurnsLoop(increment_, block.GetLength(), block.hostFrames, GetLoopGain(block)));
    }
    /// The most that the loop feeds back over the block.
    static double GetLoopGain(const Block& block) noexcept
    {
        return std::max(std::abs(block.feedback.start), std::abs(block.feedback.At(block.GetLength() - 1)));
    }
    /// Whether the shift moves too far for the block's filter against aliasing to follow
    /// (ShifterPrefilter::IsFarMove()).
    bool IsTooFarToFilter(const Block& block) const noexcept
    {
        return (block.prefiltering || block.HasFeedback()) && (prefilter_.IsFarMove() || passesFar_);
    }

    /// In cycles: the most by which a move of the shift under feedback may turn the oscillator over the loop's round
    /// or the glide, whichever is shorter (the reach), and still glide, against both what the loop heard over the block
    /// before: the shift held there, or its sweep gone on at the same pace. A glide that turns it by less than a cycle
    /// over the reach passes only shifts within the band that the reach itself resolves, so that what comes round the
    /// loop is what a shift held at either end spreads over the same stretch. Beyond it the echoes under way come
    /// round shifted on at shifts that no setting held plays, and step further and play louder than either end held,
    /// whether the turn of many cycles comes within a few milliseconds or over a long block. Such a move leaps with a
    /// loop of its own, as one too far for the filter does. A host's sweep, a block at a time, glides: from a held
    /// shift one of up to 116 Hz a second in blocks of 4,096 frames at 44.1 kHz, and 7.4 kHz a second in 512, and once
    /// under way at any pace that it keeps.
    ///
    /// Only what comes round the loop over the glide is shifted on so. Where nothing audible does (kInaudibleEcho),
    /// the loop adds nothing to what the glide plays, which is then what it plays without feedback, and the move
    /// glides at any pace: a sweep from rest is heard from its first block, which as a leap would be heard a block
    /// late, one of 125 Hz a second in blocks of 4,096 frames, say. But the glide's own output comes round later, and
    /// where the host's next block does not sweep on, the move was a jump, whose glide would come round at shifts that
    /// no setting held plays, stepping beyond either end. There the leap is taken up at that next block (DeferredLeap):
    /// the old loop, now at the new shift, plays on while the new one replays the input, as though the new shift had
    /// been held, and is heard before the glide comes round, as the delay must allow (CanDeferLeap()); until then both
    /// play the same. Where echoes are under way, the first block of a sweep and a jump to where that block ends are
    /// the same move, which only the blocks to come tell apart, and it leaps as the jump must: the old loop plays on
    /// alone, as held, and the sweep's next move glides from it (GoBackToOldLoop()).
    static constexpr double kLoopTurn = 1.0;
    /// The loudest that what the loop feeds back over a glide may be, and still be taken as nothing: -120 dBFS, below
    /// what a sample of 20 bits resolves.
    static constexpr double kInaudibleEcho = 1e-6;
    /// Whether a move of the oscillator to `increment`, in cycles per sample, reached over `glideFrames` within the
    /// `hostFrames` left in the host's block, turns it by more than kLoopTurn, under a loop that feeds back at up to
    /// `loopGain` what its line holds. Never while a run of moves goes on.
    bool TurnsLoop(double increment, int glideFrames, int hostFrames, double loopGain) const noexcept
    {
        return TurnsFar(increment, glideFrames, hostFrames) &&
               (FeedsBackOver(glideFrames, loopGain) || !CanDeferLeap(hostFrames));
    }
    /// The same, whatever comes round the loop.
    bool TurnsFar(double increment, int glideFrames, int hostFrames) const noexcept
    {
        if (!incrementHeard_ || !delaySet_ || movesOn_)
            return false;
        const double held = ShortestMove(heardIncrement_, increment);
        return std::min(std::abs(held), std::abs(GetSweptMove(increment, glideFrames))) * GetReach(hostFrames) >
               kLoopTurn;
    }
    /// Whether a move to `increment` over `glideFrames` goes on as the sweep that the last block heard, within
    /// kLoopTurn over the reach.
    bool SweepsOn(double increment, int glideFrames, int hostFrames) const noexcept
    {
        return increment != heardIncrement_ &&
               std::abs(GetSweptMove(increment, glideFrames)) * GetReach(hostFrames) <= kLoopTurn;
    }
    /// In cycles per sample: how far `increment` lies from where the last block's sweep goes on to over `glideFrames`.
    double GetSweptMove(double increment, int glideFrames) const noexcept
    {
        return ShortestMove(heardIncrement_ + heardSlope_ * std::max(glideFrames, 1), increment);
    }
    /// In frames: the loop's round or the glide over the `hostFrames` left in the host's block, whichever is shorter.
    int GetReach(int hostFrames) const noexcept { return std::min(delay_.GetDelay(), std::max(hostFrames, 1)); }
    /// Whether a leap deferred to the host's next block (DeferredLeap), which may be as long, is heard before what
    /// the glide over `hostFrames` fed back comes round: its replay catches up within kLongestReplay /
    /// (kReplayPerFrame - 1) and a block, and fades in over one more.
    bool CanDeferLeap(int hostFrames) const noexcept
    {
        const double catchUp = kLongestReplay * sampleRate_ / (kReplayPerFrame - 1);
        return delay_.GetShortestDelay() > catchUp + 3.0 * std::max(hostFrames, 1);
    }
    /// Whether anything audible comes round the loop over a glide of `glideFrames`, at a gain of up to `loopGain`:
    /// what its line holds for them, or what the glide itself feeds back, where the delay is shorter.
    bool FeedsBackOver(int glideFrames, double loopGain) const noexcept
    {
        const int frames = std::max(glideFrames, 1);
        if (frames > delay_.GetShortestDelay())
            return true;
        return delay_.GetLoudestAhead(static_cast<std::size_t>(frames)) * loopGain >= kInaudibleEcho;
    }
    /// In cycles per sample, the short way round the cycle: a shift that passes 0 moves from just above 0 to just
    /// below 1, which is a small move.
    static double ShortestMove(double from, double to) noexcept
    {
        const double move = to - from;
        return move - std::round(move);
    }
    /// In cycles per sample, never negative, for a shift in Hz: a negative shift runs the oscillator backwards.
    static double ToIncrement(double hertz, double sampleRate) noexcept
    {
        const double increment = hertz / sampleRate;
        return increment < 0.0 ? increment - std::floor(increment) : increment;
    }

    /// Whether a leap that starts in the block plays under feedback with a loop of its own: where its old loop was
    /// not dropped for a run of moves (GoBackToOldLoop()), or the delay or the network leaps.
    bool LeapLoops(const Block& block) const noexcept
    {
        return block.HasFeedback() && (!movesOn_ || leapsFromDelay_ > 0 || leapsFromNetwork_);
    }

    /// Starts a far move's leap at the block's first frame, where the shift moves so (SetShift()), with a loop of its
    /// own where LeapLoops().
    void StartLeap(const Block& block) noexcept;

    /// In frames, the least over which the new loop of a leap fades in, beyond the rest of the host's block: where a
    /// new delay leaps because the shorter would go round within a fade (SetDelay()), or a new design of the network
    /// leaps (RetuneNetwork()), as long as the new loop's echoes take to fall (LoopGlide::GetEchoFallLength()); 0
    /// otherwise.
    int GetLeastLeapFade(const Block& block) const noexcept;

    /// Has the old loop of a leap under feedback play on from the channel's network, filter and line as they stand,
    /// and the channel's own loop start anew from silence at the block's settings, to replay the input from as far back
    /// as its echoes reach (GetReplayFrames()) up to the block's start, on the phase that the new shift starts at
    /// there: the old loop's, or that of the channel whose phase this one joins (TakePhaseFrom()).
    void StartLoopAnew(const Block& block) noexcept;

    /// Whether a leap under feedback still replays its new loop, which is not yet heard.
    bool IsReplayUnheard() const noexcept { return leap_.active && leap_.loops && leap_.replay.Runs(); }

    /// Whether the block drops the new loop of a leap, not yet heard, for a further move (GoBackToOldLoop()).
    bool GoesBack() const noexcept { return IsReplayUnheard() && increment_ != leap_.target; }

    /// The shape that the channel's own loop plays on (PlaysHeldShape()).
    const YShapeJoin& GetOwnShape(const Block& block) const noexcept
    {
        return ownShapeHeld_ ? block.heldShape : block.shape;
    }

    /// Drops the new loop of a leap under feedback, not yet heard, where the shift moved again meanwhile: the host
    /// moves it at every block, and each move glides from the old loop, which goes on as the channel's own, as heard,
    /// over the rest of the host's block, so that each is heard within the block after it rather than once a replay
    /// that starts anew at each has caught up, up to kLongestReplay / (kReplayPerFrame - 1) seconds behind. The moves
    /// go on gliding, or leap without a loop of their own where the filter against aliasing cannot follow them, until
    /// the shift holds for a block.
    void GoBackToOldLoop(const Block& block) noexcept;

    /// While the new loop's replay goes on: a further move too far for the filter against aliasing restarts it at the
    /// latest shift, and the loop goes on from what it has settled on.
    void GoOnSettling(const Block& block) noexcept;

    /// Clears a share of the old loop's line while no leap under feedback uses it.
    void SilenceIdleLine(int frames) noexcept;

    /// Replays as much of what is left as the block's share allows (kReplayPerFrame). Returns whether the replay has
    /// reached the block's start, so that the block passes the new loop live and the fade begins with it.
    bool CatchUp(const Block& block) noexcept;

    /// Replays the next `frames` of the input kept, from where the replay stands, through the loop that starts anew.
    void Replay(const Block& block, int frames) noexcept;

    /// How many of the last frames of input a loop that starts anew replays: as many as its echoes take to fall by
    /// kLoopFall and the network to settle, as far as the input is kept. Each round scales them by the feedback and
    /// the shape's reach (ShapeReach).
    int GetReplayFrames(const Block& block) const noexcept;

    /// Replays a piece of input, no longer than the delay, in the lagging part of `piece`, through the loop that starts
    /// anew, as a whole block passes; `spare` is as long. `phase` is the replay's, in cycles.
    void ReplayWhole(const Block& block, const WorkSpace& piece, std::span<float> spare, double& phase) noexcept;
    /// The same, sample by sample, for any delay.
    void ReplayEach(const Block& block, const WorkSpace& piece, double& phase) noexcept;

    /// Plays the block through the old loop of a leap under feedback, into `shifted`, as held (ShiftLeap::holds), or at
    /// the block's feedback.
    void PlayOldLoop(const Block& block, const float* input, std::span<float> shifted) noexcept;
    /// Mixes what the old loop gave, `shifted`, into the output at the mix that it was heard with before the leap,
    /// while the new loop's replay goes on.
    void HearOldLoopAlone(const Signal& signal, std::span<const float> shifted) const noexcept;

    /// The share of the shifted signal over the block: the block's own, or, where the old loop of a leap that was heard
    /// alone at the mix before it goes on as the channel's own (GoBackToOldLoop()), a glide from that mix to the one
    /// that the host's block ends on, over the rest of it.
    YBlockRamp TakeMix(const Block& block) noexcept { return mixGlide_.Take(block.mix, block.GetLength()); }
    /// The feedback over the block, as TakeMix() takes the mix.
    YBlockRamp TakeFeedback(const Block& block) noexcept
    {
        return feedbackGlide_.Take(block.feedback, block.GetLength());
    }
    /// Whether the channel's own loop feeds back over the block.
    bool FeedsBack(const Block& block) const noexcept { return block.HasFeedback() || feedbackGlide_.IsUnderWay(); }

    /// The share of the way that a leap has faded at the next frame; the leap ends with its last.
    double TakeLeapShare() noexcept;

    /// What the block's frame `frame` gives while a leap fades, from `shifted`, what the new shift gave, and `split`,
    /// which the old one filters and shifts in turn.
    double Leap(const YShapeJoin::Reader& shape, int frame, QuadratureSample split, double shifted) noexcept;

    /// A far move of the shift on its way: the old shift, which plays on with its own filter and phase until the new
    /// one has faded in, and under feedback with its own loop (`loops`): its network's design and memory, and the line
    /// that oldLine_ holds.
    struct ShiftLeap
    {
        ShifterPrefilter prefilter;
        YAllPassNetwork network;
        HilbertChannelState quadrature;
        int delayGlide = 0;
        /// Whether the old loop goes on at the delay and the feedback (`feedback`) that it was heard with, so that
        /// while it plays alone it plays as the settings before did, rather than at a feedback and a delay that glide
        /// away from them: where its delay had not begun to fade to a new one when the leap came.
        bool holds = false;
        double feedback = 0.0;
        bool prefiltering = false; ///< whether the old loop is filtered against aliasing (StartLeap())
        bool loops = false;
        bool holdsShape = false; ///< the old loop plays Block::heldShape, the shape heard before the leap
        double phase = 0.0;      ///< cycles
        double increment = 0.0;  ///< cycles per sample
        double target = 0.0;     ///< the increment that the new loop replays at, in cycles per sample
        /// The share of the shifted signal that the old loop is heard with: the one before the leap, so that while the
        /// old loop plays alone it plays as the settings before it did, and the fade passes from them to the new ones.
        double mix = 1.0;
        int frames = 1;    ///< of the fade
        int leastFade = 0; ///< frames that the fade lasts at least, beyond the host's block (GetLeastLeapFade())
        int faded = 0;
        /// Of the new loop's replay of input_, while it goes on, unheard, and the fade has not yet begun; its budget
        /// counts frames through the loop.
        ReplayCursor replay;
        bool active = false;
    };

    /// `mix` is the share of the shifted sample.
    static float Mix(float dry, double shifted, double mix) noexcept;

    /// A new design of the quadrature network on its way in.
    struct NetworkChange
    {
        YAllPassNetwork heard;            ///< the design before, which quadrature_ runs at until the fade ends
        HilbertChannelState incoming;     ///< the memory at the new design
        HilbertChannelState loopIncoming; ///< the memory of what the loop fed back, at the new design
        int warmUp = 0;                   ///< frames left before the fade starts
        int fade = 1;                     ///< in frames
        int faded = 0;                    ///< frames of the fade so far
        bool active = false;
    };

    /// Reads what `other` split lately from `other`'s own history (InputHistory::ShareFrom()), which then hands it
    /// over before it changes otherwise than by a block that both take (HandOverHistory()). One channel borrows from
    /// another at a time: `other` hands over to the one before first.
    void BorrowHistory(const ShifterChannel& other) noexcept;
    /// Stops borrowing, with nothing taken: what the history holds is about to be replaced.
    void ReturnHistory() noexcept;
    /// Has the channel that borrows this one's history take what it still reads from here into its own.
    void HandOverHistory() const noexcept;

    ShifterPrefilter prefilter_;
    InputHistory history_; ///< what the prefilter heard lately, both parts, on which a far move's design settles
    /// The channel whose history this one's reads from, and the one that reads from this one's; each points back.
    const ShifterChannel* historyLender_ = nullptr;
    mutable ShifterChannel* historyBorrower_ = nullptr;
    ShiftLeap leap_;
    /// Where the channel went back to the old loop of a leap that played on Block::heldShape: its own loop plays on
    /// that shape, as the old loop did, while it joins the shape heard (GoesBackOnHeldShape()).
    bool ownShapeHeld_ = false;
    /// The network's memory of the input alone. What the loop feeds back is split apart (loopQuadrature_) and the
    /// feedback scales it after the network, which is linear, so that it plays as the split of their sum while the
    /// feedback holds, and a feedback that falls takes what it fed into the network with it: fed in before the
    /// network, what the loop left there would ring on after the feedback had reached 0, heard at a dry/wet that rose
    /// to full over the same host's block, louder than the settings on the way. A loop that starts anew
    /// (StartLoopAnew()) replays the sum through this memory alone, at the feedback held, and splits the two apart from
    /// the first block heard live on: the network's memory of the replay's echoes, which dies away within its warm-up,
    /// stays with the input's.
    HilbertChannelState quadrature_;
    HilbertChannelState loopQuadrature_; ///< the network's memory of what the loop fed back, before the feedback
    /// Whether loopQuadrature_ holds anything: the loop has fed back since it last fed back nothing. Until then it
    /// holds silence, which a new design of the network takes as it stands.
    bool loopSplit_ = false;
    NetworkChange change_;
    double phase_ = 0.0;          ///< cycles
    double increment_ = 0.0;      ///< cycles per sample, never negative
    double heardIncrement_ = 0.0; ///< what the last block ended on
    double heardSlope_ = 0.0;     ///< how the increment moved over the last block, in cycles per sample per frame
    bool movesOn_ = false;        ///< the shift has moved at every block since a move came before a leap was heard
    double hertz_ = 0.0;          ///< the shift last set
    bool passesFar_ = false;      ///< the shift last set passes one on its way that leaps (LeapsPast())
    int hostGlide_ = 0; ///< frames left in the host's block over which the increment glides to the one set, from
                        ///< where the old loop of a leap was dropped (GoBackToOldLoop()); 0 where each block glides
    bool incrementHeard_ = false; ///< a block has run at heardIncrement_ since the channel was prepared
    /// A move under feedback that turned the oscillator too far to glide under echoes (kLoopTurn), and glided since
    /// none came round: unless the host's next block sweeps on, the loop starts anew there.
    enum class DeferredLeap
    {
        None,
        Noted, ///< the host's block of the move glides
        Due,   ///< the host's next block did not sweep on, and leaps
    };
    DeferredLeap deferredLeap_ = DeferredLeap::None;
    PhaseJoin join_;
    YAudioFilters::FadingDelayLine delay_;
    /// The old loop's line while a leap under feedback runs (ShiftLeap), and otherwise room for it, as long as delay_.
    YAudioFilters::FadingDelayLine oldLine_;
    InputHistory input_; ///< the channel's input as the host gave it, which a loop that starts anew replays
    /// A glide of one of the block's settings from where the old loop of a leap was heard, over the rest of the host's
    /// block (GoBackToOldLoop()).
    struct OwnGlide
    {
        double from = 0.0;
        int frames = 0; ///< left in the host's block; 0 where the block's own ramp is heard

        bool IsUnderWay() const noexcept { return frames > 0; }
        /// Where the channel stands at the start of a piece, where the block before it ended on `heard`.
        double GetHeard(double heard) const noexcept { return IsUnderWay() ? from : heard; }
        /// Over a piece of `length` frames, whose own ramp is `ramp`: that ramp, or a glide towards where it ends the
        /// piece.
        YBlockRamp Take(const YBlockRamp& ramp, int length) noexcept;
    };
    OwnGlide mixGlide_;
    OwnGlide feedbackGlide_;
    bool delaySet_ = false;  ///< since Prepare()
    int delayGlide_ = 0;     ///< frames over which a new delay fades in, from the next block on
    int leapsFromDelay_ = 0; ///< where not 0, the delay before one that leaps at the next block (SetDelay())
    /// The delay leaps because the shorter of the two would go round within the fade, not because a switch or a choice
    /// moved it: it leaps only where the new loop feeds back.
    bool delayCirculates_ = false;
    bool leapsFromNetwork_ = false; ///< a new design of the network leaps at the next block where the loop feeds back
    double sampleRate_ = 1.0;       ///< Hz, since Prepare()
};
