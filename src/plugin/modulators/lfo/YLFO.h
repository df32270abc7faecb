#pragma once

#include "dsp/signal/generator/YSignalGenerator.h"
#include "plugin/core/effect/YAudioPluginHostSync.h"
#include "plugin/core/midi/YMIDIResetProcessor.h"
#include "plugin/core/special/YSpecialParameterBlocks.h"
#include "plugin/modulators/lfo/YLFOEnvelope.h"
#include "plugin/modulators/lfo/YLFOFollower.h"
#include "plugin/modulators/lfo/YLFOPitch.h"
#include "plugin/modulators/lfo/YLFORandomizer.h"
#include "plugin/modulators/targets/YParameterToEditContainer.h"
#include "presets/YPresetManager.h"

enum class YLFOMode : std::int32_t
{
    Normal, ///< the shape, as an oscillator
    Follower,
    Envelope,
    Random,
    Pitch
};

template <>
inline constexpr auto kEnumNames<YLFOMode> = EnumNames("Normal", "Envelope", "MIDI Envelope", "Random", "Pitch");

/// A modulator: makes one control value (-1..1) for each block and drives its targets with it.
///
/// The processing lock guards the settings. Prepare(), Process() and the MIDI operations expect it to be held; all
/// others take it themselves. The object is large: never put it on a stack.
class YLFO final : public YParameterToEditContainer<YLFOParameter>, public YMIDIResetProcessor, private YPresetTarget
{
public:
    YParameterDescription enabled; ///< an editor uses SetEnabled()
    YLFOMode mode = YLFOMode::Normal;
    YParameterDescription sideChain;  ///< listens to the second group of inputs
    bool restoreWhenDisabled = false; ///< also when a host switches it off

    // The oscillator, which runs in every mode

    YSignalGenerator shape;
    YParameterDescription frequency; ///< Hz
    bool hiSpeed = false;            ///< ten times as fast
    int phaseSyncGroup = 0;          ///< 1..4: runs in step with the others of that group
    YAudioPluginHostSync sync;

    YLFOFollower follower;
    YLFOEnvelope envelope;
    YLFORandomizer randomizer;
    YLFOPitch pitch;

    // The control value as a host parameter

    YParameterDescription automatedValue; ///< 0..1
    bool automationRead = false;          ///< it replaces the source, unless it is being written
    bool automationWrite = false;         ///< it follows the source and is sent to the host

    /// Presets hold everything but the targets and whether the modulator is on.
    YPresetManager presets;

    // The host parameters of the shape and of the envelope's ADSR, through which their editors' edits reach the host.
    YSpecialParameterBlocks shapeParameters;
    YSpecialParameterBlocks adsrParameters;

    YLFO(YModulationOwner& owner, int index);

    /// Leaves one disabled target. The shape, the ADSR, the synchronisation and the MIDI reset stay as they are.
    void ResetToDefaults();

    /// Everything but the running state. Loading clamps every number and ends learning.
    void Serialize(YXMLArchive archive);

    // On and off

    bool IsRunning() const noexcept { return enabled.IsOn() && !IsLearning(); }

    /// Switching on notes where the targets' parameters stand, and switching off puts them back there.
    void SetEnabled(bool on);

    /// Puts the targets' parameters back, if the modulator is on. It stays on.
    void RestoreTargets();

    /// Gives the modulator one to three random targets, and a random blend of its presets. The store is read before
    /// the processing lock is taken.
    void Randomize();

    /// The same with a blend that presets.DrawRandomBlend() gave beforehand, for a caller that holds the lock already.
    void Randomize(std::optional<YPresetBlend> blend);

    // Processing

    /// Allocates all that processing needs; until then Process() does nothing.
    void Prepare(double sampleRate);

    /// Once for each of the host's blocks, before its first piece: carries out `restoreWhenDisabled`, and lets the
    /// targets glide across the block where the settings changed since the last one.
    void BeginHostBlock();

