#pragma once

#include "dsp/filters/iir/JoinedSection.h"
#include "dsp/primitives/Sideband.h"
#include "dsp/primitives/StageJoin.h"
#include "dsp/primitives/StageSwitch.h"

#include <array>
#include <span>

/// The frequency shifter's filter against aliasing, for one channel: a low-pass at half the rate less the shift for a
/// shift up, a high-pass at the shift for one down, each of four sections in series, which removes what the shift
/// would carry past 0 Hz or half the rate. A shift of up to kHarmlessShift folds nothing audible and is not filtered.
///
/// It filters both parts that the quadrature network splits the signal into, with one design and a memory for each,
/// rather than the network's input. Held, that sounds the same, since the filter and the network commute. While the
/// shift rises, it does not: the network's slowest sections ring for about a thousand samples, and what they still
/// hold of a tone that the rising filter has since removed from their input would be shifted far past 0 Hz and fold
/// back, high up, as they ring out. Behind the network the filter takes that with the rest.
///
/// While the shift grows, from 0 or from one of the same sign, the filter follows it at every shift, however small,
/// in steps that move its corner, taken as lying kHarmlessShift higher, by at most kLargestStepRatio, each carrying
/// the memory over to the next design (RetuneMemory()): a corner that leaps across a tone rings, and one that comes in
/// at 20 Hz bends a tone at 100 Hz by 66 degrees at once. It comes in at the shift that the growth leaves, whose
/// filter passes all but the lowest or the highest frequencies as they are where that shift is 0.
///
/// While the shift shrinks towards 0, the filter opens at a pace of its own, which may lag behind the shift by a few
/// blocks: the more it removes, the less folds back. A corner that moves quicker than its sections settle leaves in
/// their memory what they held of the signal at the corner before, which rings out into what they pass, louder than
/// either design, where the corner passes a tone and again where it goes on far below. So each step of an opening moves
/// the corner by up to kOpeningStepRatio on a second pair of chains, which run unheard from the memory of those heard,
/// for kOpeningWarmUp periods of the new corner, until what the move left there has died away; then they take over in a
/// fade. Each sample of a fade between two designs that have settled on the signal lies between what the two give, so
/// the filter opens no louder than either. Where the shift ends within kHarmlessShift of 0, it opens on to kOpenShift,
/// which passes the signal nearly as it is, and then fades out, as it does at any shift up to kHarmlessShift that it
/// has reached, on either side of 0. Across 0 to a shift beyond the harmless ones, the filter takes the design of each
/// block's shift joined over the block (JoinedSection), or starts anew as the other type.
///
/// A tone well above a corner moves in phase by about as much as the corner does in Hz, one below it by the ratio of
/// the corners: a corner far below what is heard moves in steps of its distance, not of its ratio. So the steps of a
/// growing shift are taken in ratios of the corner frequency raised by kHarmlessShift, the design's level. An
/// opening's steps, each of which waits until its design has settled and then fades, are taken in ratios of the
/// corner itself.
///
///     prefilter.SetShift(hertz, rate);       // at each change of the settings
///     prefilter.Begin(on, frames, first);    // once a block, with the split signal's first frame
///     prefilter.Process(lagging, leading);   // the block, or Process(split, frame) for each frame in turn
///
/// Audio thread, apart from Reset().
class InputHistory;

class ShifterPrefilter
{
public:
    /// Up to this shift, in Hz, nothing audible is folded back.
    static constexpr double kHarmlessShift = 20.0;
    /// The most by which one step of a glide moves the corner frequency.
    static constexpr double kLargestStepRatio = 1.1;
    /// In frames: the steps of a glide are no shorter.
    static constexpr int kShortestStep = 2;
    /// In Hz: a filter that opens below the harmless shifts stops at this one, whose design turns a tone of 100 Hz by
    /// 16 degrees, and fades out from there over kGoingFade. Each step further down would wait for sections that
    /// settle ever more slowly, for a turn that the fade takes as smoothly.
    static constexpr double kOpenShift = 5.0;
    /// The most by which one step of an opening filter moves its corner frequency. From 5,120 Hz a tone of 100 Hz is
    /// back within 1 % after about 0.25 s, and the filter has gone after about 0.95 s.
    static constexpr double kOpeningStepRatio = 1.6;
    /// How long the chains of an opening's next step run unheard before they fade in, in periods of their corner.
    /// A tone of 100 Hz then comes back within 0.13 % of its level; each step heard at once would bring it back up to
    /// 10 % louder.
    static constexpr double kOpeningWarmUp = 1.5;
    /// How long each step of an opening filter fades, in periods of the lower of the two designs' levels; eased at
    /// both ends, so that the slope of what passes does not bend where the fade starts and ends.
    static constexpr double kOpeningFade = 0.3;
    /// How long an open filter fades out, in periods of its level: 40 ms at kOpenShift. Over that a tone of 100 Hz
    /// turns by its 16 degrees with its pitch bent by less than 2 Hz.
    static constexpr double kGoingFade = 1.0;

