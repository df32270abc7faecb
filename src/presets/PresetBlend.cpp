#include "presets/PresetBlend.h"

#include "core/math/Rounding.h"
#include "core/random/YRandomGenerator.h"
#include "presets/store/PresetItems.h"

#include <algorithm>
#include <cmath>

namespace
{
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

Source ChooseSource(const YXMLItem& root)
{
    const YXMLItem* const single = FindSingleSource(root);
    if (single != nullptr && !YRandomGenerator::NextCoin())
        return {single, false};
    if (const YXMLItem* multi = FindMultiSource(root))
        return {multi, true};
    return {single != nullptr ? single : &root, false};
}

/// How many presets are merged into the first one; always fewer than there are.
int CountAdmixtures(int presetCount, bool multi)
{
    constexpr int kMaxMulti = 8;
    constexpr int kMaxSingle = 5;
    constexpr double kExponent = 0.3333; // just short of the cube root: 8 presets give 1, and 9 give 2

    return multi ? std::clamp(presetCount / 2, 1, kMaxMulti)
                 : std::clamp(TruncateToInt(std::pow(presetCount, kExponent)), 1, kMaxSingle);
}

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
    const int count = static_cast<int>(candidates.size());
    if (count < 2)
        return std::nullopt;

    YPresetBlend blend{Draw(candidates), source.multi ? TruncateToInt(static_cast<double>(count) * count) : count};
    for (int left = CountAdmixtures(count, source.multi); left > 0; --left)
    {
        YXMLItem other = Draw(candidates);
        blend.preset.Merge(other, true);
    }
    blend.preset.GetOrAddSubItem("ActivePreset").SetAttributeBool("Edit", true);
    return blend;
}

bool CanBlendRandomPresets(const YXMLItem& storeRoot)
{
    constexpr std::size_t kLeastPresets = 2;
    const YXMLItem* const single = FindSingleSource(storeRoot);
    const YXMLItem* const multi = FindMultiSource(storeRoot);
    std::vector<const YXMLItem*> sources{single, multi};
    if (single == nullptr && multi == nullptr)
        sources = {&storeRoot};
    return std::ranges::any_of(sources, [](const YXMLItem* source) {
        return source != nullptr && CollectPresetItems(*source).size() >= kLeastPresets;
    });
}
