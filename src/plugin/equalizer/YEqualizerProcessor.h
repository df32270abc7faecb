#pragma once

#include "dsp/delay/InputHistory.h"
#include "dsp/delay/ReplayCursor.h"
#include "dsp/filters/iir/Cascade.h"
#include "plugin/core/parameters/YHostBlockCount.h"
#include "plugin/equalizer/SectionRuns.h"
#include "plugin/equalizer/YEqualizerBase.h"
#include "plugin/equalizer/YHarmonicsBound.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <utility>

/// Turns the equalizer's settings into filter sections and runs channels through them.
///
///     equalizer.SetSampleRate(sampleRate);
///     equalizer.UpdateFilters();
///     equalizer.PrepareChannel(state);
///     ...
///     equalizer.ProcessChannel(state, input, output);
///
/// Only UpdateFilters() takes the lock by itself; hold it around everything else.
class YEqualizerProcessor : public YEqualizerBase
{
public:
    static constexpr int kSectionsPerBand = 1 + BandHarmonics::kMaxCount;
    static constexpr int kMaxSections = kBandCount * kSectionsPerBand;
    /// The shortest time, in seconds, over which a repetition that comes in rises to its gain, whatever the host's
    /// block: it comes in from a memory of silence, and each step of its rise starts what that memory lacks of the
    /// step's gain, so that in blocks of 32 frames a shorter rise bends the sound more than a fade would.
    static constexpr double kShortestRiseSeconds = 0.02;
    /// How many times the slowest decay of the sections that a block starts from silence they run on the signal before
    /// they are heard, where something else plays meanwhile (GetWarmUpFrames()): what their start left has died away
    /// by then to about -78 dB, so that a fade into them lies between two settled sounds.
    static constexpr double kWarmUpDecays = 9.0;
    /// In seconds: the least warm-up, and the most, within which a band of the lowest frequency and the default Q
    /// stays; a resonance far sharper would keep the old sound playing for many seconds.
    static constexpr double kShortestWarmUp = 0.005;
    static constexpr double kLongestWarmUp = 1.0;
    /// How far back, in seconds, the input that a new design replays before it fades in reaches at most: longer than a
    /// section near 100 Hz at a Q of 20 takes to settle within 80 dB (0.59 s), so that the new design then holds what
    /// it would had it played all along: what a slower section's start from rest leaves rings on beside the sound, as
    /// it does at 7 % of it 0.2 s after the start where the section decays by e in 96 ms.
    static constexpr double kLongestReplaySeconds = 1.0;
    /// How many times its slowest decay the input that a new design replays lasts, where the ring holds that much:
    /// what the replay's start from rest leaves has died away by then to about -80 dB.
    static constexpr double kReplayDecays = 9.2;

    /// The filter memory of one channel.
    struct ChannelState
    {
        /// Each section of each band keeps its own, whichever sections run before it.
        YIIRFilterStates<kMaxSections> bands;
        /// The memory of the design that a change fades out from, while it does (FadeInto()).
        YIIRFilterStates<kMaxSections> fadingBands;
        /// What entered each band lately, the first band's the channel's input, which a new design replays from the
        /// first band that it changes on.
        InputHistory recentInput;
        YIIRFilterStates<YAudioFilters::kMaxCascadeOrder> lowCut;
        YIIRFilterStates<YAudioFilters::kMaxCascadeOrder> highCut;
        unsigned layout = 0; ///< of the sections that `bands` last ran
        bool played = false; ///< since it was prepared or reset

        /// Starts from silence.
        void Reset() noexcept;

        /// Takes over another channel's memory.
        void CopyFrom(const ChannelState& other);
    };

    YEqualizerProcessor();

    /// Until the rate is known no filter is designed. Takes effect with UpdateFilters().
    void SetSampleRate(double sampleRate) noexcept { sampleRate_ = sampleRate; }
    double GetSampleRate() const noexcept { return sampleRate_; }

    /// Scales every band's gain in dB; 1 at first. It is no mix: filters without a gain stay whole, until 0 leaves
    /// all bands out. Takes effect with UpdateFilters(), but a depth that brings the bands in makes each start anew at
    /// once (StartsAnew()), so that a glide that a host's change begins before the next design knows it.
    void SetDepth(float depth) noexcept { depth_ = depth; }

