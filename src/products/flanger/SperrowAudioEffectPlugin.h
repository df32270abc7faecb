#pragma once

#include "dsp/delay/DelayFade.h"
#include "plugin/core/parameters/FadeProgress.h"
#include "plugin/modulation/LoopGlide.h"
#include "plugin/modulation/YBlockBuffer.h"
#include "plugin/modulation/YDelaySweep.h"
#include "plugin/modulation/YModulationPluginBase.h"
#include "products/flanger/BandGlide.h"
#include "products/flanger/FlangerChannel.h"
#include "products/flanger/PhaseGlide.h"
#include "products/flanger/WetGainGlide.h"

#include <array>
#include <cstdint>
#include <limits>
#include <utility>

/// The flanger: mixes the signal with a band-limited copy whose delay the LFO sweeps. The tape modes and sinc reads
/// delay the dry signal too; that is part of the sound and is not reported as latency.
class SperrowAudioEffectPlugin : public YModulationPluginBase
{
public:
    enum Parameter
    {
        kMode,
        kDepth,
        kRange,
        kRate,
        kFeedback,
        kPhaseDifference,
        kDelay,
        kMinFrequency,
        kMaxFrequency,
        kJet,
        kJetPhase,
        kSaturation,
        kSync,
        kParameterCount = kSync + int{YAudioPluginHostSync::kParameterCount}
    };

    SperrowAudioEffectPlugin();

    void OnParametersChanged() override;
    void CommitParameterValues() override;
    bool CopiesRunningState() const noexcept override { return true; }
    void CopyRunningState(const YAudioEffectPlugin& from) override;
    int StartAnewUnheard() override;
    double GetLongestUnheardStart() const noexcept override;
    void SerializeCustom(YXMLArchive archive) override;
    bool IsSilent() override;
    int GetTailLength() override { return kEndlessTail; }

protected:
    std::vector<YString> GetFormerParameterKeys() const override;
    void Prepare(int channelCount, double sampleRate) override;
    void ProcessModulated(const float* const* inputs, float* const* outputs, int frames) override;
    YEffectShape::BesideSwitch GetShapeBesideSwitch() const noexcept override;

private:
    struct Ramps
    {
        WetGainGlide::Ramp depth;
        YBlockRamp feedback;
        /// The feedback at each frame, where it rises along the loop's rounds (LoopGlide::FollowRounds()); empty where
        /// `feedback` gives it.
        std::span<const double> feedbackWay;
        WetGainGlide::Ramp jet;
        YParameterDescription::Real::RampEnds jetPhase;     ///< in cycles ahead of the LFO
        std::array<PhaseGlide::Piece, kMaxChannels> phases; ///< each channel's, ahead of the LFO
        /// Of the channels' own wet loops against those that leave (StartLoopFade()), before their easing; only where
        /// `loopFades`.
        YAudioFilters::FadeShares loop;
        double leavingDepth = 0.0; ///< at which the loops that leave are heard, and their jet
        double leavingJet = 0.0;
        bool loopFades = false;
    };

    /// What a block's sample loop can leave out; each combination has a loop of its own.
    static constexpr unsigned kWithDryDelay = 1u << 0;
    static constexpr unsigned kWithGlide = 1u << 1;
    static constexpr unsigned kWithMovingDepth = 1u << 2;
    static constexpr unsigned kWithJet = 1u << 3;
    static constexpr std::size_t kLoopForms = 1u << 4;

    /// Follows the input filters of the wet path, which gave `feed`, and those of the loop that leaves, which gave
    /// `leavingFeed` where a loop fades, and returns the sweep as it stands after the block.
    using ChannelLoop = YDelaySweep (SperrowAudioEffectPlugin::*)(int index, const Ramps& ramps, const float* input,
                                                                  std::span<const float> feed,
                                                                  std::span<const float> leavingFeed, float* output);

    void DescribeSweepParameters();
    void DescribeWetPathParameters();
    void DescribeJetParameters();

    std::span<FlangerChannel> GetChannels() noexcept { return std::span(channels_).first(GetChannelCount()); }
    void ConfigureChannels();

    using Corners = WetBand;

    /// Designs the filters that differ from those heard, which `corners` then are.
    void DesignFilters(const Corners& corners);

    /// The share of the sweep's depth by which the mode delays the dry signal.
    double GetTapeDelayShare() const noexcept;
    /// In samples: the share of the sweep's depth `ahead` frames from now by which the mode delays the dry signal.
    int GetTapeDelay(int ahead = 0) const noexcept;

    /// The jet phase's ramp `ends` for a piece of `frames`, held where it was heard while the jet `waits`
    /// (WetGainGlide), and from there on the way of the `jet`'s glide once it no longer does.
    YParameterDescription::Real::RampEnds FollowJet(const YParameterDescription::Real::RampEnds& ends,
                                                    const WetGainGlide::Ramp& jet, int frames, bool waits) noexcept;

