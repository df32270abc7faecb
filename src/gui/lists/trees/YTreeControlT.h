/*
 * Puts a typed face on the untyped tree: the base works on Node pointers and calls virtual
 * functions to learn about an item, and this template answers them through Traits. Public calls
 * cast an Item to a Node, hand it to the base and cast results back. The root is either owned
 * through ownedRoot_ or borrowed, and both setters detach the old one before it may be destroyed.
 * Check and open events carry raw item pointers, so pending ones have to be cancelled before their
 * items go.
 */
#pragma once

#include "gui/lists/trees/YTreeControlBase.h"

/// A tree control over items of one type, which YTreeItemTraits describes.
///
///     auto& tree = window.AddChild<YTreeControlT<YTreeControlItem>>("folders");
///     auto root = std::make_unique<YTreeControlItem>("Presets");
///     root->AddItem("Drums");
///     tree.SetRoot(std::move(root));
///     tree.onSelect.Connect(this, [&] { Show(tree.GetCurrent()); });
template <typename Item, typename Traits = YTreeItemTraits<Item>>
class YTreeControlT : public YTreeControlBase
{
public:
    YTreeControlT(YControl* parent, YString treeName) : YTreeControlBase(parent, std::move(treeName)) {}

    // Detaches the root while the overrides below still work and the owned items still live. In
    // the base's destructor virtual calls would no longer reach this class, and ownedRoot_ would
    // be gone.
    ~YTreeControlT() override { ReplaceRoot(nullptr); }

    /// The tree owns the root and with it every item.
    void SetRoot(std::unique_ptr<Item> root)
    {
        const auto lock = LockForWriting();
        // The base lets go of the old root first, because the assignment after it deletes the old
        // items.
        ReplaceRoot(ToNode(root.get()));
        ownedRoot_ = std::move(root);
        Actualise();
    }

    /// The caller keeps the root alive as long as the tree shows it.
    void SetBorrowedRoot(Item* root)
    {
        const auto lock = LockForWriting();
        ReplaceRoot(ToNode(root));
        // Deletes a root owned until now, so the borrowed one must not belong to that tree.
        ownedRoot_.reset();
        Actualise();
    }

    Item* GetRootItem() const noexcept { return ToItem(GetRoot()); }

    /// Null while there is no root.
    Item* GetCurrent() const noexcept { return ToItem(GetCurrentNode()); }
    void SetSelectedItem(Item* item, bool post = false) { YTreeControlBase::SetSelectedItem(ToNode(item), post); }

    /// Makes the item current and scrolls it into view.
    void SelectItem(Item* item, bool post = false)
    {
        SetSelectedItem(item, post);
        EnsureVisible(item);
    }

    void EnsureVisible(Item* item) { YTreeControlBase::EnsureVisible(ToNode(item)); }
    void SetTopItem(Item* item) { YTreeControlBase::SetTopItem(ToNode(item)); }
    Item* GetTop() const { return ToItem(GetTopItem()); }
    Item* GetItemAt(int shownIndex) const { return ToItem(GetShownItemAt(shownIndex)); }
    int GetShownIndex(const Item* item) const { return YTreeControlBase::GetShownIndex(ToNode(item)); }
    int GetItemRow(const Item* item) const { return YTreeControlBase::GetItemRow(ToNode(item)); }
    Item* FindItemByPath(const YXMLItem& element, const YString& key) const
    {
        return ToItem(YTreeControlBase::FindItemByPath(element, key));
    }
    /// What the item's row shows.
    YContent GetItemContent(const Item& item) const { return ContentOf(*ToNode(&item)); }
    Item* GetItemAtY(int y) const { return ToItem(ItemFromY(y)); }
    YRect GetItemRect(const Item* item) const { return YTreeControlBase::GetItemRect(ToNode(item)); }
    YRect GetCheckBoxRect(const Item* item) const { return YTreeControlBase::GetCheckBoxRect(ToNode(item)); }
    void ToggleOpen(Item* item) { YTreeControlBase::ToggleOpen(ToNode(item)); }
    void ToggleCheck(Item* item) { YTreeControlBase::ToggleCheck(ToNode(item)); }
    void InvalidateItem(const Item* item) { YTreeControlBase::InvalidateItem(ToNode(item)); }