    /// Whether a change found where a host's block begins is faded into over that block (ProcessChannels()); off at
    /// first. Set it before PrepareChannel(), which then keeps room for the recent input.
    void FadeChanges(bool fades) noexcept { fadesChanges_ = fades; }
    bool FadesChanges() const noexcept override { return fadesChanges_; }

    void UpdateFilters() override;
    bool StartsAnew(int band) const noexcept override;

    /// For how many samples the sections that the coming block starts from silence, with a band that comes, goes or
    /// changes its type, have to run on the signal until what their start leaves has died away (kWarmUpDecays); 0
    /// where it starts none.
    int GetWarmUpFrames() const noexcept;

    /// How much louder than its input, in dB, the bands make it at the most wherever their parameters stand, with
    /// their orders as they stand: a band's repetitions keep it within twice its range, or within what its first
    /// section gives alone (YHarmonicsBound), which a resonance at the sharpest Q raises beyond its gain; a slope
    /// repeats its section, resonance and all, once more for each order. Bands that are off or far apart give less.
    double GetLoudestDb() const noexcept;

    /// Takes over the memory of another equalizer's channel, heard with the sections that this one has designed now,
    /// such as the same settings' in a twin: none of them then starts anew.
    void AdoptChannel(ChannelState& state, const ChannelState& heard) const;

    /// Takes the design as heard, with the depth that `other` last played, so that no band starts anew. At the same
    /// settings as `other` played in its last block, it designs its repetitions as that block left them, rising,
    /// falling or whole, judged against what `other` heard rather than against what this one heard when it last
    /// played: a twin that played other settings a join before would otherwise fade out repetitions that `other` has
    /// not played for long.
    void TakeDesignAsHeard(const YEqualizerProcessor& other) noexcept;

    /// Starts from silence, and allocates all that the channel can ever need, so that processing does not. A section
    /// whose design changes is joined to the design before over the block (YIIRFilterState::JoinDesigns()).
    void PrepareChannel(ChannelState& state) const;

    /// The two blocks have one length and may be the same. Without any filter the input is copied. A design that has
    /// changed since the last block, where a host's block begins, is faded into from the one before over that block
    /// (FadeInto()), the bands' memory replayed from the recent input; a replay longer than a block's share
    /// (SettleReplay()) goes on over the blocks after it while the design before plays on alone, and the fade takes
    /// what is left of the host's block in which it caught up. `hostBlock` is the effect's count of the host's block
    /// that the block is a piece of (YAudioEffectPlugin::GetHostBlock()): the piece begins it where none of it is done,
    /// and is its last where what is left is no more than the block's length; by default each block is a host's block
    /// of its own. Each call is a block: the channels of one piece go through one call of ProcessChannels().
    void ProcessChannel(ChannelState& state, std::span<const float> input, std::span<float> output,
                        const YHostBlockCount& hostBlock = {});

    /// What an effect plays after the equalizer, such as its output gain, which a fade runs on each design apart
    /// before it mixes them: the old design at what the stages after it played where the fade began, the new one at
    /// what they play now, so that each sample lies between what the two settings give where the stages glide as the
    /// design changes. `offset` is where `samples` begin in the block.
    class Finish
    {
    public:
        virtual void FinishOld(std::span<float> samples, int offset) const noexcept = 0;
        virtual void FinishNew(std::span<float> samples, int offset) const noexcept = 0;

    protected:
        ~Finish() = default;
    };

    /// ProcessChannel() for each of `states` with `frames` of its input and output, two channels at a time where
    /// their blocks keep apart, which takes less time and gives the same. Returns whether `finish` was run on the
    /// block, which it is where a fade runs through it; otherwise the caller runs it on the output.
    bool ProcessChannels(std::span<ChannelState> states, const float* const* inputs, float* const* outputs, int frames,
                         const YHostBlockCount& hostBlock = {}, const Finish* finish = nullptr);
    /// Whether a fade into a new design, or the replay that it waits for, goes on into the next block.
    bool IsFading() const noexcept { return fadeFrames_ > 0 || replay_.cursor.Runs(); }

