#pragma once

#include "core/threads/YPublished.h"
#include "dsp/signal/envelope/YEnvelope.h"
#include "dsp/signal/envelope/YEnvelopeComputer.h"
#include "plugin/core/effect/YAudioEffectPlugin.h"
#include "products/compressor/CompressorCurve.h"
#include "products/compressor/LevelDetector.h"
#include "products/compressor/PowerHistory.h"
#include "products/compressor/SideChainFilter.h"

#include <atomic>

/// The compressor: a level detector behind an optional side-chain filter, and a transfer curve that comes from
/// threshold, ratio and knee or is drawn by hand.
class HaldeenAudioEffectPlugin : public YAudioEffectPlugin
{
public:
    enum Parameter
    {
        kGain,
        kOutputGain,
        kAttack,
        kRelease,
        kRmsLength,
        kThreshold,
        kRatio,
        kKneeMode,
        kKneeSize,
        kLinkChannels,
        kMaximize,
        kCustomShape,
        kParameterCount
    };

    /// What the editor shows, as the audio thread left it after a block.
    struct Readings
    {
        std::array<double, kMaxChannels> levels{}; ///< of each detector (amplitude); linked channels share the first;
                                                   ///< 0 while only the gains apply
        int detectorCount = 0;
        double reduction = 1.0; ///< the gain of the compression alone at the highest level, makeup and gains aside
        bool onlyGain = false;  ///< only the gains apply: ratio 1 without a custom shape
        double fastPeak = 0.0;  ///< squared output amplitude; a peak falls by 1/e in kFastPeakSeconds
        double slowPeak = 0.0;  ///< the same over kSlowPeakSeconds
    };

    static constexpr double kFastPeakSeconds = 0.1;
    static constexpr double kSlowPeakSeconds = 2.5;

    /// The side chain's settings, which are no parameters.
    struct SideChain
    {
        bool enabled = false;
        bool play = false;
        double minFrequency = SideChainFilter::kLowestFrequency;
        double maxFrequency = SideChainFilter::kHighestFrequency;

        friend bool operator==(const SideChain&, const SideChain&) = default;
    };

    HaldeenAudioEffectPlugin();

    void OnParametersChanged() override;
    void SerializeCustom(YXMLArchive archive) override;
    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) override;
    void ProcessSilence(int frames) override;
    bool CopiesRunningState() const noexcept override { return true; }
    void CopyRunningState(const YAudioEffectPlugin& from) override;
    /// Takes the effect's replay of new speeds where the hook's rule lets it (ReplaysAs()).
    void PlaysRunBeside(YAudioEffectPlugin& effect) override;
    /// Nothing starts unheard, but new speeds replay as much as the detectors keep of what they heard
    /// (PowerHistory::kSeconds): an instance that has played for as long takes them up alike.
    double GetLongestUnheardStart() const noexcept override;
    /// The gains at their tops and, beside them, the makeup of the lowest threshold at the highest ratio or the most
    /// that a hand-drawn curve lifts a level by, whichever is more.
    double GetLoudestGainDb() const override;
    /// Makes room for the other's hand-drawn curve.
    void ReserveToCopy(const YAudioEffectPlugin& from) override;

    // For the editor. Any thread, unless a line says otherwise.

    /// The transfer curve of the present settings, copied under the plug-in lock. Before the first preparation it
    /// leaves every level as it is.
    CompressorCurve GetCurve() const;

    SideChain GetSideChain() const;
    /// Takes new side-chain settings into the processing at once.
    void SetSideChain(const SideChain& settings);

    /// The hand-drawn curve, from the square root of the input level to that of the output level, guarded by the
    /// plug-in lock. Whoever changes it calls OnCustomShapeEdited(), off the audio thread, which makes room for its
    /// points in the twin too.
    YEnvelope& GetCustomShape() noexcept { return customShape_; }
    void OnCustomShapeEdited();

    /// While Custom shape is off, makes the hand-drawn curve trace the present curve in three points, so that
    /// switching Custom shape on starts from what was heard. Returns whether it did; nothing before the first
    /// preparation.
    bool TraceCurveInCustomShape();

    /// Between the two, the audio thread publishes its Readings after every block. The meters' peaks stay as they
    /// are while nobody looks.
    void StartMetering() noexcept { metering_.store(true, std::memory_order_relaxed); }
    void StopMetering() noexcept { metering_.store(false, std::memory_order_relaxed); }

    /// Reader: one thread at a time.
    YPublished<Readings>& GetReadings() noexcept { return readings_; }

protected:
    void Prepare(int channelCount, double sampleRate) override;

