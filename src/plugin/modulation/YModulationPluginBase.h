#pragma once

#include "plugin/core/effect/YAudioEffectPlugin.h"
#include "plugin/core/effect/YAudioPluginHostSync.h"
#include "plugin/core/effect/YEarlyTakeUp.h"
#include "plugin/core/effect/YEffectShape.h"
#include "plugin/core/midi/YMIDIResetProcessor.h"
#include "plugin/core/parameters/FadeProgress.h"
#include "plugin/core/parameters/YPhaseFade.h"
#include "plugin/modulation/YBlockBuffer.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

/// The base of the effects that one low-frequency oscillator drives. It keeps the LFO: its rate, phase and shape, its
/// synchronisation to the host's tempo and its reset by MIDI notes.
///
/// An effect describes its own parameters, calls SetUpModulation(), and in ProcessModulated() asks GenerateLfoBlock()
/// for each channel. Its overrides of the other operations call the base's first.
class YModulationPluginBase : public YAudioEffectPlugin
{
public:
    void OnParametersChanged() override;
    void CommitParameterValues() override;
    /// After synchronisation switched on or a new length or type, where the LFO fades into the song's phase.
    double GetShortestJoinSeconds() const noexcept override;
    /// The synchronisation's length and type, while it is off and was through the last block, change nothing.
    bool HearsStepOf(int index) const noexcept override;
    void Store(YXMLItem& item) override;
    void Load(YXMLItem& item) override;
    void SerializeCustom(YXMLArchive archive) override;
    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) final;
    void ProcessSilence(int frames) override;

    /// While a new table of the LFO's shape, taken at once beside a switch, is made in pieces over the blocks to come
    /// (YEffectShape::StartMakingUnheard()). An effect that starts anything else anew adds what that takes to settle
    /// from there, since the new shape comes in only then.
    int StartAnewUnheard() override;
    double GetLongestUnheardStart() const noexcept override;

    /// The LFO's phase and speed, the shape as it sounds and the MIDI reset's settings, for an effect that copies its
    /// running state (CopiesRunningState()): it adds its own and calls this first. From here until it is prepared again
    /// the instance plays the shape that it took over (YEffectShape::CopyFrom()).
    void CopyRunningState(const YAudioEffectPlugin& from) override;

    /// The effect takes up its changed shapes, and this instance hears them as the effect does in the run to come.
    void FollowJoinsOf(YAudioEffectPlugin& effect) final;

    /// Copies the speed at which the LFO runs, as far as its range allows, into "Rate" and tells the host.
    void SetRateFromSync();

    YSignalGenerator& GetShape() noexcept { return shape_.GetGenerator(); }
    const YSignalGenerator& GetShape() const noexcept { return shape_.GetGenerator(); }

    /// The plug-in lock guards them.
    YMIDIResetSettings& GetResetSettings() noexcept { return resetProcessor_.resetSettings; }
    YMIDIResetProcessor& GetResetProcessor() noexcept { return resetProcessor_; }

    /// The places of "Rate" and of the first record of the host synchronisation ("Synchronization").
    int GetRateIndex() const noexcept { return rateIndex_; }
    int GetFirstSyncIndex() const noexcept { return firstSyncIndex_; }

    /// The handler of the shape editor's edits: the effect reacts, the host hears that the state has changed, and
    /// the LFO's rate is computed again.
    void OnShapeEdited();

    static constexpr int kShapeIndex = 0; ///< the LFO's shape, among the special parameters
    /// The shortest that a twin's fade joins the LFO's move to the song's phase, where synchronisation comes on or
    /// takes a new length: the stages of a phaser ring from where the old sweep left them for about as long.
    static constexpr double kSongJoinSeconds = 0.1;
    /// How much faster or slower than its own speed the LFO may run over a block to meet the song's phase, as the
    /// rounding of the host's position or a tempo that moves leaves it apart: a way any longer would sweep faster than
    /// either phase does, and the effect fades between the two instead (GetSongFade()).
    static constexpr double kSongGlideShare = 0.1;

    /// In cycles, at the start of the present or the next block.
    double GetPhase() const noexcept { return phase_; }

    /// In cycles per sample, with what the LFO glides by over the block under way to meet the song's phase.
    double GetIncrement() const noexcept { return increment_ + phaseGlide_; }

