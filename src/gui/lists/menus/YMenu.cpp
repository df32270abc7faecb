/*
 * Shows a list box as a pop-up window, sizes it to its items and runs the chain of sub-menus that
 * open from it. The ways of showing it pass through PrepareToShow, which clears the last result
 * and measures before placing. Moving over an item selects it, and the posted onSelect opens its
 * sub-menu; a release, Enter or Space goes to ExecuteCurrent. The result is stored in the root of
 * the chain, and CloseMenu then either ends the modal loop or tells ownerControl_. parentMenu_ and
 * openSubMenu_ are set and cleared in pairs, and the rest relies on that.
 */
#include "gui/lists/menus/YMenu.h"

#include "core/diagnostics/EntryGuard.h"

#include "data/xml/YXMLItem.h"
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphics/geometry/Sizes.h"
#include "gui/window/input/YSystemEvent.h"
#include "gui/window/style/YDrawerUsingStyle.h"
#include "gui/window/style/YStyle.h"

#include <numeric>

namespace
{
constexpr int kArrowPadding = 12;
constexpr int kRowPadding = 2;

// Expects a dividend of zero or more and a positive divisor: 7 items in 3 columns take (7 + 2) / 3
// = 3 rows.
int DivideRoundingUp(int dividend, int divisor)
{
    return (dividend + divisor - 1) / divisor;
}
} // namespace

YMenu::YMenu(YString menuName) : YListBoxT(nullptr, std::move(menuName))
{
    CreateWindow(nullptr, {}, false, {}, {1, 1});
    controlType = YControlType::Menu;
    captionType = YCaptionType::None;
    standardCaptionButtons = YStandardButtons::Close;
    cancelOnDeactivate = true;
    autoSaveState = false;
    moveToScreenCenter = false;
    movable = false;

    // The selection follows the pointer without a press, and disabled items, separators among
    // them, are passed over. The scroll bar stays hidden because Measure adds columns instead.
    selectOnMove = true;
    skipDisabled = true;
    scrollBar_.visible = false;
    onSelect.Connect(this, &YMenu::OpenCurrentSubMenu);
}

YMenu::~YMenu()
{
    // parentMenu_ is set just while this menu is open from another, so the parent's openSubMenu_
    // points here and would dangle.
    if (parentMenu_ != nullptr)
        parentMenu_->openSubMenu_ = nullptr;
    HideSubMenus();
    // Whoever hears of the close asks for the result, which only a whole menu can give: a menu destroyed while it
    // shows, as with the editor that opened it, closes before it stops being one.
    GuardEntry("YMenu::~YMenu", [this] { CloseWindow(); });
}

void YMenu::SetColumnCount(int count)
{
    // Measure hands the list box the number of columns it settles on, so the wish is kept apart
    // and each opening starts from it again.
    askedColumns_ = count;
    YListBoxT::SetColumnCount(count);
}

void YMenu::AddSeparator()
{
    YMenuItem& separator = AddItem(YContent::FromSTML("<hline>"), 0);
    separator.enabled = false;
    separator.isSeparator = true;
}

void YMenu::LoadAttributes(const YXMLItem& element)
{
    YListBoxT::LoadAttributes(element);
    for (const YXMLItem& entry : element.SubItems("item"))
    {
        std::optional<YStdIcon> icon;
        if (const YString* iconName = entry.FindAttribute("icon"))
            icon = ParseEnumName<YStdIcon>(*iconName);

        YMenuItem& item = AddItem(entry.GetAttribute("text"), icon, entry.GetAttributeInt("id"));
        // The entry serves twice, as the item and as the element of its sub-menu, whose
        // LoadAttributes reads the nested entries in the same way to any depth.
        if (entry.HasSubItem("item"))
            item.AddSubMenu().LoadAttributes(entry);
    }
}

void YMenu::CancelEventsOf(const Row& item)
{
    YListBoxT::CancelEventsOf(item);
    // GetChosenItem must not go on returning an item whose events are being cancelled.
    if (&item == chosenItem_)
        chosenItem_ = nullptr;
}

int YMenu::GetArrowColumnWidth() const
{
    return hasSubMenus_ ? GetStyle().GetIcon(YStdIcon::Right).GetWidth() + kArrowPadding : 0;
}

