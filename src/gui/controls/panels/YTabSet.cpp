#include "gui/controls/panels/YTabSet.h"

#include "core/diagnostics/EntryGuard.h"
#include "data/xml/YXMLItem.h"
#include "gui/controls/ControlHelp.h"
#include "gui/controls/buttons/YRepeaterButton.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphics/drawers/YDrawerClipSaver.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/style/YDrawerUsingStyle.h"
#include "gui/window/style/YStyle.h"
#include "gui/window/system/YWindows.h"

#include <algorithm>

namespace
{

/// Of the strip behind tabs that the style does not draw.
constexpr int kPlainStripAlpha = 30;
constexpr std::uint8_t kUncheckedAlpha = 60;

/// What the style puts around the content of a tab.
struct TabMetrics
{
    explicit TabMetrics(const YStyle& style)
        : left(style.GetMetric(YStdMetric::TabSetLeftSize)),
          right(style.GetMetric(YStdMetric::TabSetRightSize)),
          overlap(style.GetMetric(YStdMetric::TabSetOverlapSize))
    {
    }

    int GetFrame() const noexcept { return left + right; }
    /// From the end of one content to the start of the next.
    int GetStep() const noexcept { return left + right - overlap; }

    int left;
    int right;
    int overlap;
};

int ClampIndex(int index, int count)
{
    return std::max(std::min(index, count - 1), 0);
}

} // namespace

YTabSet::YTabSet(YControl* parent, YString tabSetName, bool fitAllButtons)
    : YControl(parent, std::move(tabSetName)),
      fitAllButtons_(fitAllButtons),
      scrollLeftButton_(AddScrollButton("Down", YStdIcon::Left, AddLayout<YLayoutLeft>())),
      scrollRightButton_(AddScrollButton("Up", YStdIcon::Right, AddLayout<YLayoutRight>()))
{
    controlType = YControlType::TabSet;
    layoutRatio.y = 0;
    repaintOnState = true;
    InitDefaultSize();
    scrollLeftButton_.onClick.Connect(this, &YTabSet::OnScrollLeft);
    scrollRightButton_.onClick.Connect(this, &YTabSet::OnScrollRight);
}

YTabSet::~YTabSet()
{
    // The menu closes as it is destroyed.
    DisconnectFromEvents();
}

YButton& YTabSet::AddScrollButton(const YString& buttonName, YStdIcon icon, YLayout& layout)
{
    auto& button = AddChild<YRepeaterButton>(buttonName, icon);
    button.AdaptSize();
    button.useParentHelp = true;
    button.tabStop = false;
    layout.Add(button);
    return button;
}

YTabSet::Tab& YTabSet::AddTab(const YContent& content, YControl* page, int width)
{
    const auto lock = LockForWriting();
    Tab& tab = tabs_.Emplace();
    tab.content = content;
    tab.page = page;
    tab.width = width != 0 ? width : content.Measure(YControlDrawer(*this)).width;
    if (GetTabCount() == 1 || GetWindow().paintingEnabled)
        Actualise();
    return tab;
}

int YTabSet::GetValue() const
{
    const auto lock = LockForReading();
    return selection_.Get();
}

void YTabSet::SetValue(const YBinding<int>& value, bool notify)
{
    const auto lock = LockForWriting();
    if (!selection_.Bind(value))
        return;
    selection_.Set(ClampIndex(selection_.Get(), GetTabCount()));
    {
        const RestoreWindowPaintFlag pause(*this);
        Actualise();
    }
    GetWindow().UpdateLayout();
    if (notify)
        PostChangeEvent();
}

void YTabSet::SetFitAllButtons(bool fitsAll)
{
    const auto lock = LockForWriting();
    if (std::exchange(fitAllButtons_, fitsAll) != fitsAll)
        Actualise();
}

void YTabSet::Actualise()
{
    // Showing a page has its parent lay this control out again.
    if (std::exchange(isActualising_, true))
        return;
    GuardEntry("YTabSet::Actualise", [this] {
        const auto lock = LockForWriting();
        if (tabs_.IsValidIndex(selection_.Get()))
        {
            ShowSelectedPage();
            ScrollToTab(selection_.Get());
        }
        UpdateScrollButtons();
        Invalidate();
    });
    isActualising_ = false;
}

