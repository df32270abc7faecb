#pragma once

#include "gui/lists/listbox/ListBoxItems.h"
#include "gui/window/control/YControl.h"

#include <vector>

class YScrollBar;

/// All of a list box that does not depend on the type of its items; see YListBoxT.
///
/// Rows of one height fill the columns from left to right, and cost the same however long the list is; a derived list
/// may give each such row a height of its own. Rows that are each as high as their content run down one column and on
/// into the next. An invalid index is ignored.
class YListBoxBase : public YControl
{
public:
    using Row = YListBoxItemBaseWithFeatures;
    static constexpr int kNoItem = -1;

    // Items

    int GetCount() const noexcept { return items_.GetCount(); }
    bool IsValidIndex(int index) const noexcept { return items_.IsValidIndex(index); }

    /// The first item of that identity, whatever its case and accents.
    int FindItemByText(const YString& text) const;

    void RemoveItem(const Row* item);
    void Clear();

    // Selection and check marks. `post` asks for the event.

    /// The selected item; in a multi-selection list the one with the focus.
    int GetCurrent() const noexcept { return current_; }
    void SetSelected(int index, bool post = false);

    /// These three are for multi-selection lists.
    int FirstSelectedIndex() const;
    void SetItemSelected(int index, bool isSelected, bool post = false);
    void SelectAll(bool isSelected, bool post = false);

    void SetItemCheck(int index, YCheckBoxState state, bool post = false);
    void SetCheckOfSelected(YCheckBoxState state, bool post = false);

    /// An item that is one of several selected takes the others with it.
    void ToggleCheck(int index, bool post = false);

    // Geometry, in local coordinates

    /// Before the style scales it; 0 makes each row as high as its content. At first the style decides.
    void SetItemHeight(int height);
    int GetRowHeight() const;
    virtual int GetItemHeight(int index) const;

    /// Either decides the other.
    void SetColumnCount(int count);
    void SetColumnWidth(int width);
    int GetColumnCount() const noexcept { return columnCount_; }

    /// Empty for an item that is not shown.
    YRect GetItemRect(int index) const;
    YRect GetItemBoxRect(int index) const;

    /// The nearest item; kNoItem only if there is none at all.
    int ItemFromPoint(YPoint point) const;
    void InvalidateItem(int index);

    int GetTopIndex() const noexcept { return topIndex_; }
    void SetTopIndex(int index);
    void EnsureVisible(int index);

    void LoadAttributes(const YXMLItem& element) override;
    YSize GetContentSize() const override;
    YStretch GetStretchDirections() const override { return YStretch::Both; }
    void UpdatePlacement() override;
    void PaintContent(YDrawer& drawer) override;
    void Actualise() override;
    bool HandleEvent(const YSystemEvent& event) override;
    YStdCursor GetCursor(YPoint localPoint, const YCursor*& ownCursor) const override;
    void GetHelp(YXMLItem& document) const override;
    bool IsFocusable() const override { return true; }

    /// Keeps the current item and the marks, by the items' identities.
    bool SaveState(YXMLItem& item) const override;
    void LoadState(const YXMLItem& item) override;

    bool multiSelect = false;
    bool selectOnMove = false; ///< the item under the pointer becomes the current one
    bool itemChecks = false;
    bool itemMovable = false;  ///< by dragging
    bool skipDisabled = false; ///< the user cannot make a disabled item the current one
    int minVisibleRows = 2;

    YEvent<> onSelect;
    YEvent<> onScroll;
    YEvent<> onMove; ///< one step of a drag
    YEvent<> onMoveEnd;
    YEvent<> onEnter; ///< the key, unless it has a mark to toggle

protected:
    /// On both sides of an item's content.
    static constexpr int kContentMargin = 2;

    YListBoxBase(YControl* parent, YString listName);

    virtual void PaintItemRow(YDrawer& drawer, const YRect& row, int index);
    virtual void PaintItem(YDrawer& drawer, const YRect& rect, int index);

    /// Moves the selection as a click or a key asks. It also hears of a release over the current item.
    virtual void SelectFromEvent(const YSystemEvent& event, int index);

    virtual void PostCheckEvent(Row& item) = 0;

    /// The item is about to be deleted.
    virtual void CancelEventsOf(const Row& item) = 0;

    /// What a check box and its margins take from a row.
    int GetCheckColumnWidth() const;
    void SetRowHeightInPixels(int height) noexcept;
    /// In pixels, by row of a list whose rows fill the columns from left to right: each row as high as its tallest
    /// item. Rows past the end, or all of them when empty, are of the list's row height.
    void SetGridRowHeights(std::vector<int> heights);

    YList<Row> items_;
    YScrollBar& scrollBar_;

private:
    /// On both sides of a check box.
    static constexpr int kCheckMargin = 4;

    bool HasEqualRows() const noexcept { return itemHeight_ > 0; }
    bool ShowsCheckBox(int index) const { return itemChecks && IsValidIndex(index) && items_[index].hasCheckBox; }

    // YListBoxBaseGeometry.cpp
    int GetGridRowHeight(int row) const;
    int GetGridRowOffset(int firstRow, int row) const;
    /// The row of equal-row layout that a height below the first one falls in.
    int FindGridRow(int firstRow, int y) const;
    std::vector<YRect> FlowRows(int first) const;
    bool ShowsEndWhole(int first, const std::vector<YRect>& rows) const;
    int FindFlowedItem(int column, int y) const;
    void UpdateScrollRange();
    void LayOutEqualRows();
    void LayOutFlowedRows();

    // YListBoxBaseInput.cpp
    void PointAt(const YSystemEvent& event);
    bool EndPress(const YSystemEvent& event);
    void DragTo(int index);
    void MoveSelectedItems(int distance);
    bool HandleEnter(bool isDown);
    void HandleMovingKey(const YSystemEvent& event);
    int GetSidewaysNeighbour(int direction) const;
    int GetRowStep() const noexcept { return HasEqualRows() ? columnCount_ : 1; }
    void SelectOrSkip(const YSystemEvent& event, int index, int step);

    int itemHeight_;
    bool itemHeightInPixels_ = true;
    int columnCount_ = 1;
    int columnWidth_ = 10;
    bool computeColumnCount_ = false;

    int current_ = 0;
    int anchor_ = 0; ///< where a range selection starts
    bool pressed_ = false;
    bool moved_ = false;

    int topIndex_ = 0;
    int pendingVisible_ = kNoItem; ///< to be brought into view once the list has a size
    int shownCount_ = 0;           ///< at least in part
    int fullyShownCount_ = 0;
    std::vector<YRect> flowedRows_; ///< of the shown items, unless the rows are equal
    std::vector<int> gridRowHeights_;
};
