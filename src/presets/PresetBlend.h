#pragma once

#include "data/xml/YXMLItem.h"

#include <optional>

/// New settings mixed from stored presets.
struct YPresetBlend
{
    YXMLItem preset; ///< uncompressed, and marked as an edited active preset

    /// The number of presets that were drawn from; its square for "Randomizer Multi". Callers add plain randomness
    /// to one blend in this many.
    std::int32_t variety = 0;
};

/// Draws presets from a store and merges them at random, using the shared generator. The top-level folders
/// "Randomizer" (blend a few) and "Randomizer Multi" (blend many) steer the choice; without them the whole store is
/// the source. Gives nothing if the source holds fewer than two presets, and throws YException if one is damaged.
std::optional<YPresetBlend> BlendRandomPresets(const YXMLItem& storeRoot);

/// Whether BlendRandomPresets() can give anything: whether a source that it may choose holds two presets.
bool CanBlendRandomPresets(const YXMLItem& storeRoot);