    /// How far a shift may move within a host's block, as the ratio of the design's levels before and after (its
    /// corner raised by kHarmlessShift), for the filter to close after it: beyond that, and across 0 between shifts
    /// that it filters, the move leaps (IsFarMove()). A high-pass that closes from 0 to several kilohertz passes a
    /// low tone within the first few frames of the glide, which then ends it in a step far beyond the tone's own in
    /// short blocks. And one whose type changes starts anew, which rings.
    static constexpr double kFarMoveRatio = 2.0;
    /// How long a design that takes up a far move settles on what was split before, in time constants of its decay
    /// for each of its sections in turn; by then what its start left has died away to about 1e-4.
    static constexpr double kSettlingDecays = 9.0;
    /// In seconds: the most of what was split that a far move's design settles on, which a high-pass down to 60 Hz at
    /// 44.1 kHz takes in full.
    static constexpr double kSettlingSeconds = 0.1;

    /// Starts from silence, at rest.
    void Reset() noexcept;

    /// Takes over the memory, the design and the shift that another channel's filter was heard at, with an opening
    /// under way, so that it follows this one's shift from there in the next block. Does not allocate.
    void ContinueFrom(const ShifterPrefilter& other) noexcept;

    void SetShift(double hertz, double sampleRate) noexcept;

    /// Whether the shift that the settings give lies too far from the one that the last block ended on for the filter
    /// to follow it within a block, whether or not prefiltering is on: the whole move may then leap, from the old
    /// shift, which plays on with a copy of the filter as it stands (KeepHeardShift()), to the new one, whose design
    /// takes up what was split lately (Settle()) or a replay of the input (Restart()), faded over the host's block.
    /// Each sample then lies between what the two shifts give.
    [[nodiscard]] bool IsFarMove() const noexcept { return IsFarMoveTo(hertz_); }
    /// The same for a move to the shift `hertz`, in Hz.
    [[nodiscard]] bool IsFarMoveTo(double hertz) const noexcept;

    /// Goes on at the shift that the last block ended on, as though the settings had not moved: for the copy that
    /// plays the old shift of a far move.
    void KeepHeardShift() noexcept;

    /// Takes up the shift that the settings give at once, in the design that it holds, with the memory that this design
    /// would hold had it filtered `history` from the start, as far back as the design takes to settle
    /// (kSettlingDecays) and the history reaches: what was split lately, the lagging part on its channel 0 and the
    /// leading one on its channel 1.
    void Settle(const InputHistory& history) noexcept;

    /// Starts anew from silence at the shift that the settings give, as though every block so far had been heard at
    /// it, filtering where `on` and the shift is not a harmless one: for a loop that replays its input at the new
    /// shift (Replay()) before it takes up the next block.
    void Restart(bool on) noexcept;

    /// Filters one frame of what a loop replays after Restart().
    QuadratureSample Replay(QuadratureSample split) noexcept { return mode_ == Mode::Off ? split : FilterFrame(split); }

    /// Takes up a block of `frames`, whose split signal begins with `first`; `on` is whether prefiltering is switched
    /// on. Returns IsRunning().
    bool Begin(bool on, int frames, QuadratureSample first) noexcept;

    /// In Hz, the shift whose design the filter has come to by the end of the last block that it passed, which may lag
    /// behind the shift while it opens.
    [[nodiscard]] double GetDesignedShift() const noexcept { return designedHertz_; }

    /// Whether the block taken up last passes the filter.
    [[nodiscard]] bool IsRunning() const noexcept { return mode_ != Mode::Off; }

    /// Filters the block's split signal in place.
    void Process(std::span<float> lagging, std::span<float> leading) noexcept;

    /// Filters the block's frame `frame`, for the frames in turn from 0.
    QuadratureSample Process(QuadratureSample split, int frame) noexcept;

private:
    static constexpr int kSections = 4;
    /// Where Settle() finds each part of the split signal in what was split lately.
    static constexpr int kLaggingPart = 0;
    static constexpr int kLeadingPart = 1;
    /// In frames: Settle() takes what was split in pieces of this many.
    static constexpr int kSettlingPiece = 64;
    using Chain = std::array<JoinedSection, kSections>;

    /// How the block passes the filter.
    enum class Mode
    {
        Off,
        Held,     ///< at one design, which joins the one before by itself (JoinedSection)
        Follows,  ///< at a design that follows a growing shift in steps over the block
        Opens,    ///< at a design that moves towards a shrinking shift in paced steps, over as many blocks as it takes
        JoinsOut, ///< at the design that it had, faded out
    };

    /// The design for a shift in Hz; at 0 that of the side that `towards` lies on.
    void Design(double hertz, double towards) noexcept;
    void Design(YAudioFilters::Filter<double>& design, double hertz, double towards) const noexcept;

    /// The frames of the block and the shift in Hz of each step of a growing shift's glide across it; `to` is not 0.
    struct Glide
    {
        double from = 0.0;
        double to = 0.0;
        int frames = 0;
        int steps = 1;
        int taken = 0; ///< steps designed so far