    // The sections of the last update, in the order in which they run.
    std::span<const YAudioFilters::Filter<double>> GetSections() const noexcept { return sections_.InUse(); }
    std::span<const YAudioFilters::Filter<double>> GetLowCutSections() const noexcept { return lowCut_.InUse(); }
    std::span<const YAudioFilters::Filter<double>> GetHighCutSections() const noexcept { return highCut_.InUse(); }

    /// Whether the filters were updated since the last call: a response curve then has to be drawn again.
    bool TakeFiltersChanged() noexcept { return std::exchange(filtersChanged_, false); }

private:
    template <std::size_t N>
    using Inputs = SectionRuns::Inputs<N>;
    template <std::size_t N>
    using Outputs = SectionRuns::Outputs<N>;

    // Designing the bands and running them (YEqualizerProcessor.cpp).

    /// ProcessChannels() without a fade.
    void ProcessApart(std::span<ChannelState> states, const float* const* inputs, float* const* outputs, int frames);
    /// ProcessChannel() for one channel, or for two at once through the paired kernels.
    template <std::size_t N>
    void ProcessTogether(const std::array<ChannelState*, N>& states, Inputs<N> inputs, const Outputs<N>& outputs);
    /// Before a block of `frames` whose host's block has `framesLeft` from it on: moves each repetition that comes in
    /// towards its gain by this block's share of what remains.
    void GlideComingIn(int frames, int framesLeft);
    /// Where a fade into a new design begins: designs the repetitions that come in at their gains at once, and leaves
    /// out those that go, since the new design's memory is replayed from the recent input, while the old one plays on
    /// with them as they were. Risen over the fade, they would pass through a sound that neither setting gives, as
    /// a shelf's repetitions that come in to cut further play the tone louder than both until they have risen.
    void TakeRisesAtOnce();
    /// Runs the bands' sections from `firstSection` to before `endSection` over a piece of one or two channels,
    /// `offset` frames into the block, and keeps what enters each band in its channel's history where changes fade,
    /// up to the band of the last section run, or to before `entriesEnd` where that is further; `inputs` then holds
    /// what they gave.
    template <std::size_t N>
    void RunBands(const std::array<ChannelState*, N>& states, Inputs<N>& inputs, const Outputs<N>& outputs, int offset,
                  std::size_t firstSection = 0, std::size_t endSection = kMaxSections, std::size_t entriesEnd = 0);
    void DesignFilters();
    void NoteChangedSlots(const std::bitset<kMaxSections>& slotsBefore,
                          const std::array<YAudioFilters::FilterType, kMaxSections>& typesBefore) noexcept;
    /// Whether the slot's section came, went or changed its type after the update that made `layout`.
    bool ChangedSince(std::size_t slot, unsigned layout) const noexcept;
    /// Takes the layout and the gains as the ones that a block plays.
    void HearLayout() noexcept;
    /// Takes the layout, without the gains, as the one that a block plays, whatever was heard before.
    void TakeLayoutAsHeard() noexcept;
    /// Whether a repetition rises towards its gain or falls from it.
    bool RisesOrFalls() const noexcept;
    /// Keeps how far each repetition had risen or fallen where the block ended (heardRises_).
    void KeepHeardRises() noexcept;
    /// Designs the filters from the settings, under the lock.
    void Redesign();
    /// Whether the last block played the slot with a section of that type.
    bool WasHeard(int slot, YAudioFilters::FilterType type) const noexcept;
    /// The same, and with a gain.
    bool WasHeardWithGain(int slot, YAudioFilters::FilterType type) const noexcept;
    /// Whether the depth lets any band sound.
    bool HasBands() const noexcept;
    void SilenceSectionsLeftOut(ChannelState& state) const noexcept;
    /// The slots from the first to before the last whose sections a block after one that played `layout` starts
    /// from silence, if they are in use.
    std::pair<std::size_t, std::size_t> SlotsStartedAnew(unsigned layout) const noexcept;
    void DesignCutFilters();
    void DesignBandSections(const BandPoint& band, int firstSlot);
    void DesignHarmonics(const BandPoint& band, int firstSlot);
    /// The gain in dB of a repetition in `slot` that fades out: from its gain to 0 dB over as long as a rise takes.
    double GoOut(std::size_t slot) noexcept;
    /// The share of `gainDb` that a repetition in `slot` which comes back while it fades out lacks, rising from there
    /// over as long as a rise takes.
    double ComeBack(std::size_t slot, double gainDb) noexcept;
    void DesignBandAlone(const BandPoint& band, int firstSlot);
    YAudioFilters::Filter<double>& AddSection(YAudioFilters::FilterType type, double gainDb, double frequency, double q,
                                              int slot);

