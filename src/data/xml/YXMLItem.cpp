/*
 * Keeps a tree of elements in which each parent owns its sub-items and each sub-item knows its
 * parent and its position. Changes to the list of sub-items end by renumbering from the first
 * position that moved, which sibling lookup and Remove() rely on. HasAttribute() and HasSubItem()
 * leave their result in a cache for the getter that follows, even on a const item, and removals
 * empty that cache. Typed reads share FindAttribute() and write to the caller's value only on
 * success.
 */
#include "data/xml/YXMLItem.h"

#include "core/containers/IndexCheck.h"
#include "core/object/YException.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

// Parent, index, held object and caches keep their initial values, so a copy starts as a root.
YXMLItem::YXMLItem(const YXMLItem& other) : name_(other.name_), text_(other.text_), attributes_(other.attributes_)
{
    CopySubItemsFrom(other);
}

YXMLItem& YXMLItem::operator=(const YXMLItem& other)
{
    // The copy is complete before the target changes, so the source may be the target itself, its
    // ancestor or its descendant, and a copy that throws leaves the target as it was.
    return *this = YXMLItem(other);
}

YXMLItem::YXMLItem(YXMLItem&& other) noexcept
{
    *this = std::move(other);
}

YXMLItem& YXMLItem::operator=(YXMLItem&& other) noexcept
{
    // Without this test, the Clear() at the end would empty the item.
    if (this == &other)
        return *this;

    // The source may be one of the old sub-items, so they live until it has been emptied.
    const auto oldSubItems = std::exchange(subItems_, std::move(other.subItems_));
    name_ = std::move(other.name_);
    text_ = std::move(other.text_);
    SetAttributes(std::move(other.attributes_));
    cachedSubItem_ = nullptr;
    // The sub-items taken over still name the source as their parent.
    LinkSubItemsFrom(0);
    // Also drops the source's cached sub-item, which now belongs to this item.
    other.Clear();
    return *this;
}

YXMLItem::~YXMLItem() = default;

bool YXMLItem::IsNamed(const YString& name) const
{
    return name_.EqualsNoCase(name);
}

void YXMLItem::AppendText(const YString& piece)
{
    if (text_.IsEmpty())
        text_ = piece;
    else
        text_.Append(u' ').Append(piece);
}

void YXMLItem::Clear()
{
    text_.Clear();
    SetAttributes({});
    DeleteSubItems();
}

YString YXMLItem::GetAttribute(const YString& name, const YString& fallback) const
{
    const YString* value = FindAttribute(name);
    return value ? *value : fallback;
}

YString YXMLItem::GetRequiredAttribute(const YString& name) const
{
    const YString* value = FindAttribute(name);
    // Only a missing attribute throws; one with an empty value is returned.
    if (!value)
        ThrowError("Could not find required attribute ({0}).", name);
    return *value;
}

std::int32_t YXMLItem::GetAttributeInt(const YString& name, std::int32_t fallback) const
{
    // The by-value parameter is both input and result: it stays the fallback unless the read
    // succeeds.
    ReadAttribute(name, fallback);
    return fallback;
}

double YXMLItem::GetAttributeDouble(const YString& name, double fallback) const
{
    ReadAttribute(name, fallback);
    return fallback;
}

bool YXMLItem::GetAttributeBool(const YString& name, bool fallback) const
{
    // Passes through one byte, so "2" reads as true but "256" as false.
    ReadAttribute(name, fallback);
    return fallback;
}

bool YXMLItem::ReadAttribute(const YString& name, YString& value) const
{
    const YString* text = FindAttribute(name);
    if (text)
        value = *text;
    return text != nullptr;
}

bool YXMLItem::ReadAttribute(const YString& name, double& value) const
{
    const YString* text = FindAttribute(name);
    if (!text)
        return false;
    const double number = YString::ParseDouble(*text);
    if (!std::isfinite(number))
        return false;
    value = number;
    return true;
}

bool YXMLItem::ReadAttribute(const YString& name, float& value) const
{
    static_assert(std::numeric_limits<float>::is_iec559, "a number that is too large must narrow to infinity");
    double number = 0.0;
    // "1e39" is a finite double but narrows to infinity as a float, so it counts as missing.
    if (!ReadAttribute(name, number) || !std::isfinite(static_cast<float>(number)))
        return false;
    value = static_cast<float>(number);
    return true;
}

bool YXMLItem::ReadAttribute(const YString& name, std::int64_t& value) const
{
    // An attribute without a leading number still counts as read and gives 0.
    const YString* text = FindAttribute(name);
    if (text)
        value = YString::ParseInt(*text);
    return text != nullptr;
}