void YTabSet::ShowSelectedPage()
{
    const YControlPointer selected = tabs_[selection_.Get()].page;
    for (const Tab& tab : tabs_)
    {
        if (tab.page && tab.page.Get() != selected.Get())
            tab.page->SetVisible(false);
    }
    if (selected)
        selected->SetVisible(true);
}

void YTabSet::UpdatePlacement()
{
    YControl::UpdatePlacement();
    Actualise();
}

YSize YTabSet::GetContentSize() const
{
    const auto lock = LockForReading();
    const int count = GetTabCount();
    if (count == 0)
        return {};

    const YControlDrawer drawer(*this);
    YSize largest;
    int total = 0;
    for (const Tab& tab : tabs_)
    {
        const YSize own = tab.content.Measure(drawer);
        largest = {std::max(largest.width, own.width), std::max(largest.height, own.height)};
        total += own.width;
    }

    const TabMetrics metrics(GetStyle());
    if (!fitAllButtons_)
        return {largest.width + metrics.GetFrame(), largest.height};
    return {(equalWidths ? largest.width * count : total) + metrics.GetStep() * count + metrics.overlap,
            largest.height};
}

YRect YTabSet::GetTabRect(int index) const
{
    const auto lock = LockForReading();
    const int count = GetTabCount();
    if (count == 0)
        return contentRect;

    const TabMetrics metrics(GetStyle());
    const int origin = contentRect.left + index * metrics.GetStep();
    const auto span = [&](int left, int right) {
        return YRect{origin + left, contentRect.top, origin + right + metrics.GetFrame(), contentRect.bottom};
    };
    if (fitAllButtons_ && equalWidths)
    {
        const int shared = contentRect.GetWidth() - 1 - (count - 1) * metrics.GetStep() - metrics.GetFrame();
        return span(shared * index / count, shared * (index + 1) / count);
    }

    int spare = 0;
    if (fitAllButtons_)
    {
        spare = contentRect.GetWidth() - count;
        for (const Tab& tab : tabs_)
            spare -= tab.width + metrics.GetStep();
    }
    int start = 0;
    int end = 0;
    for (int next = 0; next <= index; ++next)
    {
        const int extra = spare / (count - next);
        spare -= extra;
        start = std::exchange(end, end + tabs_[next].width + extra);
    }
    return fitAllButtons_ ? span(start, end) : span(start - stripOffset_, end - stripOffset_ - 1);
}

int YTabSet::HitTestTab(YPoint point) const
{
    const auto lock = LockForReading();
    for (int index = 0; index < GetTabCount(); ++index)
    {
        if (GetTabRect(index).Contains(point))
            return index;
    }
    return -1;
}

void YTabSet::ScrollToTab(int index)
{
    const auto lock = LockForWriting();
    if (GetTabCount() < 2)
        stripOffset_ = 0;
    if (GetTabCount() < 2 || fitAllButtons_)
        return;

    const int before = stripOffset_;
    stripOffset_ += std::min(GetTabRect(GetTabCount() - 1).right - contentRect.right, 0);
    const YRect tab = GetTabRect(ClampIndex(index, GetTabCount()));
    if (!contentRect.Contains(tab))
    {
        const bool comesFromRight = tab.GetWidth() < contentRect.GetWidth() && tab.left >= contentRect.left;
        stripOffset_ += comesFromRight ? tab.right - contentRect.right : tab.left - contentRect.left;
    }
    stripOffset_ = std::max(stripOffset_, 0);
    if (stripOffset_ != before)
    {
        Invalidate();
        UpdateScrollButtons();
    }
}

void YTabSet::UpdateScrollButtons()
{
    const bool scrolls = !fitAllButtons_ && !tabs_.IsEmpty();
    scrollLeftButton_.SetVisible(scrolls);
    scrollRightButton_.SetVisible(scrolls);
    if (!scrolls)
        return;

    const TabMetrics metrics(GetStyle());
    const int last = HitTestTab({contentRect.right - metrics.left, contentRect.bottom});
    scrollLeftButton_.SetEnabled(HitTestTab({contentRect.left + metrics.right, contentRect.top}) > 0);
    scrollRightButton_.SetEnabled(last >= 0 && last < GetTabCount() - 1);
}

