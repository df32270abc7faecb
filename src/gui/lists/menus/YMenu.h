#pragma once

#include "gui/lists/listbox/YListBoxT.h"
#include "gui/lists/menus/YMenuItem.h"

#include <vector>

/// A pop-up menu: a list box in a window of its own, which spreads over several columns rather than scroll.
///
///     YMenu menu;
///     menu.AddItem("Delete", YStdIcon::Delete, kDelete);
///     if (menu.ShowModal(this) == YModalValue::Ok && menu.GetResult() == kDelete)
///
/// A menu and the sub-menus that are open from it form a chain. Whichever of them the user chooses from, the first
/// one gets the result and closes.
class YMenu : public YListBoxT<YMenuItem>
{
public:
    static constexpr std::int64_t kNoResult = -1;

    explicit YMenu(YString menuName = {});
    ~YMenu() override;

    void AddSeparator();

    /// Columns that are asked for are filled row by row, each row as high as its tallest item. Without, a menu whose
    /// rows differ in height shows each at its own, in one column while the screen is high enough.
    void SetColumnCount(int count);

    /// Both open the menu at the pointer, in the owner's style.
    YModalValue ShowModal(YControl* owner) override;
    void ShowModeless(YControl* owner) override;

    /// Opens the menu for a control that hides it again. That control gets a SubmenuClosed event when the user has
    /// chosen or cancelled, and the Left and Right keys that the menu has no use for.
    void ShowAt(YPoint screenPoint, const YControl& styleSource, YControl& ownerControl);

    /// The command of the chosen item, and that item, until the menu is opened again.
    std::int64_t GetResult() const noexcept { return result_; }
    YMenuItem* GetChosenItem() const noexcept { return chosenItem_; }

    YMenu* GetOpenSubMenu() const noexcept { return openSubMenu_; }
    void HideSubMenus();

    /// Adds an item for every sub-element "item", from its "text", "icon" and "id". Nested ones make sub-menus.
    void LoadAttributes(const YXMLItem& element) override;
    YSize GetContentSize() const override { return contentSize_; }
    /// Each row as high as its content since the menu was last opened, where the rows differ.
    int GetItemHeight(int index) const override;
    YStretch GetStretchDirections() const override { return YStretch::None; }
    bool HandleEvent(const YSystemEvent& event) override;
    YStdCursor GetCursor(YPoint localPoint, const YCursor*& ownCursor) const override;

protected:
    void PaintItem(YDrawer& drawer, const YRect& rect, int index) override;
    void SelectFromEvent(const YSystemEvent& event, int index) override;
    void CancelEventsOf(const Row& item) override;

private:
    int GetArrowColumnWidth() const;
    void Measure();
    /// Each row of the items filled row by row into that many columns, as high as its tallest item.
    std::vector<int> GetGridRows(int columns) const;
    bool FlowedRowsFit(int height, int columns) const;
    void PrepareToShow(YPoint screenPoint, const YControl* styleSource);

    YMenu& GetRoot() noexcept;
    void OpenCurrentSubMenu();
    void ExecuteCurrent();
    void Cancel();
    void CloseMenu(YModalValue how);
    void OnActivationLost(const YControl* successor);
    void HandleKey(const YSystemEvent& event);

    YSize contentSize_;
    int askedColumns_ = 1;
    std::vector<int> rowHeights_; ///< by item, in pixels, where the rows differ in height; else empty
    bool hasSubMenus_ = false;

    std::int64_t result_ = kNoResult;
    YMenuItem* chosenItem_ = nullptr;
    YControlPointer ownerControl_;

    YMenu* parentMenu_ = nullptr;
    YMenu* openSubMenu_ = nullptr;
};
