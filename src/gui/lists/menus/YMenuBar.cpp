/*
 * Lays out a row of items, highlights one and drops its menu below the bar. current_ is the
 * highlighted item and armed_ says whether highlighting also opens a menu; pointer, keys and focus
 * change the highlight through SetCurrent, which hides the old menu and opens the new one. An open
 * menu sends unused Left and Right keys back here and reports its end as SubmenuClosed, which
 * OnMenuClosed turns into onMenu. Item sizes are cached in size_ and must be measured before
 * GetItemRect can place anything.
 */
#include "gui/lists/menus/YMenuBar.h"

#include "data/xml/YXMLItem.h"
#include "gui/graphics/drawers/YDrawerClipSaver.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/window/input/YSystemEvent.h"
#include "gui/window/style/YDrawerUsingStyle.h"
#include "gui/window/style/YStyle.h"

#include <algorithm>

// An owned menu takes precedence over the caller's. menu_ has to be initialised before ownMenu_,
// since the move leaves ownMenu empty.
YMenuBar::Item::Item(const YContent& shown, YMenu* menu, std::unique_ptr<YMenu> ownMenu)
    : content(shown), menu_(ownMenu ? ownMenu.get() : menu), ownMenu_(std::move(ownMenu))
{
}

// Defined where YMenu is complete, as std::unique_ptr needs in order to delete it.
YMenuBar::Item::~Item() = default;

YMenu* YMenuBar::Item::GetMenu() const noexcept
{
    return static_cast<YMenu*>(menu_.Get());
}

YMenuBar::Metrics::Metrics(const YStyle& style)
    : left(style.GetMetric(YStdMetric::MenuBarLeftSize)),
      right(style.GetMetric(YStdMetric::MenuBarRightSize)),
      overlap(style.GetMetric(YStdMetric::MenuBarOverlapSize))
{
}

YMenuBar::YMenuBar(YControl* parent, YString barName) : YControl(parent, std::move(barName))
{
    controlType = YControlType::MenuBar;
    layoutRatio.y = 0;
    InitDefaultSize();
}

YMenuBar::~YMenuBar()
{
    // A menu that stays the caller's would otherwise stay on the screen.
    HideMenuOf(current_);
}

YMenuBar::Item& YMenuBar::AddItem(const YContent& content, std::unique_ptr<YMenu> menu)
{
    return Append(std::make_unique<Item>(content, nullptr, std::move(menu)));
}

YMenuBar::Item& YMenuBar::AddItem(const YContent& content, YMenu* menu)
{
    return Append(std::make_unique<Item>(content, menu, nullptr));
}

YMenuBar::Item& YMenuBar::Append(std::unique_ptr<Item> item)
{
    const auto lock = LockForWriting();
    // The content is centred whatever the caller set, and measured at once, because GetItemRect
    // works from size_.
    item->content.Edit().alignment = YAlignment::Center;
    item->size_ = MeasureItem(*item, YControlDrawer(*this), contentRect.GetHeight());
    Item& added = items_.Add(std::move(item));
    Invalidate();
    return added;
}

void YMenuBar::LoadAttributes(const YXMLItem& element)
{
    YControl::LoadAttributes(element);
    for (const YXMLItem& entry : element.SubItems("item"))
    {
        std::unique_ptr<YMenu> menu;
        // An entry without nested items keeps a null menu and acts as a button: PressAt posts its
        // click instead of opening anything.
        if (entry.HasSubItem("item"))
        {
            menu = std::make_unique<YMenu>();
            menu->LoadAttributes(entry);
        }
        YContent content;
        content.Edit().LoadAttributes(entry);
        AddItem(content, std::move(menu));
    }
}

// Geometry

YSize YMenuBar::MeasureItem(const Item& item, const YDrawer& drawer, int height) const
{
    YSize size = item.content.Measure(drawer);
    // Content that can reflow is fitted to the full height of the bar, but never made narrower
    // than its natural width. A height of 0 turns this off, which GetContentSize uses to get
    // natural sizes.
    if (size.height < height && item.content.IsReflowable())
    {
        size.width = std::max(size.width, item.content.GetWidthForHeight(drawer, height));
        size.height = height;
    }
    return size;
}

void YMenuBar::MeasureItems(int height)
{
    const YControlDrawer drawer(*this);
    for (Item& item : items_)
        item.size_ = MeasureItem(item, drawer, height);
}

YSize YMenuBar::GetContentSize() const
{
    const auto lock = LockForReading();
    if (items_.IsEmpty())
        return {};

    const Metrics metrics(GetStyle());
    const YControlDrawer drawer(*this);
    // Neighbours share the overlap, so it is taken off once for each gap: three items 40 wide with
    // 8 on either side and an overlap of 4 need 3 * 56 - 2 * 4 = 160.
    YSize total{-metrics.overlap * (GetCount() - 1), 0};
    for (const Item& item : items_)
    {
        const YSize size = MeasureItem(item, drawer, 0);
        total.width += size.width + metrics.left + metrics.right;
        total.height = std::max(total.height, size.height);
    }
    return total;
}

