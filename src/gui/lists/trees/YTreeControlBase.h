#pragma once

#include "gui/lists/trees/TreeItems.h"
#include "gui/window/control/YControl.h"

#include <optional>

class YScrollBar;

/// An item of whatever type the tree holds; see YTreeControlT, which is the typed face of this class.
class YTreeNode;

/// All of a tree control that does not depend on the type of its items.
///
/// The tree shows its items one to a row, indented by depth, with connecting lines, an expander on every item that has
/// children and, with `itemChecks`, a check box. Exactly one item is current. Rows are looked up by walking from the
/// item in the first row, so that painting and scrolling cost the same however many items there are; only jumps to a
/// far place and changes to what is open count all shown items again.
///
/// Every operation takes the window's lock; events are posted.
class YTreeControlBase : public YControl
{
public:
    using Node = YTreeNode;

    // Display order: the shown items, a walk that enters only open items.

    /// The root, or without `showRoot` its first child. Null without a root.
    Node* GetFirstShownItem() const;
    Node* GetNextShownItem(Node* item) const;

    /// With a hidden root, that of a first top-level item is the root.
    Node* GetPreviousShownItem(Node* item) const;
    Node* GetLastShownItem() const;

    /// The item in the first row. It is chosen the first time it is asked for.
    Node* GetTopItem() const;

    /// The number of shown items before it, or -1 if it is not shown.
    int GetShownIndex(const Node* item) const;
    Node* GetShownItemAt(int index) const;
    int GetShownCount() const noexcept { return shownCount_; }

    // Geometry, in local coordinates

    /// Before the style scales it. At first the style decides.
    void SetItemHeight(int height);

    /// At least 1.
    int GetRowHeight() const;
    int GetVisibleRowCount() const noexcept { return visibleRows_; }

    /// The row below the first one, or -1 if the item is not within a row more than the whole rows that fit.
    int GetItemRow(const Node* item) const;

    /// Empty for an item that has no row.
    YRect GetItemRect(const Node* item) const;
    YRect GetCheckBoxRect(const Node* item) const;

    /// The item in the row at that height; the top item above the first row, null below the last item.
    Node* ItemFromY(int y) const;
    Node* HitTestCheckBox(YPoint point) const;
    Node* HitTestExpander(YPoint point) const;
    void InvalidateItem(const Node* item);

    // Selection, scrolling, marks. `post` asks for the event.

    Node* GetCurrentNode() const noexcept { return current_; }

    /// Neither opens nor scrolls.
    void SetSelectedItem(Node* item, bool post = false);

    /// Opens the item's parents and shows it in the first row, as far as the items below it fill the view.
    void SetTopItem(Node* item);

    /// Scrolls the least that brings the item into a whole row; opens its parents.
    void EnsureVisible(Node* item);

    /// Of an enabled item.
    void ToggleCheck(Node* item);

    /// Of an item with children. Closing takes the current item out of the closed branch.
    void ToggleOpen(Node* item);
    void PageUp();
    void PageDown();

    void LoadAttributes(const YXMLItem& element) override;
    YSize GetContentSize() const override;
    YStretch GetStretchDirections() const override { return YStretch::Both; }
    void UpdatePlacement() override;
    void PaintContent(YDrawer& drawer) override;

    /// Counts the shown items again; call it after changing items.
    void Actualise() override;
    bool HandleEvent(const YSystemEvent& event) override;
    YStdCursor GetCursor(YPoint localPoint, const YCursor*& ownCursor) const override;
    void GetHelp(YXMLItem& document) const override;
    bool IsFocusable() const override { return true; }

    /// Keeps the current and the top item and what is open and checked, by the items' identities.
    bool SaveState(YXMLItem& item) const override;
    void LoadState(const YXMLItem& item) override;

    /// The item at the end of the path of identities in the sub-element `key`; the deepest one that matched.
    Node* FindItemByPath(const YXMLItem& element, const YString& key) const;

    /// The first child with that identity, whatever its case and accents.
    Node* FindChild(Node& parent, const YString& identity) const;

    bool itemChecks = false;
    bool showRoot = true; ///< the root has a row; otherwise its children are the top level
    int minVisibleRows = 2;

    YEvent<> onSelect;
    YEvent<> onScroll; ///< the top item changed

protected:
    /// Of a level's column, in pixels at the style's scale, so that the lines and expanders grow with the text.
    struct LevelColumn
    {
        int leftMargin = 2;
        int indent = 14;
        int lineOffset = 5; ///< of the vertical line
        int lineGap = 4;    ///< between a horizontal line and the content
        int expanderSize = 9;
        int checkGap = 4;
    };
    static constexpr int kRowInset = 2; ///< on both sides of a painted row

