/*
 * Holds one driven parameter: which it is, how a source is mapped onto it, what learning saw of it
 * and how it is stored. MapSource() bends the source by the shape and passes it on with the
 * limits; GetBankValue() reads stored positions instead. The parameter is stored by name and
 * looked up again on loading. The shape and its computer form a pair: after a change to the shape
 * RebuildShape() has to run before the next mapping.
 */
#include "plugin/modulators/targets/YParameterToEdit.h"

#include "core/math/Rounding.h"
#include "core/text/TextUtilities.h"
#include "dsp/primitives/FloatArrays.h"
#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/core/parameters/ParameterText.h"
#include "plugin/modulators/SettingStorage.h"

#include <algorithm>

namespace
{
/// Names of older versions are found by likeness. One that is like no other finds nothing: the look-up's last resort,
/// parameter 0, would be driven in its place.
int FindStoredParameter(const YAudioPluginAutomation& plugin, const YString& name)
{
    if (const int index = plugin.GetParameterIndexByName(name); index >= 0)
        return index;

    const int guess = plugin.FindParameterByName(name);
    return WordMatchScore(name, plugin.GetParameterID(guess)) > 0 ? guess : -1;
}
} // namespace

YParameterToEdit::YParameterToEdit()
{
    value.SetReal({.name = "Value", .defaultValue = 0.5, .text = ParameterTextPercent});
    maxValue.SetReal({.name = "MaxValue", .defaultValue = 0.5, .text = ParameterTextPercent});
    range.SetReal({.name = "Range", .defaultValue = 1.0, .text = ParameterTextPercent});
    shape.SetLine(0.0, 1.0);
    RebuildShape();
}

// Delegates to the default constructor, which sets up names, defaults and text functions; the
// assignment brings only the numbers of the settings.
YParameterToEdit::YParameterToEdit(const YParameterToEdit& other) : YParameterToEdit()
{
    *this = other;
}

YParameterToEdit& YParameterToEdit::operator=(const YParameterToEdit& other)
{
    parameterIndex = other.parameterIndex;
    parameterName = other.parameterName;
    value.real.value = other.value.real.value;
    maxValue.real.value = other.maxValue.real.value;
    range.real.value = other.range.real.value;
    rangeMode = other.rangeMode;
    invert = other.invert;
    useFirstRange = other.useFirstRange;
    enabled = other.enabled;
    shapeEnabled = other.shapeEnabled;
    shape = other.shape;
    // Copied along with the shape, so the copy needs no rebuild.
    shapeComputer_ = other.shapeComputer_;
    learnedMinimum = other.learnedMinimum;
    learnedMaximum = other.learnedMaximum;
    isLearnPlaceholder = other.isLearnPlaceholder;
    valueBackup = other.valueBackup;
    return *this;
}

YParameterDescription& YParameterToEdit::GetSubValue(int subValue) noexcept
{
    return subValue == kValue ? value : subValue == kMaxValue ? maxValue : range;
}

double YParameterToEdit::MapSource(double source, const YParameterToEdit& first) noexcept
{
    if (shapeEnabled)
        source = shapeComputer_.GetValue((source + 1.0) * 0.5) * 2.0 - 1.0;

    // Only the limits and the mode come from the first target; shape and inversion stay this
    // target's own. The first target's own flag is not looked at, so no chain can form.
    const YParameterToEdit& limits = useFirstRange ? first : *this;
    return MapValueToParameterRange(source, limits.value.GetReal(), limits.maxValue.GetReal(), limits.range.GetReal(),
                                    limits.rangeMode, invert);
}

void YParameterToEdit::AssignParameter(const YAudioPluginAutomation& plugin, int index)
{
    parameterIndex = index;
    parameterName = plugin.GetParameterID(index);
    valueBackup = plugin.GetParameter(index);
}

void YParameterToEdit::AssignRandomParameter(const YAudioPluginAutomation& plugin)
{
    const YString excluded[] = {
        "LFO", "MultiParameter", "Shape", "Synchronization", "MIDI controllers", "MIDI note controllers"};
    if (const int index = plugin.PickRandomParameter(excluded); index >= 0)
        AssignParameter(plugin, index);
    // Holds even when no parameter was picked; the target then keeps the one it had.
    enabled = true;
}

