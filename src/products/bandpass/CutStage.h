#pragma once

#include "dsp/delay/InputHistory.h"
#include "dsp/filters/iir/Cascade.h"
#include "dsp/filters/iir/CascadeReplay.h"
#include "plugin/core/effect/YAudioEffectPlugin.h"
#include "plugin/core/parameters/FadeProgress.h"
#include "plugin/modulation/YBlockBuffer.h"

/// The high-pass or the low-pass of the band-pass: a Butterworth cascade whose sharpest section takes the resonance.
class CutStage
{
public:
    /// The places of its records among those that it is given.
    enum Parameter
    {
        kSwitch,
        kFrequency,
        kQ,
        kSlope,
        kParameterCount
    };

    /// Fills the records, which must outlive the stage. `type` is HighPass or LowPass.
    CutStage(YAudioFilters::FilterType type, std::span<YParameterDescription, kParameterCount> parameters);

    void Prepare(int channelCount, double sampleRate);

    /// Takes over the switch and designs the filter, which a stage that is off follows at once.
    void Update();

    bool IsActive() const noexcept { return active_; }
    /// Whether a step of its slope changes what is heard: not while it is off and was off through the last block.
    bool HearsSlope() const noexcept { return switchedOn_ || active_ || heardActive_; }

    /// The 6 dB slope has no resonance.
    bool UsesQ() const noexcept { return parameters_[kSlope].GetItem() != 0; }
    YParameterDescription& GetQParameter() const noexcept { return parameters_[kQ]; }
    /// The most, as a gain, by which the stage lifts any frequency at any of its settings: at its highest Q.
    double GetLoudestResonance() const noexcept;

    /// Goes on as `other`, a stage of the same type prepared alike, would: all but the records it was given.
    void CopyRunningState(const CutStage& other);

    /// Whether its switch, or while it is on its slope, frequency or Q, moves in the coming block.
    bool Changes() const noexcept;
    /// Whether its slope, frequency or Q moves in the coming block, on or off.
    bool Moves() const noexcept;

    /// What the rest of the chain does in the coming block, which decides how a new slope joins the one heard.
    enum class Chain
    {
        Moves, ///< something else in the chain moves: the cascade heard may not keep its design
        /// Nothing else in the chain that the cascade heard hears or feeds moves: it may keep its design while a new
        /// slope or a new signal warms up.
        Holds,
        /// The whole old setting plays on elsewhere until what starts here has settled (StartsAnewUnheard()).
        Unheard
    };

    /// Whether, switched on, the coming block starts its cascade anew where the whole old setting plays on elsewhere:
    /// at a slope other than the one heard, or where another cascade warms up beside it.
    bool StartsAnewUnheard() const noexcept { return active_ && (next_.runs || designedSlope_ != runningSlope_); }

    /// How many samples a cascade started anew at the designed settings runs unheard on the signal before it is heard
    /// (kWarmUpDecays).
    int GetWarmUpFrames() const noexcept;

    /// While the frequency or Q moves, the filter is designed anew for every sample, except where it leaps (kFarLeap):
    /// then the new design, its memory replayed from what the stage heard, fades in over what is left of the host's
    /// block, `hostFrames` from the start of this piece, while the old one plays on.
    void Process(const float* const* inputs, float* const* outputs, int frames, int hostFrames, Chain chain)
    {
        Process(inputs, inputs, outputs, frames, hostFrames, chain);
    }

    /// The same while it changes over to what it hears from now on (SwitchInput()): the cascade heard goes on with
    /// `heardInputs`, what it heard before, and the one that takes over hears `inputs`.
    void Process(const float* const* heardInputs, const float* const* inputs, float* const* outputs, int frames,
                 int hostFrames, Chain chain);

    /// For the coming Process() of a stage that `after` hears: where its design leaps (kFarLeap), and while the fade of
    /// such a leap goes on (LeapsApart()), the new design plays into `outputs` and the old one into the usual outputs,
    /// unmixed, so that the stage after hears each apart (HearLeapBefore()). The new design's replay then replays the
    /// cascade of `after` too, from what the new design gives, and has `after`'s history take that in place of what it
    /// heard. Faded before it, the leap changes the signal of the stage after within the block, which rings a resonance
    /// there that neither setting plays, far louder than either where a high-pass moves under a sharp low-pass
    /// resonance beside the tone. While that replay goes on over the blocks after the leap, a block without this call
    /// has it go on without `after`, and the leap fade before it.
    void PlayLeapApartInto(float* const* outputs, CutStage& after) noexcept
    {
        apartOutputs_ = outputs;
        leapHeardBy_ = &after;
    }
    /// Whether a leap's fade, which plays its two designs apart, goes on.
    bool LeapsApart() const noexcept { return next_.runs && next_.apart && !next_.replaying; }
    /// Whether the last Process() started one.
    bool StartedLeapApart() const noexcept { return startedApart_; }