    YTreeControlBase(YControl* parent, YString treeName);

    // What the typed face knows of its items. Counting children may read them.

    virtual Node* ParentOf(const Node& item) const = 0;
    virtual Node* NextOf(const Node& item) const = 0;
    virtual Node* PreviousOf(const Node& item) const = 0;
    virtual int DepthOf(const Node& item) const = 0;
    virtual int ChildCountOf(Node& item) const = 0;
    virtual Node* ChildOf(Node& item, int index) const = 0;

    /// Without reading children that are not there yet.
    virtual int LoadedChildCountOf(Node& item) const { return ChildCountOf(item); }

    /// False if an item drops its children as it closes.
    virtual bool KeepsClosedChildren() const { return true; }

    /// Whether the item has an expander; it may look without reading the children.
    virtual bool HasChildrenOf(Node& item) const { return ChildCountOf(item) > 0; }
    virtual YTreeItemMarks MarksOf(const Node& item) const = 0;
    virtual void SetMarksOf(Node& item, const YTreeItemMarks& marks) = 0;
    virtual YContent ContentOf(const Node& item) const = 0;
    virtual YString IdentityOf(const Node& item) const = 0;
    virtual void PostCheckEvent(Node& item) = 0;
    virtual void PostOpenEvent(Node& item) = 0;

    /// The items of that branch, and with `withItem` the item itself, are about to be deleted.
    virtual void CancelEventsWithin(const Node& branch, bool withItem) = 0;

    virtual void PaintItem(YDrawer& drawer, const YRect& rect, Node& item);
    virtual bool SaveItemState(Node& item, YXMLItem& element) const;
    virtual void LoadItemState(Node& item, const YXMLItem& element);

    /// Installs another root, which may be null. Clears the current and top items first, since they may lie in the old
    /// tree, and drops the events queued for its items. Call it before deleting the old root.
    void ReplaceRoot(Node* root);

    /// Takes the current and top items out of the item's branch, and drops its items' events, before the branch is
    /// deleted or emptied. With `withItem` the item itself goes too.
    void ForgetBranch(Node& branch, bool withItem);

    Node* GetRoot() const noexcept { return root_; }
    bool IsHiddenRoot(const Node* item) const noexcept { return item != nullptr && item == root_ && !showRoot; }
    bool IsWithin(const Node* item, const Node& branch) const;
    bool HasChildren(Node& item) const { return HasChildrenOf(item); }
    bool IsOpen(const Node& item) const { return MarksOf(item).open; }
    void SetOpen(Node& item, bool open);
    void SetRowHeightInPixels(int height) noexcept;

    /// The x of the item's level column.
    int GetLevelLeft(const Node& item) const;

    /// Clears the check mark and `open` of the item and every item below it.
    void ClearItemStates(Node& item);

private:
    int GetLevel(const Node& item) const { return DepthOf(item) + (showRoot ? 1 : 0); }
    Node* Advance(Node* item, int steps) const;
    void MovePage(int direction);

    /// The item's place relative to the top item, when it is near enough to be found by walking from there.
    std::optional<int> FindNearTop(const Node* item) const;

    // YTreeControlBaseScrolling.cpp
    void ShowAtTop(Node* item, std::optional<int> knownIndex);
    void UpdateScrollRange(bool recount);
    void CountShownItems();
    bool FillUpFromAbove();
    int CountRowsFromTop() const;
    void OnScrollBarChange();

    // YTreeControlBaseInput.cpp
    bool HandlePress(const YSystemEvent& event);
    void HandleWheel(const YSystemEvent& event);
    void HandleKey(YKey key);
    void SelectAndShow(Node* item);
    void PaintLines(YDrawer& drawer, const YRect& rect, Node& item, int midY);

    // YTreeControlBaseState.cpp
    bool SaveItemPath(const Node* item, YXMLItem& element, const YString& key) const;

    Node* root_ = nullptr;
    mutable Node* top_ = nullptr;
    Node* current_ = nullptr;
    YScrollBar& scrollBar_;

    int itemHeight_;
    bool itemHeightInPixels_ = true;
    int checkBoxSize_;
    LevelColumn column_;

    int visibleRows_ = 1;
    int shownCount_ = 0;
    int topIndex_ = 0;         ///< of the top item among the shown items
    bool countsValid_ = false; ///< the two counts are those of the items as they are
};
