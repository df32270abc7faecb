#include "presets/store/YPresetDocument.h"

#include "core/object/YException.h"
#include "data/files/FileNames.h"
#include "data/files/YFile.h"
#include "data/files/YFileReplacement.h"
#include "data/files/YFileTurn.h"
#include "data/files/YStdFileStream.h"
#include "data/streams/YCountingStream.h"
#include "data/streams/YMemoryStream.h"
#include "data/xml/YXMLBudget.h"
#include "data/xml/YXMLTreeIterator.h"
#include "presets/store/PresetItems.h"
#include "presets/store/YPresetStore.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>

namespace
{
/// What makes a preset or folder the same one in two versions of a file. Names need not be unique, and positions
/// shift, so a preset is known by its whole content: its compact text, which is summed up here and compared in full
/// only where two sums agree, so that no list of a store's texts is ever held.
struct Identity
{
    std::vector<YString> path;                   ///< of a preset, its folder; of a folder, itself
    std::optional<YChecksumStream::Sum> content; ///< of a preset's text; nothing for a folder

    bool IsFolder() const { return !content; }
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

YChecksumStream::Sum SumText(const YXMLItem& item)
{
    YCountingStream nothing;
    YChecksumStream summing(nothing);
    item.Save(summing, YXMLLayout::Compact);
    return summing.GetSum();
}

/// Whether two items are built alike, which makes their texts alike without writing them.
bool AreBuiltAlike(const YXMLItem& a, const YXMLItem& b)
{
    const auto sameAttribute = [](const YAttribute& x, const YAttribute& y) {
        return x.name == y.name && x.value == y.value;
    };
    return a.GetName() == b.GetName() && a.GetText() == b.GetText() &&
           std::ranges::equal(a.GetAttributes(), b.GetAttributes(), sameAttribute) &&
           std::ranges::equal(a.SubItems(), b.SubItems(), AreBuiltAlike);
}

bool AreSame(const Entry& a, const Entry& b)
{
    return a.identity == b.identity &&
           (a.identity.IsFolder() || AreBuiltAlike(*a.item, *b.item) || ToText(*a.item) == ToText(*b.item));
}

void ListEntries(YXMLItem& folder, const std::vector<YString>& path, std::vector<Entry>& entries)
{
    for (YXMLItem& item : folder.SubItems())
    {
        if (item.IsNamed(kPresetElement))
        {
            entries.push_back({{path, SumText(item)}, &item});
        }
        else if (item.IsNamed(kFolderElement))
        {
            std::vector<YString> innerPath = path;
            innerPath.push_back(item.GetAttribute(kFolderNameAttribute));
            entries.push_back({{innerPath, std::nullopt}, &item});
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

/// The presets that CompressPresetItems() may compress.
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

/// The counts of a preset file; its bytes and memory depend on how its presets are kept.
constexpr YXMLLimits kFewestCounts{.bytes = std::numeric_limits<std::int64_t>::max(),
                                   .elements = xml_limits::kPresetFile.elements,
                                   .attributes = xml_limits::kPresetFile.attributes,
                                   .depth = xml_limits::kPresetFile.depth,
                                   .memory = std::numeric_limits<std::int64_t>::max()};

/// Charges the fewest elements and attributes that the item, at that depth, can take in a written document, whether
/// Pack() compresses its presets or not. A plain preset takes one element at least, and its name if it has one; what
/// it holds may vanish into its compressed data. The sub-items of `emptied` are left out.
void ChargeFewest(YXMLBudget& budget, const YXMLItem& item, std::int32_t depth, const YXMLItem* emptied)
{
    budget.ChargeElement(item.GetName(), depth);
    const bool mayShrink = item.IsNamed(kPresetElement) && item.FindAttribute(kCompressedAttribute) == nullptr;
    if (mayShrink)
    {
        if (const YString* const name = item.FindAttribute(kPresetNameAttribute))
            budget.ChargeAttribute({kPresetNameAttribute, *name});
        return;
    }
    for (const YAttribute& attribute : item.GetAttributes())
        budget.ChargeAttribute(attribute);
    if (&item == emptied)
        return;
    for (const YXMLItem& subItem : item.SubItems())
        ChargeFewest(budget, subItem, depth + 1, emptied);
}

/// The bytes that the attribute takes in a written start tag.
std::int64_t GetSavedSize(const YAttribute& attribute)
{
    YXMLItem bare("a");
    const std::int64_t without = bare.GetSavedSize(YXMLLayout::Indented, 0);
    bare.SetAttribute(attribute.name, attribute.value);
    return bare.GetSavedSize(YXMLLayout::Indented, 0) - without;
}

/// What a written element that holds nothing grows by once it holds something, beside what that takes: it ends with
/// an end tag of its own.
std::int64_t GetGrowthOnFilling(const YXMLItem& empty)
{
    const std::int32_t depth = empty.GetDepth();
    YXMLItem filled = empty;
    const std::int64_t before = filled.GetSavedSize(YXMLLayout::Indented, depth);
    const YXMLItem& content = filled.AddSubItem(kFolderElement);
    return filled.GetSavedSize(YXMLLayout::Indented, depth) - before -
           content.GetSavedSize(YXMLLayout::Indented, depth + 1);
}

/// Calls `visit` with each preset that a merged item holds, or the item itself if it is a preset: the presets that
/// take the merge's exchange index, replacing the one that they bring.
void ForEachMergedPreset(const YXMLItem& item, const std::function<void(const YXMLItem&)>& visit)
{
    if (item.IsNamed(kPresetElement))
        return visit(item);
    for (const YXMLItem* preset : CollectPresetItems(item))
        visit(*preset);
}

/// The bytes of the document that the root saves as once MergePresetItems() of `source` into it, with that index
/// attribute, has been done.
std::int64_t GetMergedSize(const YXMLItem& root, const YXMLItem& source, const YAttribute& index)
{
    YCountingStream document;
    root.Save(document);
    std::int64_t bytes = document.GetPosition();
    const std::int64_t indexBytes = GetSavedSize(index);
    std::set<const YXMLItem*> filled;
    ForEachMergedItem(root, source, [&](const YXMLItem& into, const YXMLItem& item) {
        bytes += item.GetSavedSize(YXMLLayout::Indented, into.GetDepth() + 1);
        if (into.GetSubItemCount() == 0 && into.GetText().IsEmpty() && filled.insert(&into).second)
            bytes += GetGrowthOnFilling(into);
        ForEachMergedPreset(item, [&](const YXMLItem& preset) {
            const YString* const brought = preset.FindAttribute(kExchangeIndexAttribute);
            bytes += indexBytes - (brought != nullptr ? GetSavedSize({kExchangeIndexAttribute, *brought}) : 0);
        });
    });
    return bytes;
}

/// The folders of a tree by their paths, each found once however many presets go into it. A folder that is missing
/// is added, at the end of its parent, so that the one first found for a path stays the first of that name.
class FolderFinder
{
public:
    explicit FolderFinder(YXMLItem& root) : root_(root) {}

    YXMLItem& GetOrAdd(const std::vector<YString>& path)
    {
        if (path.empty())
            return root_;
        if (const auto found = folders_.find(path); found != folders_.end())
            return *found->second;
        YXMLItem& parent = GetOrAdd({path.begin(), path.end() - 1});
        YXMLItem* folder = parent.FindChildWithAttribute(kFolderElement, kFolderNameAttribute, path.back());
        if (folder == nullptr)
            folder = &AddPresetFolder(parent, path.back());
        folders_.emplace(path, folder);
        return *folder;
    }

private:
    YXMLItem& root_;
    std::map<std::vector<YString>, YXMLItem*> folders_;
};

/// Which of the entries of a tree are the same as others, each entry found at most once, the earliest first.
class EntryFinder
{
public:
    explicit EntryFinder(const std::vector<Entry>& entries)
    {
        for (const Entry& entry : entries)
            waiting_[entry.identity].push_back(&entry);
    }

    /// The earliest entry that is the same as `other` and has not been taken, or nothing.
    const Entry* Find(const Entry& other) const
    {
        const auto candidates = waiting_.find(other.identity);
        if (candidates == waiting_.end())
            return nullptr;
        const auto same =
            std::ranges::find_if(candidates->second, [&](const Entry* entry) { return AreSame(*entry, other); });
        return same != candidates->second.end() ? *same : nullptr;
    }

    /// Leaves a found entry out of what is found from now on.
    void Take(const Entry& found)
    {
        // The earliest of its like most often, so found at once among many presets alike.
        std::deque<const Entry*>& candidates = waiting_.at(found.identity);
        candidates.erase(std::ranges::find(candidates, &found));
    }

    /// Those that have not been taken.
    std::set<const Entry*> GetWaiting() const
    {
        std::set<const Entry*> left;
        for (const auto& [identity, entries] : waiting_)
            left.insert(entries.begin(), entries.end());
        return left;
    }

private:
    std::map<Identity, std::deque<const Entry*>> waiting_;
};

/// Takes out of the tree what was deleted from another version of it, as Withdraw() does, each parent in one pass
/// however many of its sub-items go.
void WithdrawDeleted(YXMLItem& root, const std::vector<const Entry*>& deleted,
                     std::vector<std::unique_ptr<YXMLItem>>& withdrawn)
{
    if (deleted.empty())
        return;
    const std::vector<Entry> own = ListEntries(root);
    EntryFinder finder(own);

    // From the back, so that a folder is emptied before its own turn comes. One that still holds something stays.
    std::set<const YXMLItem*> going;
    std::map<YXMLItem*, std::int32_t> goingFrom; ///< how many of its sub-items each parent loses
    for (auto entry = deleted.rbegin(); entry != deleted.rend(); ++entry)
    {
        const Entry* const found = finder.Find(**entry);
        if (found == nullptr)
            continue;
        YXMLItem& item = *found->item;
        const auto emptied = goingFrom.find(&item);
        const std::int32_t left = item.GetSubItemCount() - (emptied != goingFrom.end() ? emptied->second : 0);
        if (!found->identity.IsFolder() || left == 0)
        {
            going.insert(&item);
            ++goingFrom[item.GetParent()];
            finder.Take(*found);
        }
    }

    for (const auto& parentAndCount : goingFrom)
    {
        for (std::unique_ptr<YXMLItem>& item :
             parentAndCount.first->DetachSubItemsIf([&](const YXMLItem& subItem) { return going.contains(&subItem); }))
            withdrawn.push_back(std::move(item));
    }
}

/// The entries of two lists that are left when each entry of one has cancelled one equal to it in the other, earlier
/// ones first; each list in its order.
struct Unmatched
{
    std::vector<const Entry*> first;
    std::vector<const Entry*> second;
};

Unmatched Match(const std::vector<Entry>& first, const std::vector<Entry>& second)
{
    EntryFinder waiting(second);
    Unmatched rest;
    for (const Entry& entry : first)
    {
        if (const Entry* const same = waiting.Find(entry))
            waiting.Take(*same);
        else
            rest.first.push_back(&entry);
    }

    const std::set<const Entry*> left = waiting.GetWaiting();
    for (const Entry& entry : second)
    {
        if (left.contains(&entry))
            rest.second.push_back(&entry);
    }
    return rest;
}
} // namespace

YPresetDocument::YPresetDocument(YString path, const YString& newRootName) : path_(std::move(path)), root_(newRootName)
{
    YChecksumStream::Sum sum;
    if (std::optional<YXMLItem> file = ReadPresetFile(path_, &sum))
    {
        root_ = std::move(*file);
        lastSeenSum_ = sum;
    }
    lastSeen_ = root_;
}

YPresetDocument::YPresetDocument(const YPresetStore& store)
    : YPresetDocument(store.GetStorePath(), store.GetName() + "presets")
{
}

bool YPresetDocument::Save(Packing packing)
{
    // No other instance, in any library or process, may write between this one's reading and writing.
    const YFileTurn turn(path_, kWaitForOthersMilliseconds);
    const bool changed = TakeChangesFromFile();

    Pack(packing);
    YFileReplacement file(path_);
    YChecksumStream summing(file);
    root_.Save(summing);
    file.Commit();
    lastSeenSum_ = summing.GetSum();
    SetLastSeen(root_);
    return changed;
}

bool YPresetDocument::TakeChangesFromFile()
{
    // Reading the file is cheap beside building its tree, which most often would only show that nothing changed.
    if (lastSeenSum_ && YFile::Exists(path_))
    {
        YStdFileStream unchanged(path_, YFileMode::Read);
        if (YChecksumStream::SumRest(unchanged) == *lastSeenSum_)
            return false;
    }

    YChecksumStream::Sum sum;
    std::optional<YXMLItem> file = ReadPresetFile(path_, &sum);
    if (!file)
        return false;
    const bool changed = TakeChangesFrom(*file);
    // Should the write that follows fail, the next attempt must not take them in again.
    lastSeen_ = std::move(*file);
    lastSeenSum_ = sum;
    return changed;
}

void YPresetDocument::SetLastSeen(const YXMLItem& item)
{
    // Emptied first, so that the old copy and the new one are never held together.
    lastSeen_.Clear();
    lastSeen_ = item;
}

void YPresetDocument::Pack(Packing packing)
{
    const std::vector<YXMLItem*> plain =
        packing == Packing::Compress ? ListPlainPresets(root_) : std::vector<YXMLItem*>();
    if (plain.empty())
        return CheckReadable();

    // Copies share their texts, so the plain presets cost little to keep.
    std::vector<YXMLItem> originals;
    originals.reserve(plain.size());
    for (const YXMLItem* preset : plain)
        originals.push_back(*preset);

    // What the compressed presets take is part of what the document would take: once that alone is beyond the
    // limits, compressing the rest would only fill the memory.
    YXMLBudget compressed(xml_limits::kPresetFile);
    bool withinLimits = true;
    CompressPresetItems(root_, [&](const YXMLItem& preset) {
        withinLimits = !compressed.TakeTree(preset, preset.GetDepth());
        return withinLimits;
    });
    if (withinLimits && IsLoadable(root_, xml_limits::kPresetFile, YXMLLayout::Indented))
        return;

    // Small presets grow when compressed. A change that the store can hold with them as they are, such as a deletion
    // from a store that exchanges have filled, is written so rather than refused.
    for (std::size_t index = 0; index < plain.size(); ++index)
        *plain[index] = std::move(originals[index]);
    CheckReadable();
}

void YPresetDocument::CheckReadable() const
{
    RefuseBeyond([&] { CheckLoadable(root_, xml_limits::kPresetFile, YXMLLayout::Indented); });
}

void YPresetDocument::CheckReplaceable(const YXMLItem& folder, const YXMLItem& content) const
{
    RefuseBeyond([&] {
        YXMLBudget budget(kFewestCounts);
        ChargeFewest(budget, root_, 0, &folder);
        for (const YXMLItem& item : content.SubItems())
            ChargeFewest(budget, item, folder.GetDepth() + 1, nullptr);
    });
}

void YPresetDocument::CheckMergeable(const YXMLItem& source, std::int32_t exchangeIndex) const
{
    RefuseBeyond([&] {
        YXMLBudget budget(xml_limits::kPresetFile);
        YXMLBudget::Throw(budget.TakeTree(root_, 0));
        const YAttribute index{kExchangeIndexAttribute, YString::FromInt(exchangeIndex)};
        ForEachMergedItem(root_, source, [&](const YXMLItem& into, const YXMLItem& item) {
            YXMLBudget::Throw(budget.TakeTree(item, into.GetDepth() + 1));
            ForEachMergedPreset(item, [&](const YXMLItem& preset) {
                if (preset.FindAttribute(kExchangeIndexAttribute) == nullptr)
                    budget.ChargeAttribute(index);
            });
        });
        // As a reader counts, the bytes only once the rest has passed.
        YXMLBudget::Throw(budget.TakeBytes(GetMergedSize(root_, source, index)));
    });
}

void YPresetDocument::RefuseBeyond(const std::function<void()>& check) const
{
    try
    {
        check();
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
    return TakeChangesFromFile();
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
    const Unmatched changes = Match(now, before);
    const std::vector<const Entry*>& added = changes.first;
    const std::vector<const Entry*>& deleted = changes.second;

    WithdrawDeleted(root_, deleted, withdrawn_);
    FolderFinder folders(root_);
    for (const Entry* entry : added)
    {
        YXMLItem& folder = folders.GetOrAdd(entry->identity.path);
        if (!entry->identity.IsFolder())
            folder.AddSubItemCopy(*entry->item);
    }
    return !added.empty() || !deleted.empty();
}

void YPresetDocument::Withdraw(YXMLItem& item)
{
    withdrawn_.push_back(item.GetParent()->DetachSubItem(item.GetIndex()));
}
