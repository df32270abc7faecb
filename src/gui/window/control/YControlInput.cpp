// The route of an event through the tree. Any handler may destroy the control, hence the watchful pointers; an event
// whose control has gone counts as handled.
#include "gui/window/control/YControl.h"

namespace
{
/// What a control keeps for one mouse button.
struct MouseButton
{
    // These are pointers to members, so one path through BeginPress and PostHandleEvent serves all
    // three buttons.
    bool YControlFlags::*pressed;
    YEvent<YOnClickParams> YControlEvents::*click;
    YEvent<YOnClickParams> YControlEvents::*doubleClick;
};

/// For presses, releases and double clicks, whose kinds each list the buttons in this order.
const MouseButton& ButtonOf(const YSystemEvent& event)
{
    static constexpr MouseButton kButtons[] = {
        {&YControlFlags::leftPressed, &YControlEvents::onClick, &YControlEvents::onDoubleClick},
        {&YControlFlags::rightPressed, &YControlEvents::onRightClick, &YControlEvents::onRightDoubleClick},
        {&YControlFlags::middlePressed, &YControlEvents::onMiddleClick, &YControlEvents::onMiddleDoubleClick},
    };
    // The remainder needs each group of three kinds to start at a multiple of 3: a kind with the
    // value 7 would pick entry 1, the right button. Other kinds would get an entry too, so callers
    // check the kind first.
    return kButtons[static_cast<std::size_t>(event.kind) % std::size(kButtons)];
}

void PostIfInside(YControl& control, YEvent<YOnClickParams>& click, YPoint point)
{
    // The point is relative to the window and is converted just for this test; handlers receive it
    // as it came. A button released outside the content rectangle makes no click.
    if (control.contentRect.Contains(control.ToLocal(point)))
        click.Post({{&control}, point});
}
} // namespace

// Sends the event down the tree first and offers what nobody took on the way back. A control on
// the path calls this on the next one, so the innermost shortcuts come before those of its
// ancestors, and the window's handlers come last.
bool YControl::DispatchEvent(const YSystemEvent& event)
{
    const YControlPointer self(this);
    if ((event.IsMouse() ? RouteMouseEvent(event) : RouteOtherEvent(event)) || !self)
        return true;

    bool handled = OfferShortcut(event, false);
    if (IsWindow())
    {
        handled = handled || OfferToWindowHandlers(event);
        // F1 belongs to the window, pressed and released: a host that is told otherwise acts on it as well.
        if (self && helpOnF1 && event.key == YKey::F1 &&
            (event.kind == YEventKind::KeyDown || event.kind == YEventKind::KeyUp))
        {
            if (event.kind == YEventKind::KeyDown)
            {
                // Nothing below touches the control, and this window only through `self`.
                YControl& control = FindControlAt(event.position);
                static_cast<void>(control.ShowHelp(YHelpMode::Quiet, control));
            }
            handled = true;
        }
    }
    // `self` is tested before `window_` is read, since a handler may have destroyed the control. A
    // press that nobody took still counts as handled in a window that absorbs presses, unless the
    // control is auxiliary.
    return handled || !self || (event.IsButtonDown() && !auxiliary && window_->absorbsMousePresses);
}

bool YControl::RouteMouseEvent(const YSystemEvent& event)
{
    const YControlPointer self(this);
    const YControlPointer target = GetChildAt(event.position);
    const bool isEligible = target && target->IsEnabledInTree() && target->takesMouseEvents;
    // Enter and leave events are sent by the hover code itself, through SendPointerEvent. Updating
    // the hover for them would start it again from inside its own change.
    if (event.kind != YEventKind::MouseEnter && event.kind != YEventKind::MouseLeave)
        UpdateHover(event.position, target.Get());
    // If the control has gone, false is enough: DispatchEvent tests its own pointer next and
    // reports the event as handled.
    if (!self || OnEvent(target.Get(), event) || !self)
        return false;

    // The captured path is followed wherever the pointer is. Each level repeats this until it
    // reaches a control without a captured child, which is the one that holds the capture.
    if (captureChild_ != nullptr)
        return captureChild_->DispatchEvent(event);

    // `target` is tested again because the hover change or OnEvent may have destroyed it since
    // `isEligible` was computed. A control that holds the capture keeps the event even when a
    // child lies under the pointer.
    const bool goesDown = isEligible && target && target->IsShowing() && !HoldsMouseCapture();
    if (goesDown && (target->DispatchEvent(event) || !self))
        return true;

    // A release whose press was not recorded here is dropped. If a left press on one control took
    // no capture and the button comes up over another, the second has `leftPressed` unset and
    // makes no click.
    const bool isStrayRelease = event.IsButtonUp() && !(this->*ButtonOf(event).pressed);
    const bool handled = !isStrayRelease && HandleOwnEvent(event);
    // A control that passed the event down leaves the cursor alone, or it would overwrite the one
    // its child has just set.
    if (self && !goesDown)
        UpdateCursor(ToLocal(event.position));
    return handled;
}

