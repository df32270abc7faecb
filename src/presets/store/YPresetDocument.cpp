#include "presets/store/YPresetDocument.h"

#include "core/object/YException.h"
#include "data/files/FileNames.h"
#include "data/files/YFile.h"
#include "data/files/YFileLock.h"
#include "data/files/YFileReplacement.h"
#include "data/streams/YMemoryStream.h"
#include "data/xml/YXMLBudget.h"
#include "data/xml/YXMLTreeIterator.h"
#include "presets/store/PresetItems.h"
#include "presets/store/YPresetStore.h"

#include <algorithm>
#include <map>
#include <string>

namespace
{
/// What makes a preset or folder the same one in two versions of a file. Names need not be unique, and positions
/// shift, so a preset is known by its whole content.
struct Identity
{
    std::vector<YString> path; ///< of a preset, its folder; of a folder, itself
    std::string content;       ///< empty for a folder

    bool IsFolder() const { return content.empty(); }
    auto operator<=>(const Identity&) const = default;
};

struct Entry
{
    Identity identity;
    YXMLItem* item;
};

std::string ToText(const YXMLItem& item)
{
    YMemoryStream stream;
    item.Save(stream, YXMLLayout::Compact);
    return std::string(stream.GetChars());
}

void ListEntries(YXMLItem& folder, const std::vector<YString>& path, std::vector<Entry>& entries)
{
    for (YXMLItem& item : folder.SubItems())
    {
        if (item.IsNamed(kPresetElement))
        {
            entries.push_back({{path, ToText(item)}, &item});
        }
        else if (item.IsNamed(kFolderElement))
        {
            std::vector<YString> innerPath = path;
            innerPath.push_back(item.GetAttribute(kFolderNameAttribute));
            entries.push_back({{innerPath, {}}, &item});
            ListEntries(item, innerPath, entries);
        }
    }
}

/// All presets and folders in document order.
std::vector<Entry> ListEntries(YXMLItem& root)
{
    std::vector<Entry> entries;
    ListEntries(root, {}, entries);
    return entries;
}

/// The entries that are left when each of `others` has cancelled one equal to it.
std::vector<Entry> Subtract(const std::vector<Entry>& entries, const std::vector<Entry>& others)
{
    std::map<Identity, int> unmatched;
    for (const Entry& other : others)
        ++unmatched[other.identity];

    std::vector<Entry> rest;
    for (const Entry& entry : entries)
    {
        if (unmatched[entry.identity]-- <= 0)
            rest.push_back(entry);
    }
    return rest;
}

/// The presets that CompressPresetItems() would compress.
std::vector<YXMLItem*> ListPlainPresets(YXMLItem& root)
{
    std::vector<YXMLItem*> plain;
    for (YXMLTreeIterator walk(root); YXMLItem* item = walk.Next();)
    {
        if (item->IsNamed(kPresetElement) && item->FindAttribute(kCompressedAttribute) == nullptr)
            plain.push_back(item);
    }
    return plain;
}

YXMLItem& GetOrAddFolder(YXMLItem& root, const std::vector<YString>& path)
{
    YXMLItem* folder = &root;
    for (const YString& name : path)
    {
        YXMLItem* const inner = folder->FindChildWithAttribute(kFolderElement, kFolderNameAttribute, name);
        folder = inner != nullptr ? inner : &AddPresetFolder(*folder, name);
    }
    return *folder;
}
} // namespace

YPresetDocument::YPresetDocument(YString path, const YString& newRootName)
    : path_(std::move(path)), root_(ReadPresetFile(path_).value_or(YXMLItem(newRootName))), lastSeen_(root_)
{
}

YPresetDocument::YPresetDocument(const YPresetStore& store)
    : YPresetDocument(store.GetStorePath(), store.GetName() + "presets")
{
}

