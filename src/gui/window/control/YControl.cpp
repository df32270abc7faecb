// The tree, the life of a control and its simple properties.
#include "gui/window/control/YControl.h"

#include "core/diagnostics/EntryGuard.h"
#include "data/module/YModule.h"
#include "gui/graphics/bitmaps/YAlphaMask.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/style/YStyle.h"
#include "gui/window/system/YWindows.h"

namespace
{
YString NextAutomaticName()
{
    static std::atomic<std::uint32_t> count = 0;
    return YString::FromUInt(count++);
}

void LeaveCollapseGroup(YControl& control)
{
    // The links are anybody's to set, so they may lead into a loop that never comes back.
    YArray<YControl*> visited{&control};
    for (YControl* member = control.collapseGroupNext.Get(); member != nullptr && !visited.Contains(member);
         member = member->collapseGroupNext.Get())
    {
        visited.Add(member);
        if (member->collapseGroupNext.Get() == &control)
            member->collapseGroupNext = control.collapseGroupNext;
    }
}

void CollapseGroup(YControl& control)
{
    YArray<YControl*> visited{&control};
    for (YControl* member = control.collapseGroupNext.Get(); member != nullptr && !visited.Contains(member);
         member = member->collapseGroupNext.Get())
    {
        visited.Add(member);
        member->collapsed = control.collapsed;
    }
}
} // namespace

YControlPointer::YControlPointer(YControl* control) noexcept
    : control_(control), alive_(control != nullptr ? YLifetime::Watch(control->GetLifetime()) : YLifetime::Watch())
{
}

YControl::YControl(YControl* parent, YString controlName)
    : name(controlName.IsEmpty() ? NextAutomaticName() : std::move(controlName)),
      parent_(parent),
      window_(parent != nullptr ? parent->window_ : this)
{
    if (YModule* const module = YModule::TryGet())
        cancelOnDeactivate = module->GetDocumentation().enabled;
    if (parent_ != nullptr)
        parent_->children_.Add(this);
}

YControl::~YControl()
{
    DisconnectFromEvents();
    const auto lock = LockForWriting();
    if (IsWindow())
    {
        GuardEntry("YControl::~YControl", [this] { CloseForDestruction(); });
        paintingEnabled = false;
    }

    LeaveCollapseGroup(*this);
    // Closing above hides the window, saves its state and tells whoever listens, all of which ask whether the control
    // is still there; from here on it is not.
    lifetime_.End();
    StopTimer();
    UnlinkFromTree();
    layouts_.Clear();
    GuardEntry("YControl::~YControl", [this] { DetachFromRenderer(); });
    captionButtons_.Clear();
    while (!children_.IsEmpty())
        delete children_.First();

    if (ownerWindow_ != nullptr)
        ownerWindow_->subWindows_.Remove(this);
    for (YControl* subWindow : subWindows_)
        subWindow->ownerWindow_ = nullptr;
    DestroyNativeWindow();
}

void YControl::CloseForDestruction()
{
    // A window that waits in a loop of its own leaves it only once control comes back there, and until then it would
    // show, and could be activated with, what goes with this window. So it hides now, after the windows that it owns.
    const auto hideWithOwned = [](const auto& hide, YControl& window) -> void {
        const YControlPointer self(&window);
        for (const YControlPointer& owned : Watch(window.subWindows_))
        {
            if (owned)
                hide(hide, *owned);
        }
        if (self && self->IsNativeWindowVisible())
            self->HideWindow();
    };
    while (!subWindows_.IsEmpty())
    {
        YControl* const subWindow = subWindows_.TakeAt(0);
        subWindow->ownerWindow_ = nullptr;
        // The system would destroy a window that it has seen owned along with its owner.
        if (subWindow->nativeOwnerFlag)
            YWindowSystem::Get().SetOwner(*subWindow, nullptr);
        if (subWindow->HasNativeWindow())
        {
            const YControlPointer closing(subWindow);
            subWindow->RequestClose();
            if (closing)
                hideWithOwned(hideWithOwned, *subWindow);
        }
    }
    if (IsNativeWindowVisible())
        CloseWindow();
}

void YControl::UnlinkFromTree()
{
    LeaveTabOrder();
    if (ownerLayout != nullptr)
        ownerLayout->Remove(*this);

    window_->windowHandlers_.RemoveIf([this](const YControl* handler) { return handler == this; });
    if (Contains(window_->focusedControl_))
        window_->focusedControl_ = nullptr;
    if (parent_ == nullptr)
        return;

    parent_->children_.Remove(this);
    if (parent_->captureChild_ == this)
    {
        for (YControl* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_)
            ancestor->captureChild_ = nullptr;
        if (window_->HasNativeWindow())
            window_->descriptor_->GetSystem().DropMouseCapture();
    }
    for (YControl** link : {&parent_->clientControl_, &parent_->focusedChild_, &parent_->hoveredChild_})
    {
        if (*link == this)
            *link = nullptr;
    }
}