void YTabSet::OnScrollLeft()
{
    if (stripOffset_ > 0)
        ScrollToTab(HitTestTab(contentRect.GetTopLeft()) - 1);
}

void YTabSet::OnScrollRight()
{
    ScrollToTab(HitTestTab(contentRect.GetBottomRight()) + 1);
}

void YTabSet::PaintContent(YDrawer& drawer)
{
    if (tabs_.IsEmpty())
        return;
    if (controlType != YControlType::TabSet)
        drawer.FillRectangle(drawer.GetClipRect(),
                             drawer.GetStdColor(YStdColor::Shape).WithScaledAlpha(kPlainStripAlpha));

    // The selected tab lies above its neighbours.
    const int selected = selection_.Get();
    for (int index = 0; index < GetTabCount(); ++index)
    {
        if (index != selected)
            PaintWholeTab(drawer, index);
    }
    if (tabs_.IsValidIndex(selected))
        PaintWholeTab(drawer, selected);
}

void YTabSet::PaintWholeTab(YDrawer& drawer, int index)
{
    const YRect tab = GetTabRect(index);
    const YRect frame{tab.left, 0, tab.right, GetCurrentSize().height - 1};
    const YDrawerClipSaver clip(drawer, frame.Intersected({contentRect.left, 0, contentRect.right, frame.bottom}));
    if (drawer.GetClipRect().IsEmpty())
        return;

    const bool isSelected = index == selection_.Get();
    if (controlType == YControlType::TabSet)
    {
        GetStyle().PaintTab(*this, drawer, frame, isSelected);
    }
    else if (isSelected)
    {
        drawer.FillRectangle(frame, drawer.GetStdColor(YStdColor::Shape));
        pressedLook = true;
    }
    const TabMetrics metrics(GetStyle());
    PaintTab(drawer, index, {tab.left + metrics.left, tab.top, tab.right - metrics.right, tab.bottom},
             WithFlags(GetState(), YDrawState::Highlighted, index == hoveredTab_));
    pressedLook = false;
}

void YTabSet::PaintTab(YDrawer& drawer, int index, const YRect& rect, YDrawState state)
{
    Tab& tab = tabs_[index];
    const YDrawState ownState = drawer.GetState();
    drawer.SetState(state);
    tab.content.Draw(drawer, rect);
    drawer.SetState(ownState);
    if (tab.check == nullptr)
        return;

    const YBitmap& mark = drawer.GetStdIcon(YStdIcon::Enable);
    tab.checkRect = rect;
    tab.checkRect.left = std::max((rect.left + rect.right) / 2, rect.right - mark.GetWidth());
    drawer.BitBltAligned(tab.checkRect, mark, mark.GetRect(), YImageAlignment::Right,
                         *tab.check ? std::uint8_t{255} : kUncheckedAlpha);
}

bool YTabSet::OnEvent(YControl* /*target*/, const YSystemEvent& event)
{
    const Tab* const tab = tabs_.TryGet(selection_.Get());
    if (tab == nullptr || !tab->page)
        return false;
    const YOnKeyboardShortcutParams params{{this}, event.key, event.modifiers, event.position};
    if (event.kind == YEventKind::KeyDown)
        return tab->page->onKeyboardShortcut.Post(params);
    return event.kind == YEventKind::KeyUp && tab->page->onKeyboardShortcut.Accepts(params);
}

bool YTabSet::HandleEvent(const YSystemEvent& event)
{
    const YPoint point = ToLocal(event.position);
    switch (event.kind)
    {
    case YEventKind::LeftButtonDown:
        PressAt(point);
        [[fallthrough]];
    case YEventKind::MouseMove:
        HoverAt(point);
        return true;
    case YEventKind::RightButtonDown:
        return true;
    case YEventKind::RightButtonUp:
        if (!fitAllButtons_)
            ShowContextMenu();
        return true;
    case YEventKind::KeyDown:
    case YEventKind::KeyUp:
        return HandleArrowKey(event) || YControl::HandleEvent(event);
    default:
        return YControl::HandleEvent(event);
    }
}