bool YControl::RouteOtherEvent(const YSystemEvent& event)
{
    if (event.IsKeyboard())
    {
        const YControlPointer self(this);
        // Ancestors see a key before the focused control does, and one that claims it ends the
        // route here.
        if (OnEvent(focusedChild_, event) || !self)
            return true;
        // Keys that the focused child does not handle are not given to this control's HandleEvent.
        // DispatchEvent still offers them to its shortcuts.
        if (window_->focusedControl_ != nullptr && focusedChild_ != nullptr)
            return focusedChild_->DispatchEvent(event);
    }
    return HandleOwnEvent(event);
}

// HandleEvent runs between the two bookkeeping steps, so it sees the pressed flag already set on a
// press and not yet cleared on a release.
bool YControl::HandleOwnEvent(const YSystemEvent& event)
{
    const YControlPointer self(this);
    PreHandleEvent(event);
    const bool handled = !self || HandleEvent(event);
    if (self)
        PostHandleEvent(event);
    return handled;
}

void YControl::PreHandleEvent(const YSystemEvent& event)
{
    const auto lock = LockForWriting();
    if (event.IsButtonDown() || event.IsDoubleClick())
    {
        BeginPress(event);
    }
    else if (event.kind == YEventKind::MouseEnter)
    {
        RepaintForState();
    }
    else if (event.kind == YEventKind::FocusGained || event.kind == YEventKind::FocusLost)
    {
        if (!passive)
            Invalidate();
    }
    else if (event.kind == YEventKind::Activation)
    {
        // The flag is stored first because UpdateCursor shows the plain arrow while the window is
        // inactive.
        active = event.isActive;
        if (active)
            RefreshMouseCursor();
    }
}

void YControl::BeginPress(const YSystemEvent& event)
{
    const YControlPointer self(this);
    const bool isLeftPress = event.kind == YEventKind::LeftButtonDown;
    // A double click takes no focus and posts no `onPress`, but it does capture the mouse and set
    // the pressed flag, even with `noCaptureOnPress`.
    if (event.IsButtonDown())
        SetFocus();
    if (self && isLeftPress && clickable)
        PostIfInside(*this, onPress, event.position);
    if (self && !(isLeftPress && noCaptureOnPress))
        SetMouseCapture();
    if (!self)
        return;

    this->*ButtonOf(event).pressed = true;
    RepaintForState();
}

void YControl::PostHandleEvent(const YSystemEvent& event)
{
    const auto lock = LockForWriting();
    if (event.IsButtonUp())
    {
        // Cleared before the click is posted, so that the repaint shows the button up.
        this->*ButtonOf(event).pressed = false;
        RepaintForState();
        if (!postsOwnClicks || event.kind != YEventKind::LeftButtonUp)
            PostIfInside(*this, this->*ButtonOf(event).click, event.position);
        EndMouseCapture();
    }
    else if (event.IsDoubleClick())
    {
        PostIfInside(*this, this->*ButtonOf(event).doubleClick, event.position);
    }
    else if (event.kind == YEventKind::MouseLeave)
    {
        // Forgetting the presses makes a later release a stray one for RouteMouseEvent, so no
        // click follows.
        leftPressed = middlePressed = rightPressed = false;
        RepaintForState();
    }
}

void YControl::RepaintForState()
{
    if (repaintOnState && !passive)
        Invalidate();
}