void YMenu::Measure()
{
    const YSize least = YListBoxT::GetContentSize();
    const YSize room = GetScreenWorkArea().GetSize();

    // Has to precede GetArrowColumnWidth, which reserves room for arrows by this flag.
    hasSubMenus_ = std::ranges::any_of(
        items_, [](const Row& item) { return static_cast<const YMenuItem&>(item).GetSubMenu() != nullptr; });
    const int extraWidth = GetArrowColumnWidth() + (itemChecks ? GetCheckColumnWidth() : 0);

    // Each row is as high as its content, and never lower than a list's row: an item with a description takes two
    // lines without spreading the others over two. A separator takes only what its line needs.
    const YControlDrawer drawer(*this);
    const int leastRow = GetStyle().GetMetric(YStdMetric::DefaultListBoxItemHeight);
    // Starting at 1 keeps the column width above zero for the division below, even without items.
    int widest = 1;
    rowHeights_.clear();
    for (const Row& item : items_)
    {
        int width = 0;
        const int height = item.GetContent().GetHeightForWidth(drawer, room.width - extraWidth, &width);
        widest = std::max(widest, width);
        const bool isSeparator = static_cast<const YMenuItem&>(item).isSeparator;
        rowHeights_.push_back(isSeparator ? height + kRowPadding : std::max(height + kRowPadding, leastRow));
    }
    const int columnWidth = widest + extraWidth + 2 * kContentMargin;
    // With 1000 pixels of room and columns of 300, three fit. A column wider than the screen still
    // counts as one, which std::clamp below needs as its upper bound.
    const int maxColumns = std::max(room.width / columnWidth, 1);
    const int tallest = rowHeights_.empty() ? leastRow : std::ranges::max(rowHeights_);

    // Columns that were asked for are filled row by row, each row as high as its tallest item; a single column's
    // rows are each of their own.
    if (askedColumns_ > 1 || std::ranges::all_of(rowHeights_, [&](int height) { return height == tallest; }))
    {
        // More columns than asked for only when the screen is too low for them.
        int columns = std::clamp(askedColumns_, 1, maxColumns);
        std::vector<int> gridRows = GetGridRows(columns);
        // Fifty rows of 20 pixels need 1000 in one column; on a screen 800 high a second column
        // brings them down to 25 rows and 500 pixels.
        while (columns < maxColumns && std::accumulate(gridRows.begin(), gridRows.end(), 0) > room.height)
            gridRows = GetGridRows(++columns);
        // Emptied after the last GetGridRows, which reads it. From here GetItemHeight falls back
        // to the list box's own answer.
        rowHeights_.clear();
        SetRowHeightInPixels(tallest);
        contentSize_ = Larger(least, {columns * columnWidth, std::accumulate(gridRows.begin(), gridRows.end(), 0)});
        SetGridRowHeights(std::move(gridRows));
        YListBoxT::SetColumnCount(columns);
    }
    else
    {
        // More columns only when the screen is too low for one, filled from the top down as a list flows them.
        SetRowHeightInPixels(0);
        SetGridRowHeights({});
        int columns = 1;
        while (columns < maxColumns && !FlowedRowsFit(room.height, columns))
            ++columns;
        YListBoxT::SetColumnCount(columns);
        const int total = std::accumulate(rowHeights_.begin(), rowHeights_.end(), 0);
        // Finds the lowest height at which the rows flow into the chosen columns, starting from
        // the least that could do. Rows of 20, 40 and 20 in two columns start at 40, where the
        // last would need a third column, and end at 60, with 20 and 40 in the first.
        int height = std::max(tallest, DivideRoundingUp(total, columns));
        while (height < room.height && !FlowedRowsFit(height, columns))
            ++height;
        contentSize_ = Larger(least, {columns * columnWidth, height});
    }
    CalculateMinimalSize();
}

std::vector<int> YMenu::GetGridRows(int columns) const
{
    std::vector<int> rows(static_cast<std::size_t>(DivideRoundingUp(static_cast<int>(rowHeights_.size()), columns)), 0);
    for (std::size_t item = 0; item < rowHeights_.size(); ++item)
    {
        int& row = rows[item / static_cast<std::size_t>(columns)];
        row = std::max(row, rowHeights_[item]);
    }
    return rows;
}

bool YMenu::FlowedRowsFit(int height, int columns) const
{
    // As the list box flows them: down one column and on into the next, where a row that is higher than a column
    // stands alone.
    int column = 1;
    int filled = 0;
    for (const int row : rowHeights_)
    {
        // The test for filled > 0 lets a row higher than the column start one instead of leaving
        // an empty column before it.
        if (filled > 0 && filled + row > height)
        {
            ++column;
            filled = 0;
        }
        filled += row;
    }
    return column <= columns;
}