    /// For the coming Process() of a stage that a resonant one hears: `decayTime`, in seconds, is the time constant of
    /// the slowest decay there (GetHeardDecayTime()). A move of the frequency or the Q that does not leap then glides
    /// over kGlideDecays of it, eased at its end and, from rest, at its start, where that lasts longer than what is
    /// left of the host's block and nothing else in the chain moves.
    void GlideBefore(double decayTime) noexcept { decayAfter_ = decayTime; }
    /// In seconds: the time constant of the slowest decay of the cascades that play, at the design heard last.
    double GetHeardDecayTime() const noexcept;

    /// For a stage that hears one whose design leaps apart: whether it holds its own design, and so can hear the two
    /// apart and fade from the old one into the new one after itself.
    bool CanHearLeapBefore() const noexcept;
    /// Whether a cascade of its own hears a leap of the stage before (HearLeapBefore()).
    bool HearsLeapBefore() const noexcept { return next_.runs && next_.hearsLeap; }
    /// Has a cascade of its own design, whose memory the stage before replayed from what it gives at its new design,
    /// hear that design from the next Process() on, while the cascade heard goes on with the old one, as its heard
    /// inputs; the fade over `hostFrames` is the leap's, which the stage before plays apart.
    void HearLeapBefore(int hostFrames) noexcept;

    /// For a stage that is on, whose input is given another signal from the next block on, `inputs` that block's: the
    /// stage before it switched on or off. Gone on at once from what it held of the other signal, the cascade would
    /// ring out with the difference, beyond both settings. So a cascade at the designed slope warms up unheard on the
    /// new signal, as a new slope does, while the one heard goes on with the old, and then fades in. The one heard
    /// keeps the design it had meanwhile, since on the old signal only that is the old setting, or, where the rest of
    /// the chain moves too, goes on with the new signal at once. A signal given back before that drops what warms up
    /// on it.
    void SwitchInput(const float* const* inputs);

    /// Whether the cascade heard still hears the signal from before the last SwitchInput().
    bool HearsOldInput() const noexcept { return next_.forInput; }

    /// For a stage that is off: the filter hears the block and plays it nowhere, so that switched on it goes on from
    /// what it heard. From rest, or from what it kept from when it last ran, it would swing past both settings.
    void Hear(const float* const* inputs, int frames);

    /// How long a cascade at a new slope runs unheard on the signal before it fades in, in time constants of the
    /// decay of the slowest section of either slope (GetDecayTime()). What its start from rest or from a constant left
    /// has died away by then to about -100 dB of a tone of 100 Hz through 120 dB an octave at 20 Hz, so that the fade
    /// lies between two settled sounds, no louder than either; after fewer it may still peak above both.
    static constexpr double kWarmUpDecays = 9.0;
    /// In seconds: the least warm-up, and the most, which the default Q at 120 dB an octave at 20 Hz (0.91 s) stays
    /// within; a resonance far sharper would keep the old slope for many seconds.
    static constexpr double kShortestWarmUp = 0.005;
    static constexpr double kLongestWarmUp = 1.0;
    /// How long the cascade at the old slope fades into the new one, in seconds; eased at both ends.
    static constexpr double kSlopeFade = 0.02;
    /// How far a frequency or a Q that moves within a host's block may leap the poles of a section, in bandwidths that
    /// count in full within the pole's time constant (YAudioFilters::GetPoleLeap()), and still glide sample by sample.
    /// Beyond it the memory of the designs on the way lags behind, and what it held rings out at the new design, as a
    /// steep resonant high-pass that falls far within a block rings far above what both settings, and all between, play
    /// of a tone. A new design whose memory is replayed from what the stage heard is settled on the signal, and a fade
    /// from the old one into it lies between the two. Short of that, a glide that leaps the poles far still brings what
    /// the stage passes of a tone far below it most of the way in its last samples, where the memory follows a time
    /// constant behind, and steps beyond both the new setting and a fade between the two, where a leap steps no more
    /// than the new setting.
    static constexpr double kFarLeap = 0.5;
    /// How long a move glides before a resonance that hears it (GlideBefore()), in time constants of that resonance's
    /// decay, up to kLongestWarmUp. A change of this stage's response within a host's block spreads a tone's sidebands
    /// over the resonance, which rings them out beside the tone, louder than any setting on the way, the more so the
    /// sharper the resonance; glided over a few of its time constants, hardly louder than they.
    static constexpr double kGlideDecays = 3.0;

private:
    static constexpr int kSections = YAudioFilters::kMaxCascadeOrder;
    using States = std::array<YIIRFilterStates<kSections>, YAudioEffectPlugin::kMaxChannels>;