    /// Call it before deleting the item's children, or the item itself with `withItem`.
    void ForgetItems(Item& branch, bool withItem) { ForgetBranch(*ToNode(&branch), withItem); }

    YEvent<YOnItemParams<Item*>> onCheck;
    YEvent<YOnItemParams<Item*>> onOpen; ///< opened or closed

protected:
    // A Node here is an Item under another pointer type, to be cast back before it is read. Null
    // stays null, and const is dropped so that one function serves both kinds of pointer.
    static Node* ToNode(const Item* item) noexcept { return reinterpret_cast<Node*>(const_cast<Item*>(item)); }
    static Item* ToItem(const Node* node) noexcept { return reinterpret_cast<Item*>(const_cast<Node*>(node)); }

    Node* ParentOf(const Node& item) const override { return ToNode(Traits::GetParent(*ToItem(&item))); }
    Node* NextOf(const Node& item) const override { return ToNode(Traits::GetNext(*ToItem(&item))); }
    Node* PreviousOf(const Node& item) const override { return ToNode(Traits::GetPrevious(*ToItem(&item))); }
    int DepthOf(const Node& item) const override { return Traits::GetDepth(*ToItem(&item)); }
    int ChildCountOf(Node& item) const override { return Traits::GetChildCount(*ToItem(&item)); }
    int LoadedChildCountOf(Node& item) const override
    {
        // An optional trait. Without it the children are counted in full, so with check-boxes
        // SaveItemState also visits the children of closed items.
        if constexpr (requires { Traits::GetLoadedChildCount(*ToItem(&item)); })
            return Traits::GetLoadedChildCount(*ToItem(&item));
        else
            return Traits::GetChildCount(*ToItem(&item));
    }

    Node* ChildOf(Node& item, int index) const override { return ToNode(Traits::GetChild(*ToItem(&item), index)); }
    YTreeItemMarks MarksOf(const Node& item) const override { return Traits::GetMarks(*ToItem(&item)); }
    void SetMarksOf(Node& item, const YTreeItemMarks& marks) override { Traits::SetMarks(*ToItem(&item), marks); }
    YContent ContentOf(const Node& item) const override { return Traits::GetContent(*ToItem(&item)); }
    YString IdentityOf(const Node& item) const override { return Traits::GetIdentity(*ToItem(&item)); }
    void PostCheckEvent(Node& item) override { onCheck.Post({{this}, ToItem(&item)}); }
    void PostOpenEvent(Node& item) override { onOpen.Post({{this}, ToItem(&item)}); }

    bool KeepsClosedChildren() const override
    {
        // Also optional; a type that says nothing is taken to keep the children of closed items.
        if constexpr (requires { Traits::kKeepsClosedChildren; })
            return Traits::kKeepsClosedChildren;
        else
            return true;
    }

    bool HasChildrenOf(Node& item) const override
    {
        // Lets a type answer without counting its children; without this trait a count above zero
        // decides.
        if constexpr (requires { Traits::HasChildren(*ToItem(&item)); })
            return Traits::HasChildren(*ToItem(&item));
        else
            return Traits::GetChildCount(*ToItem(&item)) > 0;
    }

    void CancelEventsWithin(const Node& branch, bool withItem) override
    {
        // With withItem false, events of the branch's own item stay pending and those of its
        // descendants are cancelled. That suits a branch whose children are deleted while it lives
        // on.
        const auto within = [&](const YOnItemParams<Item*>& params) {
            const Node* item = ToNode(params.item);
            return IsWithin(item, branch) && (withItem || item != &branch);
        };
        onCheck.CancelPendingIf(within);
        onOpen.CancelPendingIf(within);
    }

private:
    // Null while the root is borrowed or absent, so GetRootItem asks the base instead.
    std::unique_ptr<Item> ownedRoot_;
};
