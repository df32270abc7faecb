/*
 * Mixes a new preset out of stored ones: a randomly drawn preset is the base, and further ones are
 * merged into it. The source is chosen first, then its presets are listed as pointers into the
 * store's tree, which must stay unchanged until the blend is done. The check functions at the end
 * go through the same sources without drawing anything.
 */
#include "presets/PresetBlend.h"

#include "core/math/Rounding.h"
#include "core/random/YRandomGenerator.h"
#include "presets/store/PresetItems.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr std::size_t kLeastPresets = 2; ///< to blend

struct Source
{
    const YXMLItem* folder;
    bool multi;
};

const YXMLItem* FindSingleSource(const YXMLItem& root)
{
    return root.FindChildWithAttribute(kFolderElement, kFolderNameAttribute, "Randomizer");
}

const YXMLItem* FindMultiSource(const YXMLItem& root)
{
    return root.FindChildWithAttribute(kFolderElement, kFolderNameAttribute, "Randomizer Multi");
}

// The coin is tossed only if the single folder exists. When the toss goes against that folder but
// there is no multi folder, it is used all the same, so the root is the source only if both are
// missing.
Source ChooseSource(const YXMLItem& root)
{
    const YXMLItem* const single = FindSingleSource(root);
    if (single != nullptr && !YRandomGenerator::NextCoin())
        return {single, false};
    if (const YXMLItem* multi = FindMultiSource(root))
        return {multi, true};
    return {single != nullptr ? single : &root, false};
}

/// Every source that ChooseSource() may give.
std::vector<const YXMLItem*> ListSources(const YXMLItem& root)
{
    std::vector<const YXMLItem*> sources;
    for (const YXMLItem* const folder : {FindSingleSource(root), FindMultiSource(root)})
    {
        if (folder != nullptr)
            sources.push_back(folder);
    }
    if (sources.empty())
        sources.push_back(&root);
    return sources;
}

/// How many presets are merged into the first one; always fewer than there are.
int CountAdmixtures(int presetCount, bool multi)
{
    constexpr int kMaxMulti = 8;
    constexpr int kMaxSingle = 5;
    constexpr double kExponent = 0.3333; // just short of the cube root: 8 presets give 1, and 9 give 2

    // With 10 presets a multi source merges 5, and a single one 2, as 10 to the power of 0.3333 is
    // about 2.15.
    return multi ? std::clamp(presetCount / 2, 1, kMaxMulti)
                 : std::clamp(TruncateToInt(std::pow(presetCount, kExponent)), 1, kMaxSingle);
}

// The list must not be empty. Erasing the drawn entry keeps one blend from drawing it twice.
YXMLItem Draw(std::vector<const YXMLItem*>& candidates)
{
    const auto drawn = candidates.begin() + YRandomGenerator::NextIndex(static_cast<int>(candidates.size()));
    YXMLItem content = ExpandPresetContent(**drawn);
    candidates.erase(drawn);
    return content;
}
} // namespace

std::optional<YPresetBlend> BlendRandomPresets(const YXMLItem& storeRoot)
{
    const Source source = ChooseSource(storeRoot);
    std::vector<const YXMLItem*> candidates = CollectPresetItems(*source.folder);
    if (candidates.size() < kLeastPresets)
        return std::nullopt;
    // Taken before the draws shorten the list. It is squared as a double below, since an int
    // product would overflow from 46341 presets on.
    const int count = static_cast<int>(candidates.size());

    YPresetBlend blend{Draw(candidates), source.multi ? TruncateToInt(static_cast<double>(count) * count) : count};
    for (int left = CountAdmixtures(count, source.multi); left > 0; --left)
    {
        YXMLItem other = Draw(candidates);
        blend.preset.Merge(other, true);
    }
    // Set after the merging, so that no merged preset can override it.
    blend.preset.GetOrAddSubItem("ActivePreset").SetAttributeBool("Edit", true);
    return blend;
}

const YXMLItem* FindShortRandomSource(const YXMLItem& storeRoot)
{
    for (const YXMLItem* const source : ListSources(storeRoot))
    {
        if (CollectPresetItems(*source).size() < kLeastPresets)
            return source;
    }
    return nullptr;
}

bool CanBlendRandomPresets(const YXMLItem& storeRoot)
{
    return FindShortRandomSource(storeRoot) == nullptr;
}