    /// The cascade at a new slope while it warms up unheard on the signal and then fades in over the one heard.
    struct NextSlope
    {
        YIIRFilterSet<kSections> filters;
        States states;
        int slope = 0;     ///< the slope's item
        int warmUp = 0;    ///< frames left before the fade
        FadeProgress fade; ///< after the warm-up
        bool runs = false;
        bool forInput = false; ///< it hears another signal than the cascade heard (SwitchInput())
        /// It takes up a leap of the design, its memory replayed (kFarLeap), and fades in at once and straight, over
        /// the host's block, as the frequency or the Q would have glided; no slope moves.
        bool joinsLeap = false;
        /// Of a leap here whose memory is replayed in steps (ContinueReplay()): until that is done the cascade heard
        /// plays alone, at the design it had, and then this one fades in over the host's block.
        bool replaying = false;
        bool apart = false;     ///< of a leap here, played apart from the old design (PlayLeapApartInto())
        bool hearsLeap = false; ///< it hears a leap of the stage before, as the cascade heard hears its old design
        /// Whether the cascade heard keeps the design it had, the old slope at heldFrequency and heldQ, until this one
        /// has faded in: the frequency or the Q moved with the slope.
        bool holdsHeard = false;
        double heldFrequency = 0.0; ///< the logarithm of hertz
        double heldQ = 0.0;
    };

    /// Clears what the sections that the last block did not run kept from before, and starts a new slope: beside the
    /// cascade heard where that holds the signal and is heard, else at once, a low-pass from what it hears.
    void StartNewSections(const float* const* inputs, int frames, Chain chain);
    /// In seconds: the time constant of the slowest decay of the cascade heard and the new one.
    double GetDecayTime() const noexcept;
    /// In seconds, of the slowest section of the slope's item `order` at the logarithm of hertz `logFrequency` and Q,
    /// as the cascade is designed at the stage's rate.
    double GetDecayTime(int order, double logFrequency, double q) const noexcept;
    /// The warm-up for the slowest decay `decayTime`, in seconds, in samples.
    int GetWarmUpFrames(double decayTime) const noexcept;
    /// The Q of the section of the slope's item `order`, above the first order, that takes the resonance, where the
    /// filter's Q is `q`.
    static double GetSharpestQ(int order, double q) noexcept;
    /// Whether the frequency or the Q differs from where the last block ended, or glides in the next one.
    bool DesignMoves() const noexcept;
    /// Keeps the design that the block ended at.
    void EndBlock() noexcept;
    /// Where the design leaps from the one heard to the frequency and the Q that it moves to, beyond kFarLeap over
    /// `hostFrames`: has that design take up what it would hold had it heard the stage's input, and fade in over them
    /// while the one heard plays on. Returns whether it does.
    bool TakeUpLeap(double toFrequency, double toQ, int hostFrames);
    /// Has the cascade at the running slope fade in straight over `hostFrames` beside the one heard, which keeps the
    /// design at `heldFrequency` and `heldQ` until then (a leap here or, where `hearsLeap`, of the stage before).
    void StartLeapFade(double heldFrequency, double heldQ, bool apart, bool hearsLeap, int hostFrames) noexcept;
    /// The memory of every channel's sections of the cascade beside the one heard.
    std::span<std::span<YIIRFilterState>> NextStates() noexcept;
    /// Starts the cascade at the designed slope beside the one heard, at the block's first frame; the one heard keeps
    /// the design that the last block ended at where `holdHeard`.
    void StartNextSlope(const float* const* inputs, bool holdHeard);
    void Design(double logFrequency, double q);
    void DesignCascade(YIIRFilterSet<kSections>& filters, int order, double logFrequency, double q) const;
    /// The cascade heard into `outputs`, and one at a new slope beside it, faded in once it has warmed up.
    void Filter(const float* const* heardInputs, const float* const* inputs, float* const* outputs, int start,
                int frames);
    void FilterNextSlope(const float* const* heardInputs, const float* const* inputs, float* const* outputs, int start,
                         int frames);
    /// Runs the block through a cascade that is not heard, to keep its memory.
    void HearCascade(const YIIRFilterSet<kSections>& filters, States& states, const float* const* inputs, int frames);
    /// Counts `frames` of the new cascade's warm-up and fade, and has it take over once it has faded in.
    void AdvanceNextSlope(int frames);
    /// Goes on with a leap's replay in steps by the share of a block of `frames` (ReplayCursor::GetBlockShare()), in
    /// samples through a section summed over the channels, before its input is recorded; the rest waits for the blocks
    /// after it while the design heard plays on, and once it is done the new design fades in over `hostFrames`. A Q of
    /// 100 at 20 Hz through 120 dB an octave replays the whole second kept at its first sections, millions of such
    /// samples at the highest rates on eight channels, which take longer than a short block lasts; a block's share
    /// takes a fraction of its time.
    void ContinueReplay(int frames, int hostFrames) noexcept;
    /// Drops the cascade beside the one heard.
    void StopNextSlope() noexcept;
    /// Where the stage after it rings longer than `hostFrames` (GlideBefore()) and nothing else in the `chain` moves,
    /// has the design glide from the one heard to the frequency and the Q that it moves to over the time that the
    /// ringing needs; a glide under way takes up a new move (`moved`) from where it stands, and ends over the host's
    /// block where the rest of the chain moves.
    void StartLongGlide(bool moved, double toFrequency, double toQ, int hostFrames, Chain chain) noexcept;
    /// The block through the designs of the long glide, each sample's a step beyond the last one's.
    void FilterLongGlide(const float* const* heardInputs, const float* const* inputs, float* const* outputs,
                         int frames);