    /// Over a piece of `frames`, glides the wet path's corners on, or, where the loop feeds back or fed back at
    /// `feedbackBefore` (as the pieces before left it), leaps the corners, the pre-delay, the channels' phase offsets
    /// and the range into a loop fade.
    /// Returns the frames over which the channels' offsets then fade to where the settings put them within the new
    /// loops, 0 where they do not leap.
    int MoveWetPath(int frames, int hostFrames, int echoFallFrames, double feedbackBefore);
    /// The ramps of the feedback, the depth, the jet and the jet's phase over a piece of `frames`: the depth and the
    /// jet wait where the feedback or the saturation fell from `feedbackBefore` and `saturationBefore`.
    Ramps TakeMixRamps(int frames, int hostFrames, int echoFallFrames, double feedbackBefore, double saturationBefore);
    /// Each channel's phase offset over a piece of `frames`, into `ramps`: a fade over `offsetTurn` frames where they
    /// leapt into a loop fade (MoveWetPath()).
    void TakePhaseOffsets(Ramps& ramps, int frames, int hostFrames, int echoFallFrames, int offsetTurn);
    /// Runs each channel's wet path and its mix with the dry signal over a piece of `frames`.
    void PlayChannels(const Ramps& ramps, const float* const* inputs, float* const* outputs, int frames);

    unsigned ChooseLoop(const Ramps& ramps) const noexcept;
    /// In samples: for how long the swept line may still play what it was fed before, as the sweep stands.
    int GetLineFlushLength() const noexcept;
    /// How long one round of the feedback loop is taken to last.
    enum class EchoRound
    {
        MeanRead,     ///< as long as the sweep's mean read, half of what it reads back
        FarthestRead, ///< as long as its farthest read: wherever the reads stand, the echoes have fallen
    };
    /// In samples: for how long the feedback loop's echoes of what it was fed carry that on, as the feedback and the
    /// sweep stand, each round lasting as `round` takes it.
    int GetEchoFallLength(EchoRound round) const noexcept;
    /// The largest change of the LFO's shape, as it sounds, in its values a cycle.
    double GetSteepestSlope() noexcept;
    /// In samples: over how long a channel's phase offset glides a way of `cycles`, as the sweep and the LFO's speed
    /// stand, where the shape changes by `slope` a cycle at most; the `hostFrames` left in the host's block and the
    /// echoes' fall at least. 0 where no glide slow enough would end within LoopGlide::kLongestSeconds, so that the
    /// offset fades instead.
    int GetPhaseGlideLength(double cycles, double slope, int hostFrames, int echoFallFrames) const noexcept;

    /// The input of the swept lines of one or two `channels` from `first` on at `settings`, two side by side where
    /// they can.
    void FilterWetInputs(std::span<FlangerChannel> channels, const FlangerSettings& settings, int first, int count,
                         const float* const* inputs, const std::array<std::span<float>, 2>& feeds) noexcept;

    /// Whether the channels' wet loops fade in from those that leave.
    bool FadesLoops() const noexcept { return loopFade_.IsUnderWay(); }
    /// Has each channel's wet loop as it stands play on, unchanged, at the designs and the pre-delay heard, while its
    /// own goes on from the same memory at the new ones and fades in over `frames`. Only where no loop fades.
    void StartLoopFade(int frames);
    /// Has the loops that leave in the fade just started read on at each channel's offset as it stands, where the
    /// offsets leap (leavingOffsets_).
    void LeaveOffsetsStanding() noexcept;
    /// Has them sweep on at the depth as it stands, with their dry signal at its tape delay, where the range leaps
    /// (leavingSweep_).
    void LeaveSweepStanding();
    /// The fade's shares over a piece of `frames` (Ramps::loop), past which it then moves on.
    YAudioFilters::FadeShares TakeLoopFade(int frames) noexcept;
    /// Turns the new loops' `feeds` of a piece from what those that leave are fed, `leavingFeeds`, as far as the feed's
    /// turn has got (feedTurn_), and moves it on past the piece where `last`.
    void TurnFeeds(const std::array<std::span<float>, 2>& feeds, const std::array<std::span<float>, 2>& leavingFeeds,
                   int count, bool last) noexcept;
    /// The wet path's settings with the designs and the pre-delay of the loops that leave.
    const FlangerSettings& GetLeavingSettings() noexcept;

    /// All forms give the same sound; those without some parts only save their work.
    template <unsigned kParts>
    YDelaySweep ProcessChannel(int index, const Ramps& ramps, const float* input, std::span<const float> feed,
                               std::span<const float> leavingFeed, float* output);

