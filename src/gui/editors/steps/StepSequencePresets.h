#pragma once

#include <cstdint>
#include <span>

class YXMLItem;

/// The steps that a step sequencer edits: a count, 32 levels in -1..1 and, where a signal generator owns them, a
/// shape type for each step. The spans and the count belong to the owner.
struct YStepData
{
    static constexpr int kMaxSteps = 32;
    static constexpr int kMinSteps = 2;

    std::int32_t* count = nullptr;
    std::span<float, kMaxSteps> values;
    std::span<std::int8_t> types; ///< empty, or kMaxSteps shape types
};

/// Presets of the type "YStepSequence": "Count", the levels "Item0" to "Item31" and the used steps' types "Types0"
/// and on.
void StoreStepSequence(YXMLItem& preset, const YStepData& steps);

/// Takes the steps from a preset; what it lacks stays. Throws YException, and changes nothing, if the preset is
/// damaged: a count outside 2..32, a level that is no number, not finite or outside -1..1, a type out of range.
void LoadStepSequence(const YXMLItem& preset, const YStepData& steps);