bool YPresetDocument::Save(Packing packing)
{
    // No other instance, in any library or process, may write between this one's reading and writing.
    YFile::CreatePath(YFile::ExtractPath(path_));
    const YFileLock turn(path_, kWaitForOthersMilliseconds);

    bool changed = false;
    if (std::optional<YXMLItem> file = ReadPresetFile(path_))
    {
        changed = TakeChangesFrom(*file);
        lastSeen_ = std::move(*file); // should the write fail, the next attempt must not take them in again
    }

    Pack(packing);
    root_.SaveToFile(path_);
    YFileReplacement::RemoveLeftovers(path_);
    lastSeen_ = root_;
    return changed;
}

void YPresetDocument::Pack(Packing packing)
{
    const std::vector<YXMLItem*> plain =
        packing == Packing::Compress ? ListPlainPresets(root_) : std::vector<YXMLItem*>();
    if (plain.empty())
        return CheckReadable();

    // Small presets grow when compressed. A change that the store can hold with them as they are, such as a deletion
    // from a store that exchanges have filled, is written so rather than refused.
    CompressPresetItems(root_);
    if (IsLoadable(root_, xml_limits::kPresetFile, YXMLLayout::Indented))
        return;
    for (YXMLItem* preset : plain)
        *preset = ExpandPresetContent(*preset);
    CheckReadable();
}

void YPresetDocument::CheckReadable() const
{
    try
    {
        CheckLoadable(root_, xml_limits::kPresetFile, YXMLLayout::Indented);
    }
    catch (const YException& beyond)
    {
        ThrowError(
            YErrorCode::InvalidData,
            "The presets in \"{0}\" would grow beyond what can be read again, so no change is saved to them: {1}",
            DisplayPath(path_), beyond.message);
    }
}

bool YPresetDocument::Refresh()
{
    std::optional<YXMLItem> file = ReadPresetFile(path_);
    if (!file)
        return false;
    const bool changed = TakeChangesFrom(*file);
    lastSeen_ = std::move(*file);
    return changed;
}

void YPresetDocument::DiscardChanges()
{
    while (root_.GetSubItemCount() > 0)
        Withdraw(root_.GetSubItem(root_.GetSubItemCount() - 1));
    root_.SetAttributes(lastSeen_.GetAttributes());
    for (const YXMLItem& item : lastSeen_.SubItems())
        root_.AddSubItemCopy(item);
}

bool YPresetDocument::Holds(const YXMLItem& item) const noexcept
{
    const YXMLItem* top = &item;
    while (top->GetParent() != nullptr)
        top = top->GetParent();
    return top == &root_;
}

bool YPresetDocument::TakeChangesFrom(YXMLItem& file)
{
    for (const YAttribute& attribute : file.GetAttributes())
    {
        if (attribute.value != lastSeen_.GetAttribute(attribute.name))
            root_.SetAttribute(attribute.name, attribute.value);
    }

    const std::vector<Entry> before = ListEntries(lastSeen_);
    const std::vector<Entry> now = ListEntries(file);
    const std::vector<Entry> added = Subtract(now, before);
    const std::vector<Entry> deleted = Subtract(before, now);

    // From the back, so that a folder is emptied before its own turn comes. One that still holds something stays.
    std::vector<Entry> own = ListEntries(root_);
    for (auto entry = deleted.rbegin(); entry != deleted.rend(); ++entry)
    {
        const auto found = std::ranges::find(own, entry->identity, &Entry::identity);
        if (found != own.end() && (!found->identity.IsFolder() || found->item->GetSubItemCount() == 0))
        {
            Withdraw(*found->item);
            own.erase(found);
        }
    }

    for (const Entry& entry : added)
    {
        YXMLItem& folder = GetOrAddFolder(root_, entry.identity.path);
        if (!entry.identity.IsFolder())
            folder.AddSubItemCopy(*entry.item);
    }
    return !added.empty() || !deleted.empty();
}

void YPresetDocument::Withdraw(YXMLItem& item)
{
    withdrawn_.push_back(item.GetParent()->DetachSubItem(item.GetIndex()));
}