    double sampleRate_ = 0.0;
    float depth_ = 1.0f;
    bool filtersChanged_ = false;
    YIIRFilterSet<kMaxSections> sections_;
    /// Where in ChannelState::bands the memory of each section in use lies: a band's sections from
    /// kSectionsPerBand times its index on, each at its number within the band.
    std::array<std::uint8_t, kMaxSections> slots_{};
    std::bitset<kMaxSections> slotsInUse_;
    std::array<YAudioFilters::FilterType, kMaxSections> slotTypes_{}; ///< of the sections in use
    unsigned layout_ = 0;      ///< counts the updates that changed slotsInUse_ or slotTypes_
    unsigned heardLayout_ = 0; ///< the `layout_` that the last block played
    bool heardBands_ = true;   ///< whether the depth let the bands sound in the last block
    /// The share of its gain, from 0 to 1, that each repetition that came in at 0 dB beside a band that was heard does
    /// not play yet: it makes that up over the rest of the host's block (GlideComingIn()). 0 for every other slot.
    std::array<double, kMaxSections> comingInLag_{};
    std::array<double, kMaxSections> lagBefore_{}; ///< `comingInLag_` as the design before left it, while one is made
    /// A repetition that fades below what is heard, beside a band that was heard with it.
    struct GoingOut
    {
        bool on = false;
        double fromDb = 0.0; ///< the gain that it played before it began to fade out
        double share = 0.0;  ///< of that gain that it plays now, falling from 1 to 0 as a rise does
    };
    std::array<GoingOut, kMaxSections> goingOut_{};
    std::array<GoingOut, kMaxSections> goingOutBefore_{}; ///< `goingOut_` as the design before left it
    /// The rises and falls of the repetitions as the last block played them, which a host's change redesigns away
    /// before the next block.
    struct HeardRises
    {
        std::array<double, kMaxSections> comingInLag{};
        std::array<GoingOut, kMaxSections> goingOut{};
        int risingFrames = 0;
        bool any = false; ///< whether any repetition rose or fell
    };
    HeardRises heardRises_;
    /// The frames, counted from the next block, over which the repetitions that came in make up what they lack, and
    /// those that fade out lose what they have, at least, whatever the host's block: kShortestRiseSeconds from the
    /// block that brought the last of them in.
    int risingFrames_ = 0;
    bool risesAtOnce_ = false; ///< while TakeRisesAtOnce() designs
    std::array<unsigned, kMaxSections>
        changedAt_{}; ///< the `layout_` at which each slot last came, went or changed type
    /// The slots, their types and their marks as the last block played them.
    struct HeardLayout
    {
        std::bitset<kMaxSections> slots;
        std::array<YAudioFilters::FilterType, kMaxSections> types{};
        std::array<unsigned, kMaxSections> changedAt{};
        std::array<double, kMaxSections> gainsDb{}; ///< as designed, of the slots in use
    };
    HeardLayout heard_;
    bool fadesChanges_ = false;
    YIIRFilterSet<YAudioFilters::kMaxCascadeOrder> lowCut_;
    YIIRFilterSet<YAudioFilters::kMaxCascadeOrder> highCut_;
    YHarmonicsBound harmonicsBound_;

    // Joining the design heard last into a new one: the replay that settles the new design's memory over the blocks
    // after a change, the sections that the two share, and the fade (YEqualizerProcessorJoin.cpp).