    /// The piece under way in `block`. `inputs` holds the main channels, and those of the side chain from index 8 on.
    void Process(const YBlockTime& time, std::span<const float* const> inputs, const YHostBlockCount& block,
                 int channelCount);

    void ProcessNote(const YMIDINoteEvent& note) override;

    /// In cycles, 0..1.
    double GetPhase() const noexcept { return phase_; }

private:
    /// The settings that turn where the mode's source stands into the control value, as they stand at one time: those
    /// of the mode in force alone.
    struct Reading
    {
        YLFOMode mode = YLFOMode::Normal;
        double lfoModulation = 0.0;
        YLFOProjection::Values projection;
        YLFOFollower::Scale scale;
        YLFORandomizer::Curve curve;
        YLFOPitch::Window window;
    };

    void CloseEditor() override;
    void OnReset(double phase) override;
    void StorePreset(YXMLItem& preset) override;
    bool LoadPreset(YXMLItem& preset) override;

    void RestoreIfJustDisabled();
    /// Moves the oscillator on over the piece and takes up a changed shape, or starts making it in pieces; returns the
    /// phase at which the piece reads the shape.
    double StepOscillator(const YBlockTime& time, const YHostBlockCount& block);
    /// Moves the phase on over the piece at its rate, in step with the other passes of its phase group and with the
    /// host's song position where notes do not restart it; returns where the piece starts.
    double AdvancePhase(const YBlockTime& time, int frames);
    /// In the first piece of a glide, before a shape that automation changed is made anew: keeps the wave that the
    /// settings before the change give, for their reading.
    void HoldFormerShape();
    /// Where a changed shape costs more to make than the host's block's share of time (YEffectShape::kMakingShare),
    /// starts making it in pieces, one share of each piece of the blocks to come (MakeShapePiece()), and keeps the wave
    /// heard before it for the settings before the change, which play on alone meanwhile: the targets go on as those
    /// drive them, or stay where they stand where the modulator did not run before. Once it is made, the targets glide
    /// into it across the next host's block as they glide to any changed setting. Returns whether it started so.
    bool StartShapeInPieces(const YHostBlockCount& block);
    /// After a piece's reading, while the shape is made in pieces: makes the share of its `frames`, and the rest whole
    /// once the host's blocks whose shares make it have passed (YEffectShape::MakeTablePiece()).
    void MakeShapePiece(int frames);
    Reading GetReading() const noexcept;

    /// While a glide reads its sources under the settings from before its change too, that control value goes into
    /// `former`.
    double ComputeControlValue(const YBlockTime& time, const YLFOInput& input, const YHostBlockCount& block,
                               std::optional<double>& former);
    void SerializeSettings(YXMLArchive archive);
    void RandomizeTargets();
    void BackUpTargets();
    void WriteBackups();

    std::array<YParameterDescription, YAudioPluginHostSync::kParameterCount> syncSettings_;
    double sampleRate_ = 0.0;
    double phase_ = 0.0;
    bool wasEnabled_ = false;       ///< in the host's last block
    Reading lastReading_;           ///< as the host's last block began
    Reading formerReading_;         ///< from before the change over which the targets glide
    YWaveTable formerShape_;        ///< the wave that `formerReading_` reads, while `holdsFormerShape_`
    bool holdsFormerShape_ = false; ///< a change of the shape is under way in the glide

    /// Where a shape made in pieces stands (StartShapeInPieces()).
    enum class ShapeInPieces
    {
        None,
        Making,
        Made, ///< the targets glide into it from the next host's block on
    };
    ShapeInPieces shapeInPieces_ = ShapeInPieces::None;
    int makingLeft_ = 0;               ///< samples left of the host's blocks whose shares make the shape
    bool drivesWhileMaking_ = false;   ///< the settings before drive the targets until the shape is made
    bool glidesIntoMadeShape_ = false; ///< the glide of the host's block under way starts from `formerShape_`
    bool ran_ = false;                 ///< in the host's block under way
    bool ranBefore_ = false;           ///< in the host's block before
};
