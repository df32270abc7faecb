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

/// A source that BlendRandomPresets() may choose and that holds fewer than two presets, so that a call may give
/// nothing: the "Randomizer" or the "Randomizer Multi" folder, or the root where the whole store is the source. Null
/// when every source holds enough. With both folders present each call tosses a coin between them, so both must.
const YXMLItem* FindShortRandomSource(const YXMLItem& storeRoot);

/// Whether every call of BlendRandomPresets() gives a blend: FindShortRandomSource() finds nothing.
bool CanBlendRandomPresets(const YXMLItem& storeRoot);
