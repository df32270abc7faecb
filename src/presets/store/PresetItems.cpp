#include "presets/store/PresetItems.h"

#include "data/streams/YMemoryStream.h"
#include "data/xml/YXMLBudget.h"
#include "data/xml/YXMLTreeIterator.h"

#include <algorithm>
#include <map>

namespace
{
template <typename Item>
void Collect(Item& folder, std::vector<Item*>& presets)
{
    for (Item& preset : folder.SubItems(kPresetElement))
        presets.push_back(&preset);
    for (Item& subFolder : folder.SubItems(kFolderElement))
        Collect(subFolder, presets);
}

/// Whether the preset is plain and named, so that CompressPresetItems() may compress it.
bool IsPlainAndNamed(const YXMLItem& preset)
{
    return preset.FindAttribute(kPresetNameAttribute) != nullptr &&
           preset.FindAttribute(kCompressedAttribute) == nullptr;
}

/// Compresses the preset unless ExpandPresetContent() would refuse what that makes; returns whether it did. The text's
/// bytes are counted as it is compressed, for a store's every preset passes here and most are taken.
bool CompressIfLoadable(YXMLItem& preset)
{
    YXMLBudget budget(xml_limits::kPreset);
    if (budget.TakeTree(preset, 0))
        return false;
    YMemoryStream document;
    if (budget.TakeBytes(preset.SaveCompressed(document)))
        return false;

    // The exchange reads the index beside the data, and offers a preset without one as the user's own.
    YXMLItem compressed(preset.GetName());
    compressed.SetAttribute(kPresetNameAttribute, preset.GetAttribute(kPresetNameAttribute));
    if (const YString* const exchangeIndex = preset.FindAttribute(kExchangeIndexAttribute))
        compressed.SetAttribute(kExchangeIndexAttribute, *exchangeIndex);
    compressed.SetAttributeBool(kCompressedAttribute, true);
    compressed.SetHexFromStream(document, YXMLBinary::Plain);
    preset = std::move(compressed);
    return true;
}

struct NameOrder
{
    bool operator()(const YString& a, const YString& b) const noexcept { return a.CompareNoCase(b) < 0; }
};

/// The children of one kind by name; of several with one name, the first.
template <typename Item>
std::map<YString, Item*, NameOrder> IndexByName(Item& folder, const YString& element, const YString& attribute)
{
    std::map<YString, Item*, NameOrder> index;
    for (Item& child : folder.SubItems(element))
        index.emplace(child.GetRequiredAttribute(attribute), &child);
    return index;
}

/// Calls `add` with each preset and folder of the source that the target lacks by name, and the folder of the target
/// that it goes into, in document order. Names that `add` appends are not looked up again.
template <typename Item, typename Add>
void ForEachMissing(Item& target, const YXMLItem& source, const Add& add)
{
    const auto presets = IndexByName(target, kPresetElement, kPresetNameAttribute);
    for (const YXMLItem& preset : source.SubItems(kPresetElement))
    {
        if (!presets.contains(preset.GetRequiredAttribute(kPresetNameAttribute)))
            add(target, preset);
    }

    const auto folders = IndexByName(target, kFolderElement, kFolderNameAttribute);
    for (const YXMLItem& folder : source.SubItems(kFolderElement))
    {
        const auto namesake = folders.find(folder.GetRequiredAttribute(kFolderNameAttribute));
        if (namesake != folders.end())
            ForEachMissing(*namesake->second, folder, add);
        else
            add(target, folder);
    }
}
} // namespace

bool IsValidPresetName(const YString& name)
{
    constexpr char16_t kFirstPrintable = u' ';
    return !name.IsEmpty() && name.GetLength() <= xml_limits::kMaxPresetNameLength &&
           std::ranges::none_of(name, [](char16_t character) { return character < kFirstPrintable; });
}

std::vector<YXMLItem*> CollectPresetItems(YXMLItem& folder)
{
    std::vector<YXMLItem*> presets;
    Collect(folder, presets);
    return presets;
}

std::vector<const YXMLItem*> CollectPresetItems(const YXMLItem& folder)
{
    std::vector<const YXMLItem*> presets;
    Collect(folder, presets);
    return presets;
}

std::int32_t FindPresetIndex(const YXMLItem& folder, const YXMLItem& preset)
{
    const std::vector<const YXMLItem*> presets = CollectPresetItems(folder);
    const auto found = std::ranges::find(presets, &preset);
    return found != presets.end() ? static_cast<std::int32_t>(found - presets.begin()) : -1;
}

YXMLItem& AddPresetFolder(YXMLItem& parent, const YString& name)
{
    YXMLItem& folder = parent.AddSubItem(kFolderElement);
    folder.SetAttribute(kFolderNameAttribute, name);
    return folder;
}

YXMLItem ExpandPresetContent(const YXMLItem& preset)
{
    if (preset.FindAttribute(kCompressedAttribute) == nullptr)
        return preset;

    YMemoryStream document;
    preset.WriteHexToStream(document, YXMLBinary::Plain);
    YXMLItem content;
    content.Load(document, YXMLCutShort::Refuse, xml_limits::kPreset);
    return content;
}

bool IsCompressible(const YXMLItem& preset)
{
    return IsPlainAndNamed(preset) && IsLoadable(preset, xml_limits::kPreset, YXMLLayout::Compact);
}

std::int32_t CompressPresetItems(YXMLItem& root, const std::function<bool(const YXMLItem&)>& goOn)
{
    std::int32_t count = 0;
    for (YXMLTreeIterator walk(root); YXMLItem* item = walk.Next();)
    {
        if (!item->IsNamed(kPresetElement))
            continue;
        if (item->FindAttribute(kPresetNameAttribute) == nullptr)
            return 0;
        if (IsPlainAndNamed(*item) && CompressIfLoadable(*item))
        {
            ++count;
            if (goOn && !goOn(*item))
                break;
        }
    }
    return count;
}

std::int32_t MergePresetItems(YXMLItem& target, const YXMLItem& source, std::int32_t exchangeIndex)
{
    std::int32_t added = 0;
    ForEachMissing(target, source, [&](YXMLItem& into, const YXMLItem& item) {
        YXMLItem& copy = into.AddSubItemCopy(item);
        if (copy.IsNamed(kPresetElement))
        {
            copy.SetAttributeInt(kExchangeIndexAttribute, exchangeIndex);
            ++added;
        }
        else
        {
            added += MarkExchangeIndex(copy, true, exchangeIndex);
        }
    });
    return added;
}

void ForEachMergedItem(const YXMLItem& target, const YXMLItem& source,
                       const std::function<void(const YXMLItem& into, const YXMLItem& item)>& visit)
{
    ForEachMissing(target, source, visit);
}

std::int32_t MarkExchangeIndex(YXMLItem& folder, bool overwrite, std::int32_t exchangeIndex)
{
    std::int32_t count = 0;
    for (YXMLItem* preset : CollectPresetItems(folder))
    {
        if (overwrite || preset->FindAttribute(kExchangeIndexAttribute) == nullptr)
        {
            preset->SetAttributeInt(kExchangeIndexAttribute, exchangeIndex);
            ++count;
        }
    }
    return count;
}
