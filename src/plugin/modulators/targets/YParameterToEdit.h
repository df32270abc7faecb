#pragma once

#include "dsp/signal/envelope/YEnvelope.h"
#include "dsp/signal/envelope/YEnvelopeComputer.h"
#include "plugin/core/parameters/YParameterDescription.h"
#include "plugin/modulators/targets/RangeMapping.h"

class YAudioPluginAutomation;
class YXMLArchive;

/// One target of a modulator or a multiparameter: the parameter that it drives, and how far.
/// The processing lock guards it.
class YParameterToEdit
{
public:
    /// The three settings that hosts can automate.
    enum SubValue
    {
        kValue,
        kMaxValue,
        kRange,
        kSubValueCount
    };

    /// Stands in for a position that is not known.
    static constexpr double kNoPosition = -1.0;

    int parameterIndex = 0; ///< -1 while the name finds no parameter
    YString parameterName;  ///< the parameter's ID, by which the target is stored

    // Positions in 0..1; see YRangeMode.
    YParameterDescription value;
    YParameterDescription maxValue;
    YParameterDescription range;
    YRangeMode rangeMode = YRangeMode::UpAndDown;

    bool invert = false;
    bool useFirstRange = false; ///< takes the four settings above from the first target of its list
    bool enabled = true;

    bool shapeEnabled = false;
    YEnvelope shape; ///< bends the source; 0..1 on both axes. Call RebuildShape() after changing it.

    // What learning has seen of the parameter
    double learnedMinimum = kNoPosition;
    double learnedMaximum = kNoPosition;
    bool isLearnPlaceholder = false; ///< stays after learning only if it was given an interval

    double valueBackup = kNoPosition; ///< where the parameter stood before it was driven
    /// From where the settings before a change drove it as its glide began to where it stood; see YTargetGlide.
    double glideDistance = 0.0;

    YParameterToEdit();

    /// Copies take the numbers of the three settings, but not their links to hosts and controls.
    YParameterToEdit(const YParameterToEdit& other);
    YParameterToEdit& operator=(const YParameterToEdit& other);

    YParameterDescription& GetSubValue(int subValue) noexcept;

    bool IsActive() const noexcept { return enabled && parameterIndex >= 0; }

    void RebuildShape() { shapeComputer_.Build(shape); }

    /// The parameter's position for a source of -1..1, within the range of this target or of the first one.
    double MapSource(double source, const YParameterToEdit& first) noexcept;

    /// Points the target at a parameter and takes its present position as the backup.
    void AssignParameter(const YAudioPluginAutomation& plugin, int index);

    /// Enables the target and points it at one of the effect's own parameters, if there is any.
    void AssignRandomParameter(const YAudioPluginAutomation& plugin);

    /// Widens the learned interval to include a position; from the second one on that sets the range.
    void Learn(double position) noexcept;

    /// Whether the target is worth keeping when learning ends.
    bool SurvivesLearning() const noexcept;

    /// Loading looks the parameter up in `plugin`, and keeps the shape if the element has none.
    void Serialize(YXMLArchive archive, const YAudioPluginAutomation& plugin);

    /// Whether learning has recorded a position since it started.
    bool HasLearned() const noexcept { return learnedMinimum > kNoPosition / 2; }

private:
    YEnvelopeComputer shapeComputer_;
};

/// A modulator's target. Its backup is stored too, since the stored parameter itself is in mid-movement.
class YLFOParameter : public YParameterToEdit
{
public:
    void Serialize(YXMLArchive archive, const YAudioPluginAutomation& plugin);
};

/// A multiparameter's target, which also has a position for each bank.
class YMultiParameterParameter : public YParameterToEdit
{
public:
    static constexpr int kMaxBankCount = 32;

    std::array<float, kMaxBankCount> bankValues;
    bool interpolate = true; ///< glides between banks instead of taking the nearest

    YMultiParameterParameter() { bankValues.fill(0.5f); }

    /// The position for a source of 0..1, which runs from the first bank to the last.
    double GetBankValue(double source, int bankCount) const noexcept;

    /// With a `bankCount` of 0 the banks are neither stored nor loaded.
    void Serialize(YXMLArchive archive, const YAudioPluginAutomation& plugin, int bankCount);
};