void YMenuBar::UpdatePlacement()
{
    YControl::UpdatePlacement();
    // The fit depends on the height of contentRect, so the cached sizes are renewed with each
    // placement.
    MeasureItems(contentRect.GetHeight());
}

YRect YMenuBar::GetItemRect(int index) const
{
    const auto lock = LockForReading();
    if (!items_.IsValidIndex(index))
        return {};

    const Metrics metrics(GetStyle());
    int left = contentRect.left;
    // Positions are summed up from the left on each call, so a changed size_ moves the items after
    // it without further bookkeeping.
    for (int before = 0; before < index; ++before)
        left += items_[before].size_.width + metrics.GetStep();
    const int right = left + items_[index].size_.width + metrics.left + metrics.right - 1;
    // Spans the height of the whole control, not just of contentRect, with inclusive edges.
    return {left, 0, right, GetCurrentSize().height - 1};
}

int YMenuBar::ItemFromPoint(YPoint localPoint) const
{
    const auto lock = LockForReading();
    for (int index = 0; index < GetCount(); ++index)
    {
        // Where two items overlap, the left one is found first and wins.
        const YRect column = GetItemRect(index);
        if (localPoint.x >= column.left && localPoint.x <= column.right)
            return index;
    }
    return kNoItem;
}

// Menus

YMenu* YMenuBar::GetOpenableMenu(int index)
{
    Item* const item = items_.TryGet(index);
    return item != nullptr && item->enabled ? item->GetMenu() : nullptr;
}

// Returns whether a visible menu was really hidden, from which SetCurrent decides about the
// activation. The item's enabled flag is not asked, so a menu is still hidden if its item was
// disabled while it was open.
bool YMenuBar::HideMenuOf(int index)
{
    const Item* const item = items_.TryGet(index);
    YMenu* const menu = item != nullptr ? item->GetMenu() : nullptr;
    if (menu == nullptr || !menu->IsNativeWindowVisible())
        return false;
    menu->HideSubMenus();
    menu->HideWindow();
    inputWhileInactive = false;
    return true;
}

bool YMenuBar::DropDown(int index)
{
    YMenu* const menu = GetOpenableMenu(index);
    if (menu == nullptr)
        return false;
    const YPoint below{GetItemRect(index).left, GetCurrentSize().height};
    // The bar is both style source and owner control, so the menu's closing and its spare arrow
    // keys come back to HandleEvent.
    menu->ShowAt(GetScreenOrigin() + below, *this, *this);

    // The pointer moves from menu to menu over the bar while a menu has the keyboard.
    inputWhileInactive = true;
    return true;
}

void YMenuBar::SetCurrent(int index)
{
    const auto lock = LockForWriting();
    // Hiding, posting and opening may run code that destroys the bar, so self is tested before
    // members are used again.
    const YControlPointer self(this);
    if (!items_.IsValidIndex(index))
        index = kNoItem;
    // The old menu is hidden while current_ still names its item. It goes when the highlight moves
    // or the bar is no longer armed; with armed_ false, passing the unchanged current_ just closes
    // the menu.
    const bool hidden = (index != current_ || !armed_) && HideMenuOf(current_);
    if (index != current_)
    {
        current_ = index;
        Invalidate();
        PostChangeEvent();
    }
    const bool opened = self && armed_ && DropDown(index);

    // The keyboard stays with the bar when the menu that had it goes.
    if (self && hidden && !opened)
        GetWindow().ActivateWindow();
}

void YMenuBar::OpenMenuOfItem(int index)
{
    if (armed_)
        DropDown(index);
}

// Input

bool YMenuBar::HandleEvent(const YSystemEvent& event)
{
    switch (event.kind)
    {
    case YEventKind::LeftButtonDown:
    case YEventKind::MouseMove:
    {
        // Only x counts, so that the pointer may stray below the bar on its way to a menu.
        const int index = ItemFromPoint({ToLocal(event.position).x, GetCurrentSize().height / 2});
        if (event.kind == YEventKind::LeftButtonDown)
            PressAt(index);
        else
            SetCurrent(index);
        return true;
    }
    case YEventKind::MouseLeave:
        // The highlight stays while the bar has the focus or is armed, since the pointer also
        // leaves on its way into an open menu.
        if (!IsFocusedControl() && !armed_)
            SetCurrent(kNoItem);
        return YControl::HandleEvent(event);
    case YEventKind::KeyDown:
    case YEventKind::KeyUp:
        return HandleKey(event) || YControl::HandleEvent(event);
    case YEventKind::FocusGained:
        // A press may have highlighted an item already, which is kept.
        if (current_ == kNoItem)
            SetCurrent(0);
        return YControl::HandleEvent(event);
    case YEventKind::FocusLost:
        // A press elsewhere in the window closes the menu, and the pointer no longer opens any.
        armed_ = false;
        SetCurrent(kNoItem);
        return YControl::HandleEvent(event);
    case YEventKind::SubmenuClosed:
        OnMenuClosed(event);
        return true;
    default:
        return YControl::HandleEvent(event);
    }
}