    /// ProcessChannels() where changes fade: begins a join where a host's block `begins` on a new design, goes on with
    /// one under way, and plays the block. `framesLeft` is what the host's block has from this block on.
    bool ProcessJoining(std::span<ChannelState> states, const float* const* inputs, float* const* outputs, int frames,
                        int framesLeft, bool begins, const Finish* finish);
    /// The bands whose sections differ from those that the last block played.
    std::bitset<kBandCount> BandsChangedSinceHeard() const noexcept;
    /// Keeps the sections that the block played as the design heard last.
    void KeepHeardDesign() noexcept;
    /// Starts a change from the design heard last into the present one: each channel's memory goes on playing the old
    /// design, while that of the new one is what the recent input leaves in it, replayed from rest (BeginReplay()).
    /// Sections that change alone, joined over a block, ring out what they held as their new output passes through
    /// the resonances behind them; a chain that has heard the input with its new design holds none of it.
    /// Only the bands from the first of `changed` on replay what entered them, where what entered that band came from
    /// the bands before it as they are now.
    void FadeInto(std::span<ChannelState> states, const std::bitset<kBandCount>& changed);
    /// Starts the sections in use of every channel from the first of `firstBand` on from rest, to replay what entered
    /// that band lately; the sections before it take up the memory of the design that fades out.
    void BeginReplay(std::span<ChannelState> states, std::size_t firstBand);
    /// Goes on with the replay by the share of a block of `frames` (ReplayCursor::GetBlockShare()), in samples through
    /// a section summed over the channels, before the block is played, and once it has caught up starts the fade over
    /// `framesLeft`; the rest waits for the blocks after it, while the design heard before plays on alone. Where every
    /// band lies low at a Q of 20, every section replays most of the second kept, millions of such samples in stereo,
    /// far longer at the cost a sample that ReplayCursor counts on than a short block lasts; with a block's share such
    /// a block keeps well within its time, the old design's sections and their design included. A new layout starts the
    /// replay anew from the first band.
    void SettleReplay(std::span<ChannelState> states, int frames, int framesLeft);
    /// Replays within `work` samples through a section, counted over the channels. Returns whether it has caught up.
    bool ContinueReplay(std::span<ChannelState> states, long long work) noexcept;
    /// Replays the next `frames` of one or two channels through the sections from the replay's first to before
    /// `hearing`.
    template <std::size_t N>
    void ReplayPiece(const std::array<ChannelState*, N>& states, std::size_t hearing, int frames) const noexcept;
    /// The index in the design of the first section of `band` or of a band after it.
    std::size_t FirstSectionOfBand(std::size_t band) const noexcept;
    /// How much of what entered the first of them, at most `kept`, the sections from `firstSection` on replay.
    int GetReplayFrames(std::size_t firstSection, int kept) const noexcept;
    /// How much of it, at most `kept`, each section in use from `firstSection` on replays, by its index in the design:
    /// the last frames, each window within the one of the section before it.
    std::array<int, kMaxSections> GetReplayWindows(std::size_t firstSection, int kept) const noexcept;
    /// Before a block of a fade: shares no longer the sections that the new design has changed since the fade began.
    void KeepSharedSections(std::span<ChannelState> states);
    /// ProcessTogether() during a fade, the old design from each channel's own memory, or while the new design's
    /// replay goes on, the old design alone.
    template <std::size_t N>
    void ProcessFading(const std::array<ChannelState*, N>& states, const Inputs<N>& inputs, const Outputs<N>& outputs,
                       const Finish* finish) noexcept;

    /// The sections of one design, and their slots.
    struct Design
    {
        YIIRFilterSet<kMaxSections> sections;
        std::array<std::uint8_t, kMaxSections> slots{};
    };
    Design heardDesign_;  ///< as the last block played it
    Design fadingDesign_; ///< the one that a fade leaves
    int fadeFrames_ = 0;  ///< the length of the fade under way, 0 without one
    int fadedFrames_ = 0; ///< of it so far
    /// The first sections of the design that a fade leaves, which the new one has as they are, and runs for both.
    std::size_t sharedSections_ = 0;
    /// The new design's replay of what entered a band lately, where it goes on over the blocks after a change.
    struct Replay
    {
        ReplayCursor cursor; ///< in the count of the histories' frames; its budget counts samples through a section
        std::size_t firstBand = 0;                    ///< whose entries it replays
        std::size_t firstSection = 0;                 ///< of the new design, the first that it replays into
        std::size_t started = 0;                      ///< the sections before it have started to hear
        std::array<long long, kMaxSections> starts{}; ///< where each section starts to hear
        unsigned layout = 0;                          ///< the `layout_` that it replays
    };
    Replay replay_;
    /// For how many frames up to the last block each band has played the design that it has now, counted up to
    /// kMostHeldFrames.
    std::array<int, kBandCount> bandHeldFrames_{};
    static constexpr int kMostHeldFrames = 1 << 30;
};