int YMenu::GetItemHeight(int index) const
{
    return index >= 0 && index < std::ssize(rowHeights_) ? rowHeights_[static_cast<std::size_t>(index)]
                                                         : YListBoxT::GetItemHeight(index);
}

void YMenu::PrepareToShow(YPoint screenPoint, const YControl* styleSource)
{
    // The order matters: Measure reads the style, and the window is placed once its content size
    // is known.
    if (styleSource != nullptr)
        InheritStyle(styleSource);
    HideSubMenus();
    result_ = kNoResult;
    chosenItem_ = nullptr;
    ownerControl_ = nullptr;
    Measure();
    PlaceWindowAt(screenPoint);
}

YModalValue YMenu::ShowModal(YControl* owner)
{
    PrepareToShow(GetScreenMousePosition(), owner);
    // After Gone no member is read any more, so result_ is looked at only for the other answers.
    // An item whose command equals kNoResult would be reported as Cancel.
    if (YControl::ShowModal(owner) == YModalValue::Gone)
        return YModalValue::Gone;
    return result_ != kNoResult ? YModalValue::Ok : YModalValue::Cancel;
}

void YMenu::ShowModeless(YControl* owner)
{
    PrepareToShow(GetScreenMousePosition(), owner);
    YControl::ShowModeless(owner);
}

void YMenu::ShowAt(YPoint screenPoint, const YControl& styleSource, YControl& ownerControl)
{
    PrepareToShow(screenPoint, &styleSource);
    // Set after PrepareToShow, which clears it. From then on CloseMenu reports to this control
    // instead of ending a modal loop.
    ownerControl_ = &ownerControl;
    ShowWindow();
    ActivateWindow();
    UpdateWindow();
}

YMenu& YMenu::GetRoot() noexcept
{
    return parentMenu_ != nullptr ? parentMenu_->GetRoot() : *this;
}

void YMenu::HideSubMenus()
{
    // Unlinked first: hiding moves the activation, which a menu of the chain would take for a cancellation.
    YMenu* const menu = std::exchange(openSubMenu_, nullptr);
    if (menu == nullptr)
        return;
    // The link back goes before the recursion, and the deepest menu is hidden first. A Hidden
    // event that arrives meanwhile finds openSubMenu_ already null and does nothing more.
    menu->parentMenu_ = nullptr;
    menu->HideSubMenus();
    menu->HideWindow();
    menu->SetOwner(nullptr);
}

void YMenu::OpenCurrentSubMenu()
{
    // The selection event is posted, and may arrive after the menu has closed.
    const YMenuItem* const item = GetSelectedItem();
    YMenu* const menu = item != nullptr && item->enabled && IsNativeWindowVisible() ? item->GetSubMenu() : nullptr;
    // Selecting the same item again leaves its sub-menu as it is. An item without one gives null,
    // which closes whatever was open.
    if (menu == openSubMenu_)
        return;
    HideSubMenus();
    if (menu == nullptr)
        return;

    menu->PrepareToShow(GetScreenOrigin() + YPoint{GetCurrentSize().width, GetItemRect(GetCurrent()).top}, this);
    // The chain is linked before the window shows, because OnActivationLost looks along it for the
    // menu that takes the activation. Afterwards this menu is activated again, so the keyboard
    // stays here until Right moves it on.
    openSubMenu_ = menu;
    menu->parentMenu_ = this;
    menu->SetOwner(this);
    menu->ShowWindow();
    ActivateWindow();
}

void YMenu::ExecuteCurrent()
{
    YMenuItem* const item = GetSelectedItem();
    if (item == nullptr || item->GetSubMenu() != nullptr)
        return OpenCurrentSubMenu();
    if (!item->enabled)
        return;

    YMenu& root = GetRoot();
    // Stored before CloseMenu, since ShowModal and the owner control read the result from the root
    // once it closes.
    root.chosenItem_ = item;
    root.result_ = item->command;
    item->onClick.Post({item});
    root.CloseMenu(YModalValue::Ok);
}

void YMenu::Cancel()
{
    result_ = kNoResult;
    GetRoot().CloseMenu(YModalValue::Cancel);
}

void YMenu::CloseMenu(YModalValue how)
{
    HideSubMenus();
    // The menu's own window is left showing here; the owner control hides it when it handles the
    // event.
    if (ownerControl_)
        ownerControl_->DispatchEvent({.kind = YEventKind::SubmenuClosed, .otherWindow = this, .result = how});
    else
        EndModal(how);
}