bool YXMLItem::HasAttribute(const YString& name) const
{
    const YString* value = FindAttribute(name);
    // A copy, so it does not dangle when the attributes change. A failed lookup empties the cache,
    // which makes GetCachedAttribute() throw instead of returning an earlier find.
    cachedAttribute_ = value ? std::optional(*value) : std::nullopt;
    return value != nullptr;
}

YString YXMLItem::GetCachedAttribute() const
{
    if (!cachedAttribute_)
        throw YException("There is no attribute in the cache. Previous call to HasAttribute probably did not succeed.");
    return *cachedAttribute_;
}

void YXMLItem::SetAttribute(const YString& name, YString value)
{
    attributes_.Set(name, std::move(value));
}

void YXMLItem::SetAttributeInt(const YString& name, std::int64_t value)
{
    SetAttribute(name, YString::FromInt(value));
}

void YXMLItem::SetAttributeUInt(const YString& name, std::uint64_t value)
{
    // Kept apart from SetAttributeInt(), where a value above the signed 64-bit maximum would turn
    // negative.
    SetAttribute(name, YString::FromUInt(value));
}

void YXMLItem::SetAttributeDouble(const YString& name, double value, std::int32_t decimals)
{
    SetAttribute(name, YString::FromDouble(value, decimals));
}

void YXMLItem::SetAttributes(YAttributeList attributes)
{
    attributes_ = std::move(attributes);
    cachedAttribute_.reset();
}

void YXMLItem::RemoveAttribute(const YString& name)
{
    // Removing a missing name leaves the cache alone; a real removal empties it, whichever
    // attribute it held.
    if (FindAttribute(name))
    {
        attributes_.Remove(name);
        cachedAttribute_.reset();
    }
}

// Gives a mutable item from a const method; the public const overloads add the const again.
YXMLItem& YXMLItem::At(std::int32_t index) const
{
    CheckIndex(index, GetSubItemCount());
    return *subItems_[static_cast<std::size_t>(index)];
}

YXMLItem* YXMLItem::Find(const YString& name) const
{
    for (const auto& item : subItems_)
    {
        if (item->IsNamed(name))
            return item.get();
    }
    return nullptr;
}

YXMLItem& YXMLItem::Require(const YString& name) const
{
    YXMLItem* item = Find(name);
    if (!item)
        ThrowError("Could not find required subitem ({0}).", name);
    return *item;
}

YXMLItem* YXMLItem::FindChildWithAttribute(const YString& name, const YString& attribute, const YString& value)
{
    // as_const picks the const overload; without it this method would call itself without end.
    return const_cast<YXMLItem*>(std::as_const(*this).FindChildWithAttribute(name, attribute, value));
}

const YXMLItem* YXMLItem::FindChildWithAttribute(const YString& name, const YString& attribute,
                                                 const YString& value) const
{
    for (const YXMLItem& item : SubItems(name))
    {
        // HasAttribute() fills the cache that the next call reads, which replaces whatever each
        // visited sub-item had cached.
        if (item.HasAttribute(attribute) && item.GetCachedAttribute().EqualsNoCase(value))
            return &item;
    }
    return nullptr;
}

bool YXMLItem::HasSubItem(const YString& name) const
{
    cachedSubItem_ = Find(name);
    return cachedSubItem_ != nullptr;
}

YXMLItem& YXMLItem::Cached() const
{
    if (!cachedSubItem_)
        throw YException("There is no subitem in the cache. Previous call to HasSubItem probably did not succeed.");
    return *cachedSubItem_;
}

YXMLItem* YXMLItem::Sibling(std::int32_t distance) const
{
    // For the first sub-item, a distance of -1 gives index -1 and so null.
    const std::int32_t index = index_ + distance;
    if (!parent_ || index < 0 || index >= parent_->GetSubItemCount())
        return nullptr;
    return &parent_->At(index);
}

std::int32_t YXMLItem::GetDepth() const
{
    return parent_ ? parent_->GetDepth() + 1 : 0;
}

YXMLItem& YXMLItem::AddSubItem(YString name)
{
    return InsertSubItem(GetSubItemCount(), std::make_unique<YXMLItem>(std::move(name)));
}

YXMLItem& YXMLItem::AddSubItemCopy(const YXMLItem& item)
{
    // The copy is made before it is inserted, so `item` may be this item or one of its ancestors.
    return InsertSubItem(GetSubItemCount(), std::make_unique<YXMLItem>(item));
}

YXMLItem& YXMLItem::GetOrAddSubItem(const YString& name)
{
    YXMLItem* item = Find(name);
    return item ? *item : AddSubItem(name);
}