void YParameterToEdit::Learn(double position) noexcept
{
    if (!HasLearned())
    {
        learnedMinimum = position;
        learnedMaximum = position;
    }
    else if (position != learnedMinimum || position != learnedMaximum)
    {
        learnedMinimum = std::min(learnedMinimum, position);
        learnedMaximum = std::max(learnedMaximum, position);
        // Positions 0.3 and then 0.7 give value 0.3, maximal value 0.7 and range 0.4. The first
        // position alone changes no setting.
        value.real.value = learnedMinimum;
        maxValue.real.value = learnedMaximum;
        range.real.value = learnedMaximum - learnedMinimum;
        rangeMode = YRangeMode::Interval;
    }
}

bool YParameterToEdit::SurvivesLearning() const noexcept
{
    // The target of a new object stands on parameter 0 without having been given it.
    if (parameterName.IsEmpty())
        return false;
    if (learnedMinimum < learnedMaximum)
        return true;
    // Reached with no learned position or a single one. A placeholder then goes; any other target
    // stays if it learned nothing or if its value and maximal value differ.
    return !isLearnPlaceholder && (!HasLearned() || value.real.value != maxValue.real.value);
}

void YParameterToEdit::Serialize(YXMLArchive archive, const YAudioPluginAutomation& plugin)
{
    archive.Attribute("ParameterEnabled", enabled, true);
    if (archive.IsStoring())
        archive.Attribute("ParameterName", parameterName);
    else
    {
        parameterName = {};
        const bool isNamed = archive.GetItem().ReadAttribute("ParameterName", parameterName);
        // A missing name gives -1, which makes the target inactive. A name that finds nothing is
        // kept, so storing writes it again.
        parameterIndex = isNamed ? FindStoredParameter(plugin, parameterName) : -1;
    }

    SerializeSetting(archive, "Value", value);
    SerializeSetting(archive, "MaxValue", maxValue, 1.0);
    SerializeSetting(archive, "Range", range);

    // Loading starts from 0, UpAndDown. A number outside the enumeration is kept, and the mapping
    // then gives the plain value.
    auto modeNumber = archive.IsStoring() ? static_cast<std::int32_t>(rangeMode) : 0;
    archive.Attribute("FullRange", modeNumber);
    rangeMode = static_cast<YRangeMode>(modeNumber);

    archive.Attribute("Invert", invert, false);
    archive.Attribute("UseFirstRange", useFirstRange, false);
    if (const std::optional<YXMLArchive> element = archive.OptionalSubItem("Shape"))
    {
        archive.Attribute("ShapeEnabled", shapeEnabled, false);
        shape.Serialize(*element);
        if (archive.IsLoading())
            RebuildShape();
    }
}

void YLFOParameter::Serialize(YXMLArchive archive, const YAudioPluginAutomation& plugin)
{
    YParameterToEdit::Serialize(archive, plugin);
    archive.Attribute("ValueBackup", valueBackup, kNoPosition);
}

double YMultiParameterParameter::GetBankValue(double source, int bankCount) const noexcept
{
    const int lastBank = std::clamp(bankCount, 1, kMaxBankCount) - 1;
    // With four banks a source of 0.5 lies at place 1.5: without interpolation that rounds up to
    // bank 2, with it the result is the mean of banks 1 and 2, counted from 0.
    const double place = ClampTo01(source) * lastBank;
    if (!interpolate)
        return bankValues[RoundHalfUpToInt(place)];

    const int lower = static_cast<int>(place);
    const double share = place - lower;
    // At a source of 1 `lower` is already the last bank: its share is 1, and the limit keeps the
    // second index within the banks in use.
    return (1.0 - share) * bankValues[lower] + share * bankValues[std::min(lower + 1, lastBank)];
}

void YMultiParameterParameter::Serialize(YXMLArchive archive, const YAudioPluginAutomation& plugin, int bankCount)
{
    YParameterToEdit::Serialize(archive, plugin);
    if (bankCount <= 0)
        return;

    archive.Attribute("Interpolate", interpolate, true);
    // Only the banks in use are stored, 16 bytes for four, so loading needs the count first;
    // YMultiParameter::Serialize() reads it before the targets.
    const int count = std::min(bankCount, kMaxBankCount);
    const int size = count * static_cast<int>(sizeof(float));
    if (archive.IsStoring())
        archive.GetItem().SetHexData(bankValues.data(), size, YXMLBinary::Plain);
    else
    {
        archive.GetItem().GetHexData(bankValues.data(), size, YXMLBinary::Plain);
        ClampFloats(bankValues.data(), count, 0.0f, 1.0f);
    }
}