void YMenuBar::PressAt(int index)
{
    Item* const item = items_.TryGet(index);
    if (item != nullptr && !item->enabled)
        return;

    // A second press on the same item disarms the bar, and SetCurrent then hides its menu. A
    // disabled item changes nothing, not even an open menu.
    armed_ = !armed_;
    if (item != nullptr && item->GetMenu() == nullptr)
    {
        item->onClick.Post({item});
        onMenu.Post({{this}, nullptr, nullptr, item});
        // Disarmed before the highlight goes, as there is no menu for the pointer to carry on
        // from.
        armed_ = false;
        SetCurrent(kNoItem);
        return;
    }
    SetCurrent(index);
}

bool YMenuBar::HandleKey(const YSystemEvent& event)
{
    const bool isDown = event.kind == YEventKind::KeyDown;
    if (event.key == YKey::Enter || event.key == YKey::Left || event.key == YKey::Right)
    {
        if (isDown && event.key == YKey::Enter)
        {
            armed_ = true;
            OpenMenuOfItem(current_);
        }
        else if (isDown)
        {
            const int step = event.key == YKey::Left ? -1 : 1;
            // Steps stop at the ends without wrapping: with 4 items, Right on item 3 stays there.
            // An empty bar gives 0, which SetCurrent turns into kNoItem. While armed, the step
            // also opens the neighbour's menu.
            SetCurrent(std::max(0, std::min(GetCount() - 1, current_ + step)));
        }
        return true;
    }
    // Other keys highlight the first item if none is, but are passed on to YControl.
    if (current_ == kNoItem)
        SetCurrent(0);
    return false;
}

void YMenuBar::OnMenuClosed(const YSystemEvent& event)
{
    const YControlPointer self(this);
    // Has to come before SetCurrent, which would otherwise open the menu again.
    armed_ = false;
    if (event.result != YModalValue::Cancel)
    {
        auto* const menu = dynamic_cast<YMenu*>(event.otherWindow);
        // Posted while current_ still names the item; the next line resets it.
        onMenu.Post({{this}, menu, menu != nullptr ? menu->GetChosenItem() : nullptr, items_.TryGet(current_)});
        SetCurrent(kNoItem);
    }
    else
    {
        // The item stays highlighted, and its menu is hidden.
        SetCurrent(current_);
    }
    if (self)
        GetWindow().ActivateWindow();
}

YStdCursor YMenuBar::GetCursor(YPoint localPoint, const YCursor*& ownCursor) const
{
    const auto lock = LockForReading();
    const Item* const item = items_.TryGet(ItemFromPoint(localPoint));
    return item != nullptr && item->enabled ? YStdCursor::Link : YControl::GetCursor(localPoint, ownCursor);
}

// Painting

void YMenuBar::PaintContent(YDrawer& drawer)
{
    // The highlighted item lies above its neighbours.
    const YRect clip = drawer.GetClipRect();
    for (int index = 0; index < GetCount(); ++index)
    {
        if (index != current_)
            PaintWholeItem(drawer, index, clip);
    }
    if (items_.IsValidIndex(current_))
        PaintWholeItem(drawer, current_, clip);
}

void YMenuBar::PaintWholeItem(YDrawer& drawer, int index, const YRect& clip)
{
    const YRect column = GetItemRect(index);
    // Limits the item to its own column within the clip the painting began with, and puts the old
    // clip back on return. Items outside it are skipped.
    const YDrawerClipSaver clipSaver(drawer, column.Intersected(clip));
    if (drawer.GetClipRect().IsEmpty())
        return;

    const Item& item = items_[index];
    GetStyle().PaintMenuBarItem(*this, drawer, column, index == current_, item.enabled);
    const Metrics metrics(GetStyle());
    const YRect content{column.left + metrics.left, contentRect.top, column.right - metrics.right, contentRect.bottom};
    // The content is drawn as enabled only if both the item and the bar with its parents are.
    PaintItem(drawer, index, content, WithFlags(GetState(), YDrawState::Enabled, item.enabled && IsEnabledInTree()));
}

void YMenuBar::PaintItem(YDrawer& drawer, int index, const YRect& rect, YDrawState state)
{
    // The drawer is shared, so its state is restored for whatever is painted next.
    const YDrawState ownState = drawer.GetState();
    drawer.SetState(state);
    items_[index].content.Draw(drawer, rect);
    drawer.SetState(ownState);
}