void YMenu::OnActivationLost(const YControl* successor)
{
    const YMenu& root = GetRoot();
    // A root that already has a modal result is closing, and a loss of activation must not turn a
    // choice into a cancellation.
    if (!root.inModalUse || !root.cancelOnDeactivate || root.modalResult != YModalValue::None)
        return;
    // Activation that passes to another menu of the chain, as from the root to its open sub-menu,
    // is no reason to cancel.
    for (const YMenu* menu = &root; menu != nullptr; menu = menu->openSubMenu_)
    {
        if (menu == successor)
            return;
    }
    Cancel();
}

bool YMenu::HandleEvent(const YSystemEvent& event)
{
    if (event.kind == YEventKind::Activation && !event.isActive)
    {
        OnActivationLost(event.otherWindow);
        return true;
    }
    if (event.kind == YEventKind::Hidden)
        HideSubMenus();

    // Taken before the list box sees them, as it would use Enter, Left and Right itself. Their
    // releases are claimed without effect.
    constexpr YKey kOwnKeys[] = {YKey::Enter, YKey::Space, YKey::Escape, YKey::Left, YKey::Right};
    if (std::ranges::none_of(kOwnKeys, [&](YKey key) { return event.IsKey(key); }))
        return YListBoxT::HandleEvent(event);
    if (event.kind == YEventKind::KeyDown)
        HandleKey(event);
    return true;
}

void YMenu::HandleKey(const YSystemEvent& event)
{
    const YMenuItem* const item = GetSelectedItem();
    if (event.key == YKey::Enter || event.key == YKey::Space)
    {
        ExecuteCurrent();
    }
    else if (event.key == YKey::Escape)
    {
        Cancel();
    }
    else if (YMenu* const above = parentMenu_; event.key == YKey::Left && above != nullptr)
    {
        // Activated before the sub-menu is hidden, so that the keyboard already has its place. The
        // local copy is needed because HideSubMenus clears parentMenu_.
        above->ActivateWindow();
        above->HideSubMenus();
    }
    else if (event.key == YKey::Right && item != nullptr && item->GetSubMenu() != nullptr)
    {
        OpenCurrentSubMenu();
        if (openSubMenu_ != nullptr)
            openSubMenu_->ActivateWindow();
    }
    else if (ownerControl_)
    {
        // Left and Right that found no use go to the owner, where a menu bar steps to the
        // neighbouring menu. Sub-menus have no ownerControl_, as PrepareToShow clears it.
        ForwardEvent(*ownerControl_, event);
    }
}

void YMenu::SelectFromEvent(const YSystemEvent& event, int index)
{
    YListBoxT::SelectFromEvent(event, index);
    // The list box calls this on a release only over the current item, so a press dragged off it
    // executes nothing.
    if (event.kind == YEventKind::LeftButtonUp)
        ExecuteCurrent();
}

YStdCursor YMenu::GetCursor(YPoint, const YCursor*&) const
{
    return GetCount() > 0 ? YStdCursor::Link : YStdCursor::No;
}

void YMenu::PaintItem(YDrawer& drawer, const YRect& rect, int index)
{
    // Edges are inclusive: with a right edge of 199 and an arrow column of 28, the arrow takes 172
    // to 199 and the content ends at 171. Without sub-menus the width is 0 and the content reaches
    // 199.
    const int arrowLeft = rect.right - GetArrowColumnWidth() + 1;
    if (hasSubMenus_ && GetItem(index).GetSubMenu() != nullptr)
    {
        const YBitmap& arrow = GetStyle().GetIcon(YStdIcon::Right);
        drawer.BitBltAligned({arrowLeft, rect.top, rect.right, rect.bottom}, arrow, arrow.GetRect(),
                             YImageAlignment::Center);
    }
    YRect content{rect.left, rect.top, arrowLeft - 1, rect.bottom};
    if (GetItem(index).isSeparator)
    {
        // The line in the middle of its row, also of a row that a taller item in another column sizes.
        const YControlDrawer measurer(*this);
        const int height = GetItem(index).GetContent().GetHeightForWidth(measurer, content.GetWidth());
        content.top += std::max((content.GetHeight() - height) / 2, 0);
        content.bottom = std::min(content.top + height - 1, rect.bottom);
    }
    YListBoxT::PaintItem(drawer, content, index);
}