    /// Where a channel reads its swept line over a piece: the offsets at the phase that its fade leaves and, where it
    /// fades (`fade`), those at the phase that it goes to, and the sweep as it stands after the piece.
    struct SweepReads
    {
        std::span<double> offsets;
        std::span<double> toOffsets; ///< empty where no phase fades
        YPhaseFade fade;
        YAudioFilters::FadeShares shares; ///< of `fade` over the piece
        YDelaySweep sweep;
    };

    /// The gain that the jet gives the wet signal over a piece, read from the shape at the jet's own phase ahead of the
    /// channel's LFO. Where that phase or the channel's offset moves, the gain fades from what the old phase gives to
    /// what the new one gives: a phase that moved across the block would sweep the gain through the shape between the
    /// two, up to a whole swing within one block.
    class JetReading
    {
    public:
        /// The jet's own phase `ownPhase` and the channel's `offset`, in cycles, as they fade over a piece of `frames`;
        /// `offsetShares` are the offset's shares over it.
        JetReading(const YShapeJoin::Reader& shape, const YPhaseFade& ownPhase, const YPhaseFade& offset,
                   const YAudioFilters::FadeShares& offsetShares, int frames) noexcept;

        /// Reads the shape for `frame` of the piece, at which the LFO stands at `phase` cycles.
        void Read(double phase, int frame) noexcept;
        /// The gain (1 at a jet of 0) of a jet of `amount` (-1..1) at the frame read last.
        double GainAt(double amount) const noexcept;

    private:
        YShapeJoin::Reader shape_;
        YPhaseFade ownPhase_;
        YPhaseFade offset_;
        YPhaseFade sum_; ///< of both
        YAudioFilters::FadeShares offsetShares_;
        YAudioFilters::FadeShares sumShares_;
        /// Where both fade, each goes over shares of its own: the channel's offset may fade over its loop's echo fall,
        /// long after the jet's own phase has reached its new one at the host's block's end, and one set of shares for
        /// both would leap back to where the channel's fade has got.
        bool fadesTwice_ = false;
        // At the frame read last, the shape's values: at the old phase and the old offset, at the new and the new, and,
        // where both fade, at the two between.
        double height_ = 0.0;
        double nextHeight_ = 0.0;
        double oldAtNew_ = 0.0;
        double newAtOld_ = 0.0;
        double sumShare_ = 0.0;    ///< of the whole fade, where it fades
        double offsetShare_ = 0.0; ///< of the offset's, where both fade
    };

    /// The dry signal of `channel` for a piece of `input`, as FlangerChannel::GetDry() gives it, with the tape delay
    /// following the depth while it glides.
    template <bool kDelaysDry>
    std::span<const float> GetDryAlongSweep(FlangerChannel& channel, std::span<const float> input);
    /// The reads over a piece of `frames` of a channel whose offset moves by `glide`, at the depth of `along` (the
    /// channels' sweep, or that of the loops that leave); `kGlides` where that depth may glide.
    template <bool kGlides>
    SweepReads ReadSweep(const PhaseGlide::Piece& glide, int frames, YBlockBuffer<double>& offsets,
                         YBlockBuffer<double>& toOffsets, const YDelaySweep& along);
    /// Runs `loop` over a piece at `reads`, fed `feed` and feeding back by `feedback`, and writes what it reads to
    /// `read`.
    void SweepLoop(FlangerChannel& loop, const SweepReads& reads, const YBlockRamp& feedback,
                   std::span<const double> feedbackWay, std::span<const float> feed, std::span<float> read) noexcept;
    /// Mixes the `dry` signal with the `flanged` one of a channel whose offset moves by `glide` into `output`, where
    /// the depth moves (`kMovesDepth`), the jet plays (`kHasJet`) or the loops fade, in which case `leaving` holds what
    /// the loop that leaves gave, read at `leavingReads` where it stands at an offset of its own.
    template <bool kMovesDepth, bool kHasJet>
    void MixMoving(const Ramps& ramps, const PhaseGlide::Piece& glide, const SweepReads& reads,
                   const SweepReads* leavingReads, std::span<const float> dry, std::span<const float> leavingDry,
                   std::span<const float> flanged, std::span<const float> leaving, float* output);

    template <std::size_t... kForms>
    static constexpr std::array<ChannelLoop, kLoopForms> ListLoops(std::index_sequence<kForms...>) noexcept
    {
        return {&SperrowAudioEffectPlugin::ProcessChannel<kForms>...};
    }