// A key can be offered twice to the same control: by OnEvent with `preview` set, before the
// focused control has seen it, and by DispatchEvent without it, after nobody took it.
bool YControl::OfferShortcut(const YSystemEvent& event, bool preview)
{
    const YOnKeyboardShortcutParams params{{this}, event.key, event.modifiers, event.position, preview};
    if (event.kind == YEventKind::KeyDown)
        return onKeyboardShortcut.Post(params);

    // The release is swallowed too, or the host would see half a keystroke.
    return event.kind == YEventKind::KeyUp && onKeyboardShortcut.Accepts(params);
}

bool YControl::OfferToWindowHandlers(const YSystemEvent& event)
{
    // The first handler that claims the event ends the round. Each pointer is tested because an
    // earlier handler may have destroyed a later one.
    return std::ranges::any_of(Watch(windowHandlers_), [&event](const YControlPointer& handler) {
        return handler && handler->OnWindowEvent(event);
    });
}

bool YControl::OnEvent(YControl* /*target*/, const YSystemEvent& event)
{
    if (event.kind == YEventKind::KeyDown || event.kind == YEventKind::KeyUp)
    {
        RefreshMouseCursor();
        return OfferShortcut(event, true);
    }

    const YControlPointer self(this);
    // Only a release can end the frame drag and only a move can advance it. A claimed event goes
    // straight to HandleEvent, past the pressed flags and the clicks, and does not reach the
    // children.
    const bool isDrag = (event.kind == YEventKind::LeftButtonUp && frameDrag_.End(event.position)) ||
                        (event.kind == YEventKind::MouseMove && frameDrag_.Track(event.position));
    if (isDrag && self)
        HandleEvent(event);
    return isDrag;
}

bool YControl::HandleEvent(const YSystemEvent& event)
{
    if (event.kind == YEventKind::KeyDown || event.kind == YEventKind::KeyUp)
        return HandleNavigationKey(event);

    // A window that loses activation to its own modal sub-window stays open. The event still
    // counts as unhandled.
    const bool isDeactivated = event.kind == YEventKind::Activation && !event.isActive;
    if (isDeactivated && IsWindow() && cancelOnDeactivate && inModalUse && GetShownModalSubWindow() == nullptr)
        EndModal(YModalValue::Cancel);
    return false;
}

bool YControl::HandleNavigationKey(const YSystemEvent& event)
{
    const YKey key = event.key;
    // Shift+Tab satisfies `goesOn` as well, so `goesBack` has to be tested first below.
    const bool goesBack = key == YKey::Left || key == YKey::Up || (key == YKey::Tab && event.Has(YModifiers::Shift));
    const bool goesOn = key == YKey::Right || key == YKey::Down || key == YKey::Tab;
    const bool closes = key == YKey::Escape && window_->closeOnEscape;
    if (event.kind == YEventKind::KeyDown)
    {
        if (goesBack)
            FocusPreviousControl();
        else if (goesOn)
            FocusNextControl();
        else if (closes)
            window_->OnCloseButton();
    }
    // The release is claimed although only the press acts. The result rests on local values,
    // because closing the window may have destroyed the control.
    return goesBack || goesOn || closes;
}

bool YControl::ForwardEvent(YControl& to, YSystemEvent event)
{
    if (event.IsMouse())
        event.position =
            event.position + positionInWindow + window_->position - to.positionInWindow - to.window_->position;
    return to.DispatchEvent(event);
}

void YControl::RegisterWindowEventHandler()
{
    const auto lock = LockForWriting();
    // A control listed twice would be asked twice about the same event.
    if (!window_->windowHandlers_.Contains(this))
        window_->windowHandlers_.Add(this);
}

void YControl::MakeDefault()
{
    isDefault = true;
    SetFont(YStdFont::Bold);
    RegisterWindowEventHandler();
}

bool YControl::OnDropFiles(const YStringList& paths)
{
    return parent_ != nullptr && parent_->OnDropFiles(paths);
}

bool YControl::DeliverDroppedFiles(const YStringList& paths, YPoint point)
{
    if (!IsInputFree())
        return false;

    // The search climbs from the innermost control under the point to the nearest one that accepts
    // files. The default OnDropFiles then passes them further up without looking at that flag, and
    // gives false at the root.
    YControl* target = &FindControlAt(point);
    while (target != nullptr && !target->acceptsDroppedFiles)
        target = target->parent_;
    return target != nullptr && target->OnDropFiles(paths);
}