bool YControl::DeleteChildren(int fromIndex)
{
    const auto lock = LockForWriting();
    const bool hadFocus = window_->focusedControl_ != nullptr;
    clientControl_ = nullptr;
    layouts_.Clear();
    LeaveTabOrder();
    if (fromIndex <= 0)
        DetachFromRenderer();

    for (int index = std::max(fromIndex, 0); index < children_.GetCount();)
    {
        if (fromIndex > 0 && children_[index]->keepOnDeleteChildren)
            ++index;
        else
            delete children_[index];
    }

    const bool lostFocus = hadFocus && window_->focusedControl_ == nullptr;
    scrollOffset = {};
    hoveredChild_ = captureChild_ = focusedChild_ = focusedControl_ = nullptr;
    windowHandlers_.RemoveIf([this](const YControl* handler) { return handler != this; });
    return lostFocus;
}

bool YControl::Contains(const YControl* control) const noexcept
{
    if (control == nullptr || control == this)
        return control != nullptr;
    return std::ranges::any_of(children_, [control](const YControl* child) { return child->Contains(control); });
}

std::vector<YControlPointer> YControl::Watch(const YArray<YControl*>& controls)
{
    return {controls.begin(), controls.end()};
}

YString YControl::GetQualifiedName(int maxPartLength) const
{
    const YString above = parent_ != nullptr ? parent_->GetQualifiedName(maxPartLength) : YString();
    const YString own = maxPartLength >= 0 && name.GetLength() > maxPartLength ? name.Right(maxPartLength) : name;
    return above.IsEmpty() || own.IsEmpty() ? above + own : above + u'_' + own;
}

void YControl::SetVisible(bool isVisible)
{
    const auto lock = LockForWriting();
    if (isVisible == visible)
        return;

    const YControlPointer self(this);
    const bool wasShowing = IsShowing();
    visible = isVisible;
    if (wasShowing)
        NotifyHidden();
    if (self && labelControl)
        labelControl->SetVisible(isVisible);
    if (!self || !window_->paintingEnabled)
        return;

    if (!isVisible && HasFocus())
        FocusNextControl();
    if (!self)
        return;

    if (parent_ == nullptr)
    {
        Invalidate();
    }
    else if (parent_->IsShowing() && laidOut)
    {
        parent_->UpdateLayout();
    }
    else if (parent_->IsShowing())
    {
        // Placement passes over hidden controls, so this one may never have had its rectangles.
        if (isVisible)
            UpdatePlacementRecursive();
        parent_->InvalidateRect(GetRectInParent());
    }
}

void YControl::NotifyHidden()
{
    const auto lock = LockForWriting();
    const auto children = Watch(children_);
    YRenderer_YBitmap::DropCachedBitmap(*this);
    DispatchEvent({.kind = YEventKind::Hidden});
    for (const YControlPointer& child : children)
    {
        if (child && child->visible)
            child->NotifyHidden();
    }
}

void YControl::SetEnabled(bool isEnabled)
{
    const auto lock = LockForWriting();
    if (isEnabled == enabled)
        return;

    enabled = isEnabled;
    Invalidate();
    if (labelControl)
        labelControl->SetEnabled(isEnabled);
    if (!isEnabled && HasFocus())
        FocusNextControl();
}

void YControl::SetCollapsed(bool isCollapsed)
{
    const auto lock = LockForWriting();
    if (isCollapsed == collapsed)
        return;

    const YControlPointer self(this);
    collapsed = isCollapsed;
    CollapseGroup(*this);
    OnCollapsedChanged();
    if (!self || !window_->paintingEnabled)
        return;

    DispatchEvent({.kind = YEventKind::CollapsedChanged});
    if (self && parent_ != nullptr)
    {
        parent_->UpdatePlacementRecursive();
        parent_->Invalidate();
        window_->OnInnerCollapsedChanged(*this);
    }
    else if (self)
    {
        UpdateLayout();
        ResizeNativeWindow(GetCurrentSize());
    }
}

void YControl::SetControlType(YControlType type)
{
    const auto lock = LockForWriting();
    controlType = type;
    Invalidate();
}

void YControl::SetFont(YStdFont newFont)
{
    const auto lock = LockForWriting();
    font = newFont;
    Invalidate();
}

void YControl::SetHelp(YString text)
{
    const auto lock = LockForWriting();
    help = std::move(text);
}

bool YControl::IsShowing() const noexcept
{
    for (const YControl* control = this; control != nullptr; control = control->parent_)
    {
        if (!control->visible)
            return false;
    }
    return !GetCurrentSize().IsEmpty();
}

bool YControl::IsEnabledInTree() const
{
    const auto lock = LockForReading();
    for (const YControl* control = this; control != nullptr; control = control->parent_)
    {
        const bool barredByParent =
            control->parent_ != nullptr && !control->parent_->childrenEnabled && !control->auxiliary;
        if (!control->enabled || barredByParent)
            return false;
    }
    return true;
}

void SetControlsEnabled(std::span<YControl* const> controls, bool enabled)
{
    for (YControl* control : controls)
        control->SetEnabled(enabled);
}

void ActualiseControls(std::span<YControl* const> controls)
{
    for (YControl* control : controls)
        control->Actualise();
}
