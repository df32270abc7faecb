/*
 * Checks a signal generator preset against the ranges of the settings it would fill, without
 * changing it. The mode decides which half is looked at: the harmonics alone, or the shape with
 * its curve, steps, sample depth and operations. Sub-items that are absent are skipped, and the
 * helpers each take one sub-item and leave the number tests to the shared preset checks.
 */
#include "gui/editors/signal/ShapePresetChecks.h"

#include "core/object/YException.h"
#include "data/xml/YXMLItem.h"
#include "dsp/signal/generator/YSignalGeneratorSettings.h"
#include "gui/editors/envelope/YEnvelopePresetBase.h"
#include "gui/editors/presets/PresetChecks.h"

namespace
{
/// A curve of the generator, which stores its range only where it differs from that of its kind.
void CheckEnvelope(const YXMLItem* envelope, const YEnvelope& kind)
{
    if (envelope == nullptr)
        return;
    // The preset is const, so the missing bounds are filled into a copy. A drawn wave without MinY
    // is then checked with -1, the bound of its kind, while a bound that is present is kept and
    // checked as it stands.
    YXMLItem withRange = *envelope;
    const std::pair<const char*, double> bounds[] = {
        {"MinX", kind.minX}, {"MaxX", kind.maxX}, {"MinY", kind.minY}, {"MaxY", kind.maxY}};
    for (const auto& [name, bound] : bounds)
    {
        if (!withRange.HasAttribute(name))
            withRange.SetAttributeDouble(name, bound);
    }
    YEnvelopePresetBase::CheckPreset(withRange);
}

void CheckSteps(const YXMLItem& steps)
{
    CheckPresetInteger(steps, "StepItemCount", 1, YStepSequence::kMaxSteps);
    CheckPresetNumber(steps, "StepDepth", 0.0, 1.0);
    CheckPresetInteger(steps, "StepBaseLowest", 0, 1);
    // Goes through every possible step and not just StepItemCount of them, so a bad number stored
    // beyond the count is found too.
    for (int index = 0; index < YStepSequence::kMaxSteps; ++index)
    {
        CheckPresetNumber(steps, "Item" + YString::FromInt(index), -1.0, 1.0);
        CheckPresetInteger(steps, "Types" + YString::FromInt(index), 0, kStepTypeCount - 1);
    }
}

void CheckOperations(const YXMLItem& operations)
{
    for (const char* name : {"Phase", "Skew", "FullSkew", "Halve"})
        CheckPresetNumber(operations, name, -1.0, 1.0);
    for (int index = 0; index < YShapeOperations::kHarmonicCount; ++index)
    {
        // Attribute names count from kFirstHarmonic, not from 0: index 0 is the attribute
        // "Harmonic" followed by that number.
        const YString number = YString::FromInt(YShapeOperations::kFirstHarmonic + index);
        CheckPresetNumber(operations, "Harmonic" + number, -1.0, 1.0);
        CheckPresetNumber(operations, "HarmonicPhase" + number, 0.0, 1.0);
    }
    for (const char* name : {"TransformEnable", "AmplitudeTransformEnable"})
        CheckPresetInteger(operations, name, 0, 1);
    // Default-constructed only to supply the ranges of the two curves.
    const YTransformCurvePair kinds;
    CheckEnvelope(operations.FindSubItem("Transform"), kinds.transform);
    CheckEnvelope(operations.FindSubItem("AmplitudeTransform"), kinds.amplitudeTransform);
}

void CheckHarmonics(const YXMLItem& harmonics)
{
    CheckPresetInteger(harmonics, "Count", 0, YHarmonics::kMaxCount);
    // Covers all kMaxCount slots whatever Count says, as with the steps.
    for (int index = 0; index < YHarmonics::kMaxCount; ++index)
    {
        CheckPresetNumber(harmonics, "X" + YString::FromInt(index), 0.0, 1.0);
        CheckPresetNumber(harmonics, "Y" + YString::FromInt(index), 0.0, 1.0);
    }
    for (const char* name : {"Harmonicity", "Slope"})
        CheckPresetNumber(harmonics, name, -1.0, 1.0);
    for (const char* name : {"Fullness", "FundamentalMinimum", "SampleRatio", "SamplePosition"})
        CheckPresetNumber(harmonics, name, 0.0, 1.0);
    CheckPresetInteger(harmonics, "Seed", 0, std::numeric_limits<std::int64_t>::max());
}
} // namespace

void CheckShapePreset(const YXMLItem& preset)
{
    // An absent mode counts as Normal, and names are compared without regard to case.
    const YString mode = preset.GetAttribute("Mode", GetEnumName(YSignalGeneratorMode::Normal));
    if (mode.EqualsNoCase(GetEnumName(YSignalGeneratorMode::Harmonics)))
    {
        if (const YXMLItem* const harmonics = preset.FindSubItem("Harmonics"))
            CheckHarmonics(*harmonics);
        // In this mode the attributes of the shape are not looked at, so a preset passes whatever
        // they hold.
        return;
    }
    if (!mode.EqualsNoCase(GetEnumName(YSignalGeneratorMode::Normal)))
        ThrowError(YErrorCode::InvalidData, "The preset is damaged: it names no mode of the shape.");

    CheckPresetNumber(preset, "value", 0.0, kLastShape);
    CheckPresetNumber(preset, "Smoothness", 0.0, 1.0);
    CheckPresetNumber(preset, "EnvelopeDepth", 0.0, 1.0);
    // Only minY is set, as the other bounds of a new YEnvelope already fit the wave.
    YEnvelope drawnWave; // x 0..1, y -1..1
    drawnWave.minY = -1.0;
    CheckEnvelope(preset.FindSubItem("Envelope"), drawnWave);
    if (const YXMLItem* const steps = preset.FindSubItem("Step"))
        CheckSteps(*steps);
    if (const YXMLItem* const sample = preset.FindSubItem("CustomSample"))
        CheckPresetNumber(*sample, "Depth", 0.0, 1.0);
    if (const YXMLItem* const operations = preset.FindSubItem("Operations"))
        CheckOperations(*operations);
}
