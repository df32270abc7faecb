/*
 * Writes a step sequence to a preset and reads it back. Loading first checks the entries, in the
 * older form too, so that a damaged preset throws before the owner's steps are touched; then it
 * reads the count and the levels into locals and copies them over. All 32 levels are stored, but
 * only the used steps' types.
 */
#include "gui/editors/steps/StepSequencePresets.h"

#include "data/xml/YXMLArchive.h"
#include "dsp/signal/generator/ShapeTables.h"
#include "gui/editors/presets/PresetChecks.h"

#include <algorithm>
#include <array>

namespace
{

const YString kCount = "Count";
const YString kItem = "Item";
const YString kTypes = "Types";

/// Levels that a float cannot hold exactly still pass.
constexpr double kLevelSlack = 1e-6;

/// A value is kept as an attribute, or in the older form as a sub-item of that name with the attribute "value".
void CheckIndexed(const YXMLItem& preset, const YString& name, double lowest, double highest, bool integer)
{
    const YXMLItem* olderForm = preset.FindSubItem(name);
    const YXMLItem& holder = olderForm != nullptr ? *olderForm : preset;
    // The older form's sub-item bears the value's name, so Item3 is then the attribute "value" of
    // the sub-item Item3.
    const YString attribute = olderForm != nullptr ? YString("value") : name;
    if (integer)
        CheckPresetInteger(holder, attribute, static_cast<std::int64_t>(lowest), static_cast<std::int64_t>(highest));
    else
        CheckPresetNumber(holder, attribute, lowest, highest);
}

} // namespace

void StoreStepSequence(YXMLItem& preset, const YStepData& steps)
{
    preset.SetAttributeInt(kCount, *steps.count);
    SerializeIndexedFloats(YXMLArchive::Storing(preset), steps.values, kItem, 0);
    if (!steps.types.empty())
    {
        // first() needs a length within the span: a count of 40 gives 32 types, a negative one
        // gives none.
        const auto used = static_cast<std::size_t>(std::clamp(*steps.count, 0, YStepData::kMaxSteps));
        SerializeIndexedValues(YXMLArchive::Storing(preset), steps.types.first(used), kTypes, 0, 0);
    }
}

void LoadStepSequence(const YXMLItem& preset, const YStepData& steps)
{
    CheckPresetInteger(preset, kCount, YStepData::kMinSteps, YStepData::kMaxSteps);
    for (int index = 0; index < YStepData::kMaxSteps; ++index)
    {
        // A level of 1.0000001 passes here and is clamped to 1 after reading.
        CheckIndexed(preset, kItem + YString::FromInt(index), -1.0 - kLevelSlack, 1.0 + kLevelSlack, false);
        if (!steps.types.empty())
            CheckIndexed(preset, kTypes + YString::FromInt(index), 0, kStepTypeCount - 1, true);
    }

    std::int32_t count = *steps.count;
    preset.ReadAttribute(kCount, count);
    std::array<float, YStepData::kMaxSteps> values{};
    YXMLItem& readable = const_cast<YXMLItem&>(preset); // loading only reads
    SerializeIndexedFloats(YXMLArchive::Loading(readable), values, kItem, 0);
    for (float& value : values)
        value = std::clamp(value, -1.0f, 1.0f);

    *steps.count = count;
    std::ranges::copy(values, steps.values.begin());
    if (!steps.types.empty())
    {
        // The new count decides how many types are read: with 5, Types0 to Types4 are taken and
        // later steps keep theirs.
        const auto used = static_cast<std::size_t>(count);
        SerializeIndexedValues(YXMLArchive::Loading(readable), steps.types.first(used), kTypes, 0, 0);
    }
}