        /// The first frame of the step after those taken.
        int GetNextStart() const noexcept;
    };
    Glide PlanGlide(double from, double to, int frames) const noexcept;

    /// Designs the glide's next step and has the chains take it up from `first`.
    void TakeStep(QuadratureSample first) noexcept;

    /// Where an opening filter goes, and how far its last step has come.
    struct Opening
    {
        /// The shift in Hz at which it stops: the one asked for, or kOpenShift for one up to kHarmlessShift.
        double target = 0.0;
        double side = 0.0; ///< a shift on the side of 0 that the filter's design lies on
        /// The block's frame at which the fade of the last step ends; beyond the block, in a later one.
        int due = 0;
        bool reached = false;
        bool goes = false; ///< the filter fades out once it has reached the target
    };

    /// The chains of an opening filter's next step: they run unheard at its design from the memory of the chains that
    /// are heard, until what the move left in that memory has died away, and then take over in a fade.
    struct NextStep
    {
        Chain lagging;
        Chain leading;
        YAudioFilters::Filter<double> design;
        double hertz = 0.0;
        bool last = false;  ///< the step reaches the opening's target
        bool dry = false;   ///< the step fades the filter out
        int fade = 1;       ///< in frames
        bool warms = false; ///< the chains run at `design`
        int ready = 0;      ///< the block's frame at which the fade begins
    };

    /// Which way the filter goes in the block that Begin() takes up.
    struct Course
    {
        double present = 0.0; ///< the shift whose design it moves from
        bool closes = false;
        bool opens = false;
        Opening opening; ///< where it opens to, if it does
    };
    /// `heard` is whether a block has passed before, `from` the shift in Hz that the last one ended on and `before` its
    /// frames.
    Course PlanCourse(bool heard, double from, int before) const noexcept;

    /// The level of the design for a shift in Hz, on the side of 0 that `side` lies on: its corner frequency raised by
    /// kHarmlessShift.
    double GetLevel(double hertz, double side) const noexcept;

    /// From the block's frame `frame` on: ends a fade that is due, and starts the next step's warm-up or fade where
    /// one falls due.
    void AdvanceOpening(int frame) noexcept;

    /// Has the chains faded into take over, or the filter go after it faded out.
    void EndFade() noexcept;

    /// Starts a fade from the heard chains at the block's frame `frame`, over `frames`.
    void Fade(int frame, int frames) noexcept;

    /// The frame, at most `frames`, at which the opening's next event falls due.
    int GetNextOpeningEvent(int frames) const noexcept;

    /// The shift in Hz of an opening's next step from the design heard, and its frames.
    struct StepPlan
    {
        double hertz = 0.0;
        bool last = false;
        int fade = 1;
        int warmUp = 1;
    };
    StepPlan PlanNextStep() const noexcept;

    /// At least kShortestStep frames, for `periods` of a frequency in Hz.
    int GetFrames(double periods, double hertz) const noexcept;

    /// Has the next step's chains take up its design from the memory of those heard, at the block's frame `frame`.
    void WarmNextStep(int frame) noexcept;

    /// Drops what the last block left of an opening that this one does not go on with.
    void KeepNextStep() noexcept;

    /// Where the chains start from when they take up a design.
    enum class Start
    {
        Joined,     ///< from their memory, carried over and joined (JoinedSection); anew for a design of another type
        FromSignal, ///< anew, from the signal as it passes, whose first frame the block gives
        FromRest,   ///< anew, from silence
    };

    /// Has both chains take up design_ for `frames`, from `start`.
    void TakeDesign(int frames, Start start, QuadratureSample first) noexcept;

    QuadratureSample FilterFrame(QuadratureSample split) noexcept;

    /// A part of the block through the heard chains, and those of the next step while it warms or fades in.
    void RunOpening(std::span<float> lagging, std::span<float> leading) noexcept;

    /// A part of the block through one chain of each part, section after section.
    static void Run(Chain& laggingChain, Chain& leadingChain, std::span<float> lagging,
                    std::span<float> leading) noexcept;

    YAudioFilters::Filter<double> design_;
    bool designed_ = false; ///< design_ is that of designedHertz_, on the side that designedUp_ tells
    double designedHertz_ = 0.0;
    bool designedUp_ = false;
    Chain lagging_;
    Chain leading_;
    double sampleRate_ = 0.0;
    double hertz_ = 0.0;      ///< the shift that the settings give
    double heardHertz_ = 0.0; ///< the shift that the last block ended on
    bool heard_ = false;      ///< a block has passed since Reset()
    StageSwitch running_;     ///< the last block passed the filter
    Mode mode_ = Mode::Off;
    Glide glide_;
    Opening opening_;
    NextStep next_;
    bool fades_ = false; ///< the heard chains fade into next_'s, until opening_.due
    StageJoin fade_{1};
    int frames_ = 1;       ///< of the block taken up last
    StageJoin join_{1};    ///< of a filter that goes, or comes in where the glide starts
    bool joinsIn_ = false; ///< the block fades the filter in
};
