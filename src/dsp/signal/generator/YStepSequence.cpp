/*
 * Draws a period as a row of steps and stores the sequence as numbered XML values. The count
 * splits items and types into steps that play and steps that are merely kept, and the two parts
 * are serialized by different rules. RenderSteps() uses count and types as indices without
 * checking them, so Sanitize() must come first after loading.
 */
#include "dsp/signal/generator/YStepSequence.h"

#include "data/xml/YXMLArchive.h"
#include "dsp/signal/generator/Finite.h"
#include "dsp/signal/generator/ShapeTables.h"

#include <algorithm>

namespace
{

constexpr std::int8_t kFlatType = 0;

/// A new sequence's level of a step.
constexpr float NewLevel(std::size_t index) noexcept
{
    return index % 2 == 0 ? 1.0f : -1.0f;
}

/// The steps beyond the count play nothing, but hosts see them. Each level is kept where it is not a new sequence's;
/// older states, which kept none, load with those.
void SerializeStepsBeyondCount(YXMLArchive archive, std::span<float> items, std::span<std::int8_t> types,
                               std::size_t used)
{
    YXMLItem& item = archive.GetItem();
    for (std::size_t index = used; index < items.size(); ++index)
    {
        const auto number = static_cast<std::int32_t>(index);
        const YString name = "Item" + YString::FromInt(number);
        const float fresh = NewLevel(index);
        // Step 10 starts at 1: a level of 1 is not stored, and its absence loads as 1 again, while
        // 0.3 is stored as Item10. Loading accepts the attribute as well as the older element.
        const bool kept =
            archive.IsStoring() ? items[index] != fresh : item.HasAttribute(name) || item.HasSubItem(name);
        // An earlier store into the same item may have left a level here, which would be loaded in
        // place of the new sequence's.
        if (archive.IsStoring() && !kept)
            item.RemoveAttribute(name);
        else if (!kept)
            items[index] = fresh;
        else
            SerializeIndexedFloats(archive, items.subspan(index, 1), "Item", number);
    }
    // Passing `used` as the first number keeps each type under its own index, although the span
    // starts at 0.
    SerializeIndexedValues(archive, types.subspan(used), "Types", static_cast<std::int32_t>(used), kFlatType);
}

void RenderShapedStep(std::span<float> step, int type, double gain, float base) noexcept
{
    const auto table = GetStepTypeTable(type);
    // Maps a table value of 0 to the base and 1 to the gain. With base -1 and gain 0.5 the height
    // is 1.5, so 0.5 in the table becomes -0.25.
    const double height = gain - static_cast<double>(base);
    for (std::size_t index = 0; index < step.size(); ++index)
        step[index] =
            static_cast<float>(static_cast<double>(table[table.size() * index / step.size()]) * height) + base;
}

} // namespace

YStepSequence::YStepSequence() noexcept
{
    for (std::size_t index = 0; index < items.size(); ++index)
        items[index] = NewLevel(index);
}

void YStepSequence::Sanitize() noexcept
{
    count = std::clamp(count, 1, kMaxSteps);
    std::ranges::replace_if(
        types, [](std::int8_t type) { return type < 0 || type >= kStepTypeCount; }, kFlatType);
    ZeroWhatIsNotFinite(items);
    ReplaceIfNotFinite(depth);
}

void YStepSequence::RenderSteps(YWave& wave) const noexcept
{
    for (int index = 0; index < count; ++index)
    {
        // Each step ends where the next begins, so the whole wave is written even if the count
        // does not divide its length. Ten samples in three steps would split into 3, 3 and 4.
        const std::span step(wave.begin() + kWaveLength * index / count,
                             wave.begin() + kWaveLength * (index + 1) / count);
        const double gain = static_cast<double>(items[index]) * depth;
        if (types[index] == kFlatType)
            std::ranges::fill(step, static_cast<float>(gain));
        else
            RenderShapedStep(step, types[index], gain, baseLowest ? -1.0f : 0.0f);
    }
}

void YStepSequence::Serialize(YXMLArchive archive)
{
    // Indexed values in their older form, as elements, would win over the attributes.
    if (archive.IsStoring())
        archive.GetItem().DeleteSubItems();

    archive.Attribute("StepItemCount", count);
    archive.Attribute("StepDepth", depth);
    archive.Attribute("StepBaseLowest", baseLowest, true);

    // Uses the count just loaded, which is not sanitized yet: 40 gives 32 and -3 gives 0, so the
    // spans below stay inside the arrays.
    const auto used = static_cast<std::size_t>(std::clamp(count, 0, kMaxSteps));
    SerializeIndexedFloats(archive, std::span(items).first(used), "Item", 0);
    SerializeIndexedValues(archive, std::span(types).first(used), "Types", 0, kFlatType);
    SerializeStepsBeyondCount(archive, items, types, used);
}