protected:
    std::vector<YString> GetFormerParameterKeys() const override;

    /// Declares the effect's parameters and the LFO's shape. Fills the record "Rate" and, from `firstSyncIndex` on,
    /// the four of the host synchronisation.
    void SetUpModulation(std::span<YParameterDescription> parameters, int rateIndex, double defaultHz,
                         int firstSyncIndex);

    /// Fills a record with "Phase difference": by how many cycles each channel's LFO leads that of the one before.
    static void DescribePhaseDifference(YParameterDescription& parameter, double defaultCycles, bool updatesAll);

    void Prepare(int channelCount, double sampleRate) override;

    /// The effect's work on a block. The phase moves on afterwards, if MovesLfo().
    virtual void ProcessModulated(const float* const* inputs, float* const* outputs, int frames) = 0;

    /// Whether the LFO runs through blocks of sound. An effect with nothing to modulate in its present format can
    /// hold it, as silence never does.
    virtual bool MovesLfo() const noexcept { return true; }

    /// After the user has edited the shape in its editor, before the rate is computed again.
    virtual void OnShapeChanged() {}

    /// Once a run, before any read of a shape: takes up the LFO's shape where its generator has changed, and answers
    /// whether it joins a shape that sounds into a new one (YEffectShape::TakeUp()), which a twin beside the effect
    /// then hears as the effect does. An effect that reads a shape of its own made from it adds that, after the
    /// base's. An instance that plays a copied shape takes up none.
    virtual bool TakeUpShapes();

    /// What a changed LFO shape does in a block in which a twin's fade joins the settings that the effect has taken at
    /// once (YEffectShape::BesideSwitch): taken at once with them, unless the effect says otherwise.
    virtual YEffectShape::BesideSwitch GetShapeBesideSwitch() const noexcept
    {
        return YEffectShape::BesideSwitch::TakenAtOnce;
    }

    /// Whether the LFO's shape moved alone at the last CommitParameterValues(): no record of the effect's own moved
    /// from where the last block left it, the LFO runs as fast as over the last piece, and no fade into the song's
    /// phase is under way. Only then may a shape join beside a twin's fade (GetShapeBesideSwitch()): joined at other
    /// new settings, the old shape would play them where neither setting does.
    bool ShapeMovesAlone() const noexcept
    {
        return !movedBesideShape_ && GetIncrement() == playedIncrement_ && !GetSongFade().fades;
    }

    /// In cycles per sample, at which the LFO ran over the last piece played.
    double GetPlayedIncrement() const noexcept { return playedIncrement_; }

    /// The value of the record at `index` that the last block went to, as the editor shows it.
    double GetHeardSetting(int index) const noexcept { return heardSettings_[static_cast<std::size_t>(index)]; }

    /// Hears every shape as `other`, an instance of the same class, hears it in the run to come, where that took up a
    /// shape ahead of its run. An effect with a shape of its own adds that, after the base's.
    virtual void FollowShapesOf(const YModulationPluginBase& other);

    /// Whether CommitParameterValues() is to end the glides under way, as where the settings are heard at once. Not
    /// where it follows CopyRunningState(): that instance plays on as the one it copied would, and a glide that ran
    /// there, as a sweep's depth, runs on.
    bool EndsGlidesOnCommit() const noexcept { return !goesOnFromCopy_; }

    /// The LFO over this block, `phaseOffset` cycles ahead, within -1..1 as long as the shape is. An offset that moves
    /// over the block moves the LFO along with it, sample k phaseOffset.At(k) cycles ahead; where a parameter moves
    /// an offset, the effect reads at both ends instead and fades between them (YPhaseFade). After a change of shape
    /// it crossfades from the old one over YShapeJoin::GetSweepLength() at least, longer where the LFO runs slowly
    /// (YShapeJoin::SweepsAt()).
    void GenerateLfoBlock(const YBlockRamp& phaseOffset, std::span<float> lfo);
    void GenerateLfoBlock(const YBlockRamp& phaseOffset, std::span<double> lfo);
    /// The LFO over this block where its phase fades (YPhaseFade): at `phase.from`, and where the phase fades, faded
    /// value by value across the block into the LFO at `phase.to`, which `to` is work space for. An effect that reads
    /// the LFO as a gain or a position thus fades between what the two phases give.
    void GenerateFadingLfoBlock(const YPhaseFade& phase, std::span<float> lfo, YBlockBuffer<float>& to);

    /// The LFO's way to the song's phase over the block under way: the host's position or the synchronisation's phase
    /// moved it, and the LFO stands there from the block's start on, while the effect fades from what it plays at
    /// the offset `from`, where the LFO stood before, into what it plays at `to`, 0, across the host's block, as for
    /// an offset of its own that moves (YPhaseFade::Sum()). Each sample then lies between what the two phases give,
    /// where a glide there would sweep faster than either. Nothing fades where the LFO glides to meet it
    /// (kSongGlideShare).
    const YPhaseFade& GetSongFade() const noexcept { return songFade_; }

    /// The LFO's shape as it sounds in the present block: after a change of shape, the crossfade from the old one
    /// that GenerateLfoBlock() reads too.
    const YShapeJoin& GetHeardShape() const noexcept { return shape_.GetHeard(); }

    /// In ProcessModulated(), before the LFO is read: ends the running join of the shape, for an effect that fades from
    /// what the old shape plays into what the new one does by itself, so that the new shape sounds alone from here on.
    void LandShapeJoin() noexcept { shape_.Land(); }

    /// Whether the present block takes up a changed shape by a crossfade, as GetHeardShape() does: after automation of
    /// the shape, while smoothing is on, unless every setting was taken at once.
    bool JoinsShapeChange() const noexcept { return joinsShapeChange_; }
    /// Whether the present block would join any changed shape (YEffectShape::JoinsChanges()).
    bool JoinsShapeChanges() const noexcept { return shape_.JoinsChanges(); }

    /// A joined shape's value at a phase in cycles, `frame` samples into the block, held to a full swing as the LFO is:
    /// a transformed shape can pass one by itself, and beyond it a gain that the shape sets would raise the sound above
    /// its own level or turn it over. A gain that reads it value by value thus crossfades into a changed shape with
    /// the sweep, and never lies beyond what either shape gives.
    static double GetValueWithinFullSwing(const YShapeJoin::Reader& shape, double phase, int frame) noexcept
    {
        return std::clamp(static_cast<double>(shape(phase, frame)), -1.0, 1.0);
    }