YXMLItem& YXMLItem::InsertSubItem(std::int32_t index, std::unique_ptr<YXMLItem> item)
{
    // One more than the count, so that the position after the last is allowed: with two sub-items,
    // 0 to 2.
    CheckIndex(index, GetSubItemCount() + 1);
    // The reference outlasts later growth of the vector, which moves the pointers and not the
    // items.
    YXMLItem& inserted = **subItems_.insert(subItems_.begin() + index, std::move(item));
    LinkSubItemsFrom(index);
    return inserted;
}

std::unique_ptr<YXMLItem> YXMLItem::DetachSubItem(std::int32_t index)
{
    CheckIndex(index, GetSubItemCount());
    // Ownership is taken out first, because erase() would otherwise destroy the item.
    std::unique_ptr<YXMLItem> item = std::move(subItems_[static_cast<std::size_t>(index)]);
    subItems_.erase(subItems_.begin() + index);
    cachedSubItem_ = nullptr;
    // With index 1 of four taken out, the former 2 and 3 become 1 and 2.
    LinkSubItemsFrom(index);
    item->parent_ = nullptr;
    item->index_ = 0;
    return item;
}

void YXMLItem::CopySubItemsFrom(const YXMLItem& source)
{
    // Built aside, so the source may be this item or lie below it, and a copy that throws leaves
    // the old sub-items in place.
    std::vector<std::unique_ptr<YXMLItem>> copies;
    copies.reserve(source.subItems_.size());
    for (const auto& item : source.subItems_)
        copies.push_back(std::make_unique<YXMLItem>(*item));

    subItems_ = std::move(copies);
    cachedSubItem_ = nullptr;
    LinkSubItemsFrom(0);
}

void YXMLItem::RemoveNamedSubItems(const YString& name)
{
    // `name` may belong to a sub-item that goes, since none is destroyed until all have been
    // tested.
    RemoveSubItemsIf([&name](const YXMLItem& item) { return item.IsNamed(name); });
}

std::vector<std::unique_ptr<YXMLItem>> YXMLItem::DetachSubItemsIf(const std::function<bool(YXMLItem&)>& condition)
{
    std::vector<bool> goes;
    goes.reserve(subItems_.size());
    // Only records the answers, so a condition that throws has moved nothing.
    for (const auto& item : subItems_)
        goes.push_back(condition(*item));

    // The items that stay move up over those that go.
    const auto firstGone = static_cast<std::size_t>(std::ranges::find(goes, true) - goes.begin());
    std::vector<std::unique_ptr<YXMLItem>> gone;
    // For A B C D with B and D going, this starts at 1. B leaves, C moves into its slot, D leaves,
    // and `kept` ends at 2, the new size.
    std::size_t kept = firstGone;
    for (std::size_t index = firstGone; index < subItems_.size(); ++index)
    {
        std::unique_ptr<YXMLItem>& item = subItems_[index];
        if (!goes[index])
        {
            // The slot at `kept` is already empty, so the assignment destroys nothing.
            subItems_[kept++] = std::move(item);
            continue;
        }
        item->parent_ = nullptr;
        item->index_ = 0;
        gone.push_back(std::move(item));
    }
    // With none gone, the cached sub-item stays valid and is kept.
    if (gone.empty())
        return gone;
    subItems_.resize(kept);
    cachedSubItem_ = nullptr;
    LinkSubItemsFrom(static_cast<std::int32_t>(firstGone));
    return gone;
}

std::int32_t YXMLItem::RemoveSubItemsIf(const std::function<bool(YXMLItem&)>& condition)
{
    // The returned vector is a temporary, so the detached items are destroyed at the end of this
    // statement.
    return static_cast<std::int32_t>(DetachSubItemsIf(condition).size());
}

void YXMLItem::DeleteSubItems()
{
    subItems_.clear();
    cachedSubItem_ = nullptr;
}

void YXMLItem::Remove()
{
    // Destroys this very item, so no member may be touched afterwards and the caller's pointer to
    // it is dead.
    if (parent_)
        parent_->RemoveSubItem(index_);
    else
        DeleteSubItems();
}

// Restores the rule that an item's parent and index match its place in the list. Pass the first
// position that changed; those before it are taken as right.
void YXMLItem::LinkSubItemsFrom(std::int32_t index) noexcept
{
    for (; index < GetSubItemCount(); ++index)
    {
        YXMLItem& item = *subItems_[static_cast<std::size_t>(index)];
        item.parent_ = this;
        item.index_ = index;
    }
}