    std::array<YParameterDescription, kParameterCount> parameters_;
    FlangerSettings settings_;
    YDelaySweep sweep_;
    std::array<FlangerChannel, kMaxChannels> channels_;
    YBlockBuffer<double> lfo_;          ///< the LFO of a channel, and then the offsets at which it reads its swept line
    YBlockBuffer<double> lfoTo_;        ///< the same at the phase to which a moving phase difference goes
    YBlockBuffer<double> leavingLfo_;   ///< the same for a loop that leaves at an offset of its own
    YBlockBuffer<double> leavingLfoTo_; ///< and where the song's phase moves it
    std::array<YBlockBuffer<float>, 2> feeds_;        ///< the input of the swept lines of the channels in hand
    std::array<YBlockBuffer<float>, 2> leavingFeeds_; ///< the same for the loops that leave
    YBlockBuffer<float> unsaturated_;                 ///< the wet path's input before the saturation
    YBlockBuffer<float> flanged_;                     ///< its output
    YBlockBuffer<float> leavingFlanged_;              ///< that of a loop that leaves
    YBlockBuffer<float> leavingDry_;                  ///< the dry signal of a loop that leaves at a depth of its own
    YBlockBuffer<float> dry_;                         ///< the delayed dry signal
    YBlockBuffer<double> feedbackWay_;                ///< Ramps::feedbackWay
    /// In frames, the shortest fade of either delay, and the pieces over which the tape delay fades while the depth
    /// glides (kShortestDelayFade).
    int shortestDelayFade_ = 1;
    WetGainGlide depthGlide_;
    WetGainGlide jetGlide_;
    /// Where the jet phase stands while the jet waits, until the jet's glide after the wait has ended; NaN otherwise.
    double jetPhaseHeld_ = std::numeric_limits<double>::quiet_NaN();
    Corners wanted_; ///< by the settings
    Corners heard_;  ///< as designed, gliding towards `wanted_`; 0 before the settings are first taken
    BandGlide bandGlide_;
    /// A feedback that rises glides by the loop's rounds: straight over the echoes' fall, the loop would lag behind it
    /// and pass the level of the settings on the way.
    LoopGlide feedbackGlide_{LoopGlide::Way::ByLoopRounds};
    LoopGlide saturationGlide_;
    std::array<PhaseGlide, kMaxChannels> phaseGlides_;
    double steepestSlope_ = 0.0;   ///< of the wave stamped `slopeStamp_`, in its values a cycle
    std::uint64_t slopeStamp_ = 0; ///< YShapeJoin::GetWaveStamp(); silence, of no slope, at first
    /// Samples that the swept line has yet to play before what it held when a CommitParameterValues() took at once what
    /// it is fed, or moved its reads, has left it.
    int unflushed_ = 0;
    /// Samples that the swept line has yet to play of what it was fed while the feedback or the saturation fell, the
    /// piece under way included.
    int feedFallUnplayed_ = 0;
    /// A corner or the pre-delay that moves while the loop feeds back changes what the swept line is fed at the tone,
    /// its phase above all, and the line's resonance carries what it was fed before on for many rounds: a feed that
    /// turns within that time passes through a pitch of its own, which the resonance plays louder than either setting
    /// or any on the way, for a corner's glide as for a pre-delay's fade, and a slower glide only moves the excess to
    /// other settings. So the loop as it was heard plays on alone at the old settings, and one at the new settings,
    /// from the same memory, fades in over as long as the echoes take to fall, the host's block and kShortestLoopFade
    /// at least: each sample lies between what the two loops give. Only while a loop fades.
    std::array<FlangerChannel, kMaxChannels> leaving_;
    FlangerSettings leavingSettings_; ///< the designs and the pre-delay of `leaving_`
    double leavingDepth_ = 0.0;       ///< the depth and the jet heard where `leaving_` started to leave
    double leavingJet_ = 0.0;
    /// Where the phase difference moved under feedback, each channel's loop that leaves reads on at the offset heard,
    /// in cycles ahead of the LFO, while the channel's own turns to the new one at the start of the fade. A glide of
    /// the offset within one loop plays the channel's sweep at another speed for as long as it lasts, and the loop
    /// rings at that speed as at no setting on the way, louder than any of them, however many echo falls the glide
    /// lasts.
    std::array<double, kMaxChannels> leavingOffsets_{};
    bool leavingOffsetsStand_ = false; ///< otherwise the loops that leave read at the channels' own offsets
    /// Where the range moved under feedback, the sweep of the loops that leave, standing at the depth heard, while
    /// the channels' own glides on to the new one. Glided within one loop, the range brings the loop's echoes round at
    /// another delay at every round, far louder than any setting on the way under strong feedback and a slow LFO.
    YDelaySweep leavingSweep_;
    bool leavingSweepStands_ = false; ///< otherwise the loops that leave follow the channels' sweep
    double heardTargetDepth_ = 0.0;   ///< samples, the range that the pieces before heard; 0 before the first
    FadeProgress loopFade_;           ///< of the channels' own loops against `leaving_`
    /// Where the pre-delay leaps, the new loop's feed turns from what the old pre-delay gives to what the new one does
    /// over the start of the fade (kFeedTurnShare), so that its line is not fed a jump.
    FadeProgress feedTurn_;
};