private:
    /// Blocks are cut to this length, so that the work space never grows.
    static constexpr int kChunkSize = 256;
    /// The most that a hand-drawn curve lifts a level by: +80 dB, which takes the lowest threshold to full scale. A
    /// curve that lifts the quietest levels would otherwise divide by a level near silence, and a signal that starts
    /// while a slow attack still hears silence would play through that gain until the detector rose.
    static constexpr double kMostShapeGain = 1e4;

    void DescribeGains();
    void DescribeDetector();
    void DescribeCurve();
    void DescribeSwitches();
    void ResetCustomShape();
    void ConvertAmplitudeRatio();

    /// Compresses some channels by one detector; while only the gains apply, the detector just listens.
    void Compress(LevelDetector& detector, std::span<const float* const> inputs, std::span<float* const> outputs,
                  int firstChannel, int start, int frames);
    /// Turns the powers that the detector hears into its levels, from `start` in the block; while the level fades
    /// (TakeLevelFade()), also into those of the detector that it fades into, in `settled`, which the settings at the
    /// block's end read.
    void Listen(LevelDetector& detector, std::span<double> powers, std::span<double> settled, int start);
    /// How many detectors listen: the first alone, shared, where the channels are linked, else one a channel.
    int GetDetectorCount() const noexcept;
    /// The speeds at which the detectors run on: at those that they ran at until the block that fades from them.
    LevelDetector::Speeds GetRunningSpeeds() const noexcept;
    /// Where the RMS length, the attack or the release moved since the last block, readies the fade of this block of
    /// `frames`: each listening detector as it would stand had it heard what was kept at the new speeds. A shorter
    /// length taken at once would step the output by as far as it stands from where the longer length left the level,
    /// up to a sixth of the signal's peak. A longer one would start from the shorter one's mean square, which follows
    /// the signal's swings, or from the square of its level, both below the signal's mean power where the shorter
    /// length hears each sample's own: the level would fall and the gain swell until the mean had settled. And a level
    /// that a slow attack had not yet brought up to the signal, gone on from at a faster one, would play through the
    /// new settings' curve and gains, which may lift a quiet level far more, louder than either setting until the
    /// new attack had caught up.
    void TakeLevelFade(int frames);
    /// Whether the new RMS length is longer than the one that the detectors ran at, which a replay starts otherwise.
    bool LengthensMean() const noexcept { return speeds_.mean > formerSpeeds_.mean; }
    /// Replays each listening detector at the new speeds into `settled_`, for a fade over `frames`.
    void ReplayAtNewSpeeds(int frames) noexcept;
    /// Whether this instance hears the run to come as `effect` does: as many detectors over the same channels, through
    /// the same side chain and input gain, so that both keep the same powers.
    bool HearsAs(const HaldeenAudioEffectPlugin& effect) const noexcept;
    /// Whether this instance takes up new speeds from `effect`'s replay of them: the same speeds over the same powers
    /// heard, through the same gain, from the same detectors, or from detectors that stand apart from the effect's only
    /// because this instance took up speeds later than the effect did (heardAsEffect_).
    bool ReplaysAs(const HaldeenAudioEffectPlugin& effect) const noexcept;
    /// Turns the detector's levels into the gains that apply to the inputs, from `start` in the block.
    void ComputeGains(std::span<double> levels, int start);
    /// The same while the gains or the curve glide, or the level fades: the settings at the block's end read
    /// `endLevels`, which may be `levels` itself.
    void ComputeGlidingGains(std::span<double> levels, std::span<const double> endLevels, int start);
    /// The curve of these settings at `threshold` (an amplitude), `ratio` and `kneeSize`.
    CompressorCurve MakeCurve(double threshold, double ratio, double kneeSize) const noexcept;
    /// Takes the block's glide of the threshold, the ratio and the knee's size into `glide_`.
    void TakeCurveGlide(int frames);
    double GetCustomGain(double level) noexcept;
    double GetReduction(double level) noexcept;
    void MeterOutputs(float* const* outputs, int frames);
    void PublishReadings();

    std::array<YParameterDescription, kParameterCount> parameters_;
    SideChainFilter sideChain_;
    YEnvelope customShape_; ///< from the square root of the input level to that of the output level

    // What follows from the settings
    double inputGain_ = 1.0;
    double totalGain_ = 1.0; ///< input and output

    /// The gains of the block under way, from its first sample.
    struct Glide
    {
        YBlockRamp total; ///< input and output
        YBlockRamp input;
        /// The retentions of the attack and the release (RetentionAt()), whose times glide by even ratios.
        YBlockRamp attack;
        YBlockRamp release;
        /// Whether the curve glides from `from` at the block's first sample towards `to` at its `frames`.
        bool curveMoves = false;
        CompressorCurve from;
        CompressorCurve to;
        int frames = 1;
    };
    Glide glide_;
    bool onlyGain_ = false;
    bool gainsAlone_ = false; ///< in the block under way: the curve holds at 1:1, so only the gains apply
    bool linked_ = false;     ///< as "Link channels" was at the last change
    LevelDetector::Speeds speeds_;
    CompressorCurve curve_;
    YEnvelopeComputer customCurve_;

    std::array<LevelDetector, kMaxChannels> detectors_; ///< linked channels share the first
    PowerHistory heard_;                                ///< by detector, as they are
    /// The RMS length, the attack or the release moved since the last block: the next one fades from the detectors,
    /// which run on at the speeds `formerSpeeds_` that they ran at, their attack and release gliding from there, into
    /// them replayed at the new ones.
    bool speedsMoved_ = false;
    LevelDetector::Speeds formerSpeeds_;
    bool fadesLevel_ = false;                         ///< in the block under way
    std::array<LevelDetector, kMaxChannels> settled_; ///< what the detectors fade into in that block
    /// In a twin's instance, until its run to come starts: the effect that it plays beside (PlaysRunBeside()).
    HaldeenAudioEffectPlugin* playsBeside_ = nullptr;
    /// In the effect: a twin's instance had it replay ahead of the run to come, into `settled_`, where every instance
    /// of the run that replays alike reads it.
    bool replayedAhead_ = false;
    /// In a twin's instance: it has heard every run as the effect did since it took over the effect's running state
    /// (HearsAs()), so that both keep the same powers, and its detectors stand apart from the effect's only where it
    /// held speeds that the effect had taken up, as it does in the block of a switch.
    bool heardAsEffect_ = false;

    std::atomic<bool> metering_ = false;
    double fastPeak_ = 0.0; ///< squared amplitudes, audio thread
    double slowPeak_ = 0.0;
    YPublished<Readings> readings_;
};