    /// One quantity's way in a long glide: from where the glide started, with the speed that it had there, to where
    /// it goes, at rest, over the glide's length (a cubic Hermite curve), so that a glide taken up by a new move goes
    /// on without a kink, and a host that moves the parameter at every block is followed a share of the length behind.
    struct GlideWay
    {
        double from = 0.0;
        double to = 0.0;
        double speed = 0.0; ///< at the start, per frame

        /// Where a glide of `length` frames has reached after `done`.
        double At(int done, int length) const noexcept;
        /// Its speed there, per frame.
        double SpeedAt(int done, int length) const noexcept;
        /// The way from `at`, where this one has reached after `done` of `length` frames, to `goal`, at that speed as
        /// far as the new way stays between its ends with it.
        GlideWay Towards(double at, double goal, int done, int length, int newLength) const noexcept;
    };

    /// A move that glides over more than the host's block (StartLongGlide()); its Q goes by the root of the damping.
    struct LongGlide
    {
        bool runs = false;
        GlideWay frequency; ///< of the logarithm of hertz
        GlideWay root;      ///< of 1 / sqrt(Q)
        double toQ = 0.0;
        int length = 1; ///< in frames
        int done = 0;   ///< frames of it played
    };

    YAudioFilters::FilterType type_;
    std::span<YParameterDescription, kParameterCount> parameters_;
    bool switchedOn_ = false;
    bool active_ = false;            ///< the switch as of the last Update()
    bool heardActive_ = false;       ///< the switch as the last block played it
    int runningSections_ = 0;        ///< that ran in the last block and hold its memory
    int runningSlope_ = 0;           ///< the slope's item of the cascade heard
    int designedSlope_ = 0;          ///< the item that the last design was asked for
    double designedFrequency_ = 0.0; ///< of the last design, the logarithm of hertz
    double designedQ_ = 0.0;         ///< of the last design
    double heardFrequency_ = 0.0;    ///< of the design at the end of the last block
    double heardQ_ = 0.0;            ///< of the design at the end of the last block

    int channelCount_ = 0;
    double sampleRate_ = 0.0;
    YIIRFilterSet<kSections> filters_;
    States states_;
    NextSlope next_;
    LongGlide longGlide_;
    double decayAfter_ = 0.0; ///< for the coming Process() alone, in seconds (GlideBefore())
    std::array<std::span<YIIRFilterState>, YAudioEffectPlugin::kMaxChannels> nextStates_{}; ///< NextStates()
    InputHistory history_; ///< the input of the last kLongestWarmUp, from which a leap takes up its memory
    CascadeReplay replay_; ///< of `history_`, into a leap's memory
    float* const* apartOutputs_ = nullptr;       ///< for the coming Process() alone
    CutStage* leapHeardBy_ = nullptr;            ///< for the coming Process() alone
    bool startedApart_ = false;                  ///< in the last Process()
    std::array<YBlockBuffer<float>, 2> unheard_; ///< two channels' block through a cascade that is not heard
    YBlockBuffer<float> nextOutput_;             ///< a channel's block through the cascade at the new slope
};
