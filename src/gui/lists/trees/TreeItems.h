#pragma once

#include "core/object/YVariant.h"
#include "gui/window/content/YContent.h"
#include "gui/window/control/ControlTypes.h"

#include <memory>
#include <vector>

class YXMLItem;

/// The marks of a tree item that its tree shows and changes.
struct YTreeItemMarks
{
    YCheckBoxState check = YCheckBoxState::Off;
    bool enabled = true;
    bool open = true;        ///< its children are shown
    bool hasCheckBox = true; ///< counts only in a tree with `itemChecks`
};

/// What a tree needs of its items, from the item's own members. Children are counted and taken through the non-const
/// item, so that an item can read them when first asked. A traits type may add:
///
///     static bool HasChildren(Item&);           // without reading them
///     static int GetLoadedChildCount(Item&);    // likewise
///     static constexpr bool kKeepsClosedChildren = false;
template <typename Item>
struct YMemberTreeItemTraits
{
    static Item* GetParent(const Item& item) { return item.GetParent(); }
    static Item* GetNext(const Item& item) { return item.GetNext(); }
    static Item* GetPrevious(const Item& item) { return item.GetPrevious(); }
    static int GetDepth(const Item& item) { return item.GetDepth(); }
    static int GetChildCount(Item& item) { return item.GetChildCount(); }
    static Item* GetChild(Item& item, int index) { return item.GetChild(index); }
    static YTreeItemMarks GetMarks(const Item& item) { return item.marks; }
    static void SetMarks(Item& item, const YTreeItemMarks& marks) { item.marks = marks; }
    static YContent GetContent(const Item& item) { return item.GetContent(); }

    /// Names the item in a saved state. An item without a name is not saved.
    static YString GetIdentity(const Item& item) { return item.GetIdentity(); }
};

/// Specialise it for an item type of a lower layer.
template <typename Item>
struct YTreeItemTraits : YMemberTreeItemTraits<Item>
{
};

/// An item that owns its children and knows its place among its siblings, so that every step costs the same.
template <typename Derived>
class YLinkedTreeItemT
{
public:
    YLinkedTreeItemT() = default;
    YLinkedTreeItemT(const YLinkedTreeItemT&) = delete;
    YLinkedTreeItemT& operator=(const YLinkedTreeItemT&) = delete;
    virtual ~YLinkedTreeItemT() = default;

    Derived* GetParent() const noexcept { return parent_; }
    Derived* GetNext() const noexcept { return Sibling(1); }
    Derived* GetPrevious() const noexcept { return Sibling(-1); }

    /// 0 for the root.
    int GetDepth() const noexcept { return depth_; }
    int GetChildCount() const noexcept { return static_cast<int>(children_.size()); }

    /// Null for an invalid index.
    Derived* GetChild(int index) const noexcept
    {
        return index >= 0 && index < GetChildCount() ? children_[static_cast<std::size_t>(index)].get() : nullptr;
    }

    /// Takes the child as the last one, or before `index`. Tell the tree with Actualise().
    Derived& AddChild(std::unique_ptr<Derived> child, int index = -1)
    {
        if (index < 0 || index > GetChildCount())
            index = GetChildCount();
        Derived& added = *child;
        child->parent_ = static_cast<Derived*>(this);
        child->SetDepth(depth_ + 1);
        children_.insert(children_.begin() + index, std::move(child));
        Renumber(index);
        return added;
    }

    /// Destroys the child and everything below it. Take it out of the tree's current and top items first.
    void RemoveChild(const Derived& child)
    {
        const int index = child.indexInParent_;
        if (child.parent_ != this || GetChild(index) != &child)
            return;
        children_.erase(children_.begin() + index);
        Renumber(index);
    }

    void RemoveChildren() noexcept { children_.clear(); }

    /// Whether the item is this one or lies below it.
    bool Contains(const Derived* item) const noexcept
    {
        for (; item != nullptr; item = item->parent_)
        {
            if (item == this)
                return true;
        }
        return false;
    }

    YTreeItemMarks marks;

private:
    Derived* Sibling(int distance) const noexcept
    {
        return parent_ != nullptr ? parent_->GetChild(indexInParent_ + distance) : nullptr;
    }

    void SetDepth(int depth) noexcept
    {
        depth_ = depth;
        for (const auto& child : children_)
            child->SetDepth(depth + 1);
    }

    void Renumber(int from) noexcept
    {
        for (int index = from; index < GetChildCount(); ++index)
            children_[static_cast<std::size_t>(index)]->indexInParent_ = index;
    }

    Derived* parent_ = nullptr;
    int indexInParent_ = 0;
    int depth_ = 0;
    std::vector<std::unique_ptr<Derived>> children_;
};

/// An item of YTreeControl: any content, and a value for the tree's user.
class YTreeControlItem : public YLinkedTreeItemT<YTreeControlItem>
{
public:
    /// Text items are laid out on the left, centred in the row.
    explicit YTreeControlItem(const YContent& shown = YContent(""));

    YContent GetContent() const { return content; }
    YString GetIdentity() const { return content.GetText(); }

    /// Appends a child that shows the text.
    YTreeControlItem& AddItem(const YContent& shown);

    /// Reads this item's attributes and makes an item for every sub-element "item". Returns the last item in document
    /// order that is marked "selected", or null.
    YTreeControlItem* LoadFromXML(const YXMLItem& element);

    /// This item or the first one below it, depth first, whose `data` holds that value.
    YTreeControlItem* FindByData(std::int64_t value);

    /// The root's `path` followed by the names below the root, joined by "/".
    YString GetPath() const;

    /// The names below the root down to this item, joined by "/"; empty for the root.
    YString GetRelativePath() const;

    YContent content;
    YVariant data;
    YString path; ///< counts only at the root
};
