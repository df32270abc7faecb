#pragma once

#include "dsp/levels/follower/YAttackReleaseProcessor.h"
#include "dsp/signal/envelope/YFollowerShapes.h"
#include "plugin/core/parameters/YHostBlockCount.h"
#include "plugin/modulators/lfo/YFollowerFilter.h"
#include "plugin/modulators/lfo/YLFOProjection.h"

#include <optional>

/// The scale on which a follower places its level between the lowest and the highest.
enum class YLFOFollowerMode : std::int32_t
{
    Linear,
    Squared, ///< the square root of the linear place
    Logarithmic,
    Direct ///< follows the wave itself, without the detector
};

template <>
inline constexpr auto kEnumNames<YLFOFollowerMode> = EnumNames("Linear", "Squared", "Logarithmic", "Direct");

/// The source of a modulator's mode "Envelope": the level of the input. The processing lock guards it.
class YLFOFollower
{
public:
    YParameterDescription lfoModulation; ///< the share of the plain LFO in the control value
    YLFOProjection projection;

    // The detector, in seconds. These four replace their namesakes in `advanced`.
    YParameterDescription attack;
    YParameterDescription release;
    YParameterDescription hold;
    YParameterDescription rmsLength;

    bool maximize = false;           ///< the detector sees only whether the input reaches the threshold
    YParameterDescription threshold; ///< compared with the sum of the squared samples

    YLFOFollowerMode mode = YLFOFollowerMode::Logarithmic;
    YParameterDescription levelMin; ///< dB
    YParameterDescription levelMax;

    // These replace the band in the filter's settings. The limits are decimal logarithms of Hz.
    YParameterDescription bandPassMin;
    YParameterDescription bandPassMax;
    YParameterDescription bandPassQ;

    YAttackReleaseSettings advanced;
    YFollowerShapes customShapes; ///< call Rebuild() after editing one
    YFollowerFilter filter;

    /// Where the settings place a level between the lowest and the highest, as they stand at one time.
    struct Scale
    {
        YLFOFollowerMode mode = YLFOFollowerMode::Logarithmic;
        double lowestDb = 0.0;
        double highestDb = 0.0; ///< at least 1 dB above the lowest
        double lowest = 0.0;    ///< linear
        double highest = 0.0;

        /// 0..1 for a level that the detector measured.
        double Place(double level) const noexcept;
    };

    explicit YLFOFollower(YSynchronizer& processingLock);

    YLFOFollower(const YLFOFollower&) = delete;
    YLFOFollower& operator=(const YLFOFollower&) = delete;

    /// In the order in which hosts get them.
    std::array<YParameterDescription*, 13> GetSettings() noexcept;

    void ResetToDefaults();

    /// Starts from silence and allocates all that processing needs.
    void Prepare(double sampleRate);

    /// Sets the detector and the band up anew, the band at once. Process() does that itself when a number or a mode
    /// has changed.
    void Rebuild();

    /// Once for each of the host's blocks, before its first piece: a band that a host moved since the last block
    /// glides across this one.
    void BeginHostBlock() noexcept;

    /// Measures the piece under way in `block`.
    void Process(const YLFOInput& input, const YHostBlockCount& block);

    /// The scale that the settings give now.
    Scale GetScale() const noexcept;

    /// 0..1: where the last block left the level, on `scale`: read on the scale of now, a change of the scale is heard
    /// in the block that comes next as any other setting is.
    double GetLevel(const Scale& scale) const noexcept { return measured_ ? scale.Place(*measured_) : 0.0; }

    void Serialize(YXMLArchive archive);

private:
    /// The band's settings as they stand at one time: its limits as decimal logarithms of Hz, and its Q.
    struct Band
    {
        double lowest = 0.0;
        double highest = 0.0;
        double q = 0.0;

        bool operator==(const Band&) const noexcept = default;
    };

    /// A band that a host moved before the host's block under way, on its way across that block.
    struct BandGlide
    {
        Band from;
        Band to;

        /// Where the glide stands at `share` (0..1) of the block: the limits and the Q move by even ratios.
        Band At(double share) const noexcept;
    };

    /// The least and the most sample of every channel over a block, which the mode "Direct" follows the middle of.
    struct Swing
    {
        float smallest = 0.0f;
        float largest = 0.0f;
    };

    YAttackReleaseSettings GetDetectorSettings() const noexcept;
    void SetUpDetector();
    Band ReadBand() const noexcept;
    void DesignBand(const Band& band);
    int FollowBand(const YHostBlockCount& block, int start, int frames);
    double Measure(const YLFOInput& input, const YHostBlockCount& block);
    std::span<const float> ReadFiltered(const YLFOInput& input, int channel, int start, int length);
    void MeasureSwing(const YLFOInput& input, int start, int length, Swing& swing);
    void MeasureLevel(const YLFOInput& input, int start, int length);
    void ResetAdvanced();
    void SerializeAdvanced(YXMLArchive archive);

    double sampleRate_ = 0.0;
    YAttackReleaseSettings detectorSettings_; ///< what the detector was last set up with
    YAttackReleaseProcessor detector_;
    YFollowerState state_;
    /// What the last block measured, before it is placed on the scale; none before the first.
    std::optional<double> measured_;
    Band bandOrigin_;                    ///< where the band stood as the host's block under way began
    std::optional<BandGlide> bandGlide_; ///< across the host's block under way
    YLFOInput::Piece filtered_{};
    YLFOInput::Piece power_{};
};