private:
    class MIDIResetProcessorType : public YMIDIResetProcessor
    {
    public:
        explicit MIDIResetProcessorType(YModulationPluginBase& owner) : owner_(owner) {}

    protected:
        void OnReset(double phase) override;

    private:
        YModulationPluginBase& owner_;
    };

    /// The shape's values over the block from one phase on, in the precision that the effect asks for. Channels whose
    /// LFOs start there too share them.
    template <typename T>
    class ShapeRun
    {
    public:
        /// Forgets the values, as a new block needs.
        void Clear() noexcept { length_ = 0; }

        /// The values from `phase` on, from those of the last call when it asked for the same. It allocates for an
        /// unusually long block.
        std::span<const T> Get(const YShapeJoin& shape, double phase, double increment, int frames);

    private:
        YBlockBuffer<T> values_;
        int length_ = 0;
        std::uint64_t phaseBits_ = 0;
        std::uint64_t incrementBits_ = 0;
    };

    template <typename T>
    void Render(const YBlockRamp& phaseOffset, std::span<T> lfo);

    YParameterDescription& GetRateParameter() const noexcept { return description_.parameters[rateIndex_]; }
    void AdvancePhase(int frames) noexcept;
    /// Takes the records' values into `heardSettings_`.
    void HearSettings() noexcept;
    /// Puts the LFO at `songPhase`, the phase that the host's position gives at the start of the piece of `frames`,
    /// and fades into it from where the LFO stood (GetSongFade()), or glides there over the piece where that is near.
    void MeetSongPhase(double songPhase, int frames) noexcept;
    /// The shares of the song's fade under way over the next piece of `frames`, and moves it on past the piece.
    void MoveSongFadeOn(int frames) noexcept;
    void LoadLegacySyncLength(const YXMLItem& state);

    int rateIndex_ = 0;
    int firstSyncIndex_ = 0;
    YAudioPluginHostSync hostSync_;
    MIDIResetProcessorType resetProcessor_{*this};
    YEffectShape shape_{*this};
    YSpecialParameterDescription shapeDescription_;

    double phase_ = 0.0;
    double increment_ = 0.0;
    double phaseGlide_ = 0.0; ///< cycles a sample, added to `increment_` over the block under way
    YPhaseFade songFade_;     ///< over the piece under way
    /// The fade into the song's phase across the rest of the host's block: the offset that it fades from, which moves
    /// on with the LFO, and how far it has got after the piece under way.
    double songFadeFrom_ = 0.0;
    FadeProgress songFadeProgress_;
    bool heard_ = false;           ///< whether a block has been processed since Prepare()
    double playedIncrement_ = 0.0; ///< see GetPlayedIncrement()
    /// The records' values that the last block went to, as the editor shows them, and whether the last
    /// CommitParameterValues() took any other (ShapeMovesAlone()).
    std::vector<double> heardSettings_;
    bool movedBesideShape_ = false;
    bool joinsShapeChange_ = false;
    bool goesOnFromCopy_ = false; ///< from CopyRunningState() to the next block
    bool jumpsToSong_ = false;    ///< whether the last CommitParameterValues() moved the song's cycle
    double songCycles_ = 0.0;     ///< cycles per whole note that the song gave at it, 0 where it gave none
    YEarlyTakeUp shapesTakenUp_;
    std::tuple<ShapeRun<float>, ShapeRun<double>> shapeRuns_;
};