void YTabSet::PressAt(YPoint point)
{
    const auto lock = LockForWriting();
    const int index = HitTestTab(point);
    if (index < 0 || !contentRect.Contains(point))
        return;
    const Tab& tab = tabs_[index];
    if (tab.check != nullptr && tab.checkRect.Contains(point))
    {
        *tab.check = !*tab.check;
        onTabCheck.Post({{this}, index});
        Invalidate();
    }
    else
    {
        SetValue(index, true);
    }
}

void YTabSet::HoverAt(YPoint point)
{
    const auto lock = LockForWriting();
    const int index = HitTestTab(point);
    if (std::exchange(hoveredTab_, index) != index)
        Invalidate();
}

bool YTabSet::HandleArrowKey(const YSystemEvent& event)
{
    if (event.key != YKey::Left && event.key != YKey::Right)
        return false;
    const int index = GetValue();
    if (event.kind == YEventKind::KeyDown && event.key == YKey::Left && index > 0)
        SetValue(index - 1, true);
    if (event.kind == YEventKind::KeyDown && event.key == YKey::Right && index < GetTabCount() - 1)
        SetValue(index + 1, true);
    return true;
}

YStdCursor YTabSet::GetCursor(YPoint localPoint, const YCursor*& ownCursor) const
{
    return HitTestTab(localPoint) >= 0 ? YStdCursor::Link : YControl::GetCursor(localPoint, ownCursor);
}

void YTabSet::ShowContextMenu()
{
    contextMenu_.reset();
    contextMenu_ = YWindows::Get().popups.createMenu("YTabSetContextMenu");
    for (int index = 0; index < GetTabCount(); ++index)
        contextMenu_->AddChoice(tabs_[index].content, index, true);

    YControl& menu = contextMenu_->GetMenuWindow();
    menu.onClose.Connect(this, &YTabSet::OnMenuChoice);
    EndMouseCapture();
    menu.ShowModeless(this);
}

void YTabSet::OnMenuChoice()
{
    if (contextMenu_ == nullptr || contextMenu_->GetChoice() < 0)
        return;
    SetValue(contextMenu_->GetChoice());
    PostChangeEvent();
}

void YTabSet::LoadAttributes(const YXMLItem& element)
{
    YControl::LoadAttributes(element);
    SetFitAllButtons(element.GetAttributeBool("fitallbuttons", fitAllButtons_));
    const YXMLItem* const items = element.FindSubItem("items");
    if (items == nullptr)
        return;
    for (const YXMLItem& item : items->SubItems("item"))
    {
        YContent content;
        content.Edit().LoadAttributes(item);
        AddTab(content, nullptr, item.GetAttributeInt("size"));
    }
}

void YTabSet::GetHelp(YXMLItem& document) const
{
    YControl::GetHelp(document);
    DescribeControl(document, "Tab-set",
                    "Tab-set is typically used wherever there is too much to edit, but not enough space to fit. "
                    "It can be also used to switch between possible alternatives.");
    AddHelpItem(document, "<control>Left mouse button</control> selects a tab.");
    AddHelpItem(document, "<control>Right mouse button</control> shows a menu containing all of the tabs. This can be "
                          "useful when there are too many of them and cannot fit in the control.");
    AddHelpItem(document, "<control>Left and right arrows</control> select neighboring tab.");
    AddHelpItem(
        document,
        "Click on one of the buttons on the border to scroll in the control and show currently invisible tabs.");
}

bool YTabSet::SaveState(YXMLItem& item) const
{
    YControl::SaveState(item);
    item.SetAttributeInt("selected", GetValue());
    return true;
}

void YTabSet::LoadState(const YXMLItem& item)
{
    YControl::LoadState(item);
    SetValue(ClampIndex(item.GetAttributeInt("selected", GetValue()), GetTabCount()));
}
