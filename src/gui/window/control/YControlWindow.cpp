// The life of a window: creation, showing, modal use, hiding and closing. Nearly every step here lets the system
// deliver messages, whose handlers may destroy the window.
#include "gui/graphics/bitmaps/YAlphaMask.h"
#include "gui/window/control/YControl.h"
#include "gui/window/control/YOwnerWatch.h"
#include "gui/window/style/YStyle.h"
#include "gui/window/system/YWindows.h"

void YControl::CreateWindow(YControl* owner, const YString& title, bool taskbarWindow, YPoint screenPosition,
                            YSize unscaledSize)
{
    if (!IsWindow() || HasNativeWindow())
        ThrowError(YErrorCode::InvalidArgument, "The control cannot become a window.");

    // The window gets a lock of its own before LockForWriting runs, so that the lock held from
    // here on is the new one.
    lock_ = std::make_shared<YERWLock>();
    const auto lock = LockForWriting();
    if (owner != nullptr && owner->window_->style_ != nullptr)
        InheritStyle(owner);

    if (controlType == YControlType::Empty || controlType == YControlType::NoBackground ||
        controlType == YControlType::Control)
        controlType = YControlType::Window;
    if (captionType == YCaptionType::None)
        captionType = YCaptionType::Large;
    resizableAcross = resizableDown = true;
    tabStop = inModalUse = false;
    caption = title;
    position = screenPosition;
    // Only the size is scaled, not the position. Neither extent falls below 1, so a tiny or zero
    // size still gives a native window with an area.
    size = {std::max(ScaleWidth(unscaledSize.width), 1), std::max(ScaleHeight(unscaledSize.height), 1)};

    descriptor_ = YWindowSystem::Get().CreateNativeWindow(*this, title, taskbarWindow, YRect::FromSize(position, size));
    YWindows::Get().AddWindow(*descriptor_);
    RegisterWindowEventHandler();
    SetOwner(owner);
}

void YControl::DestroyNativeWindow()
{
    if (descriptor_ == nullptr)
        return;
    // Fetched first, because the descriptor that leads to it is given away in the call.
    YWindowSystem& system = descriptor_->GetSystem();
    system.DestroyNativeWindow(std::move(descriptor_));
}

bool YControl::IsNativeWindowVisible() const
{
    return window_->HasNativeWindow() && window_->descriptor_->GetSystem().IsVisible(*window_);
}

void YControl::SetParentWindow(void* hostWindow)
{
    const auto lock = LockForWriting();
    window_->embeddedInHost = hostWindow != nullptr;
    YWindowSystem::Get().SetParentWindow(*window_, hostWindow);
}

void YControl::SetOwner(YControl* owner)
{
    const auto lock = LockForWriting();
    YControl* const newOwner = owner != nullptr ? owner->window_ : nullptr;
    if (newOwner == ownerWindow_)
        return;

    // Walks up from the new owner before anything is changed. If A owns B, A.SetOwner(B) goes from
    // B to A and throws; otherwise the owners would form a ring, and a walk up the chain, such as
    // this one, might never end.
    for (const YControl* above = newOwner; above != nullptr; above = above->ownerWindow_)
    {
        if (above == this)
            ThrowError(YErrorCode::InvalidArgument, "A window cannot own itself.");
    }

    // ownerWindow_ and the owner's subWindows_ mirror each other and must change together.
    if (ownerWindow_ != nullptr)
        ownerWindow_->subWindows_.Remove(this);
    ownerWindow_ = newOwner;
    if (newOwner != nullptr)
        newOwner->subWindows_.Add(this);
    InheritStyle(newOwner);
    if (nativeOwnerFlag)
        YWindowSystem::Get().SetOwner(*this, newOwner);
}

void YControl::PrepareTopLevel()
{
    const auto lock = LockForWriting();
    // Kept in a local, because stateLoaded changes below while the centring further down still
    // asks whether this very call has loaded the state.
    const bool loadsState = autoSaveState && !stateLoaded;
    {
        const RestoreWindowPaintFlag pause(*this);
        if (loadsState)
        {
            // Set before the load, so that a call that comes back here meanwhile does not load
            // again and a failed load is not repeated.
            stateLoaded = true;
            LoadWindowState();
        }
        BuildTabOrder();
        // Comes after the state, which may have changed the collapsed flag and the size.
        MeasureWindow();
    }

    window_->paintingEnabled = true;
    if (IsWindow() && alphaMask == nullptr && !std::exchange(shapeBuilt, true))
        ApplyWindowShape();
    UpdatePlacementRecursive();

    // The host places an embedded window.
    if (std::exchange(moveToScreenCenter, false) && !(loadsState && positionRestored) && !embeddedInHost)
        CenterOnOwner();
    Invalidate();
    RefreshMouseCursor();
}

void YControl::MeasureWindow()
{
    if (collapsed)
        collapsedSize = GetStyle().GetCaptionExtent(*this);
    if (!std::exchange(adaptDone, true))
        AdaptSizeRecursive();

    if (autoDetectMinimalSize && !minimalSizeDetected)
    {
        ResetLaidOutSizes();
        CalculateMinimalSize();
        minimalSizeDetected = true;
        const YStretch stretch = GetStretchDirections();
        // Replaces the free resizing that CreateWindow sets: a direction in which the window does
        // not stretch becomes fixed.
        resizableAcross = HasFlags(stretch, YStretch::Across);
        resizableDown = HasFlags(stretch, YStretch::Down);
    }

    if (collapsed && HasNativeWindow())
        YWindowSystem::Get().SetSize(*this, GetCurrentSize());
}

void YControl::ApplyWindowShape()
{
    YAlphaMask shape;
    GetStyle().BuildWindowShape(*this, shape);
    if (!shape.IsEmpty())
        YWindowSystem::Get().SetWindowShape(*this, shape);
}

void YControl::ShowWindow()
{
    const auto lock = LockForWriting();
    const YControlPointer self(this);
    // HideWindow clears only visible; shown stays set until the window is closed or its modal use
    // ends. That is how sub-windows hidden together with their owner come back with it in the loop
    // below.
    shown = visible = true;
    {
        const RestoreWindowPaintFlag pause(*this);
        SyncFromNativeWindow(true);
    }
    PrepareTopLevel();

    if (focusedControl_ == nullptr && previousInTabOrder_ != nullptr)
        previousInTabOrder_->FocusNextControl();
    if (!self)
        return;

    // Taken before Show, whose handlers may destroy this window: after that call only this list is
    // used and no member.
    const auto subWindows = Watch(subWindows_);
    YWindowSystem::Get().Show(*this);
    for (const YControlPointer& subWindow : subWindows)
    {
        if (subWindow && subWindow->shown)
            subWindow->ShowWindow();
    }
}

void YControl::ShowForOwner(YControl* owner, bool isModeless)
{
    const auto lock = LockForWriting();
    const YControlPointer self(this);
    SetOwner(owner);
    inModalUse = true;
    modeless = isModeless;
    modalResult = YModalValue::None;

    // Showing moves the activation about, which must not cancel the window.
    const bool cancels = std::exchange(cancelOnDeactivate, false);
    ShowWindow();
    if (self)
        ActivateWindow();
    if (self)
        cancelOnDeactivate = cancels;
}

YModalValue YControl::ShowModal(YControl* owner)
{
    const YControlPointer self(this);
    const YOwnerWatch watchedOwner(owner);
    ShowForOwner(owner, false);
    if (self)
        YWindowSystem::Get().RunModalLoop(*this);
    if (!self || watchedOwner.HasGone())
        return YModalValue::Gone;
    // The control still exists but has lost its native window, so there is nothing left to hide.
    if (!HasNativeWindow())
        return YModalValue::Cancel;

    const auto lock = LockForWriting();
    // Must come before HideWindow: with saveStateOnOkOnly a result of None would not count as
    // declined, and the state would be saved.
    if (modalResult == YModalValue::None)
        modalResult = YModalValue::Cancel;
    // Copied, like the owner, because HideWindow may destroy this window.
    const YModalValue result = modalResult;
    const YControlPointer ownerWindow(ownerWindow_);
    // Cleared first, so that HideWindow does not try to end a modal loop that has already ended.
    inModalUse = shown = false;
    HideWindow();

    // This is how a dialog stays open after its "Ok" has led to an error box.
    if (ownerWindow)
    {
        ownerWindow->modalResult = YModalValue::None;
        ownerWindow->ActivateWindow();
    }
    return result;
}

void YControl::ShowModeless(YControl* owner)
{
    ShowForOwner(owner, true);
}

void YControl::ShowNow()
{
    const YControlPointer self(this);
    ShowModeless(ownerWindow_);
    if (self)
        ActivateWindow();
    if (self)
        UpdateWindow();
}

// A modal window only has its loop ended here; ShowModal then hides it. A modeless one stores the
// result and closes, and a window in neither use just closes.
void YControl::EndModal(YModalValue result)
{
    const auto lock = LockForWriting();
    YControl& window = *window_;
    if (window.inModalUse && !window.modeless)
    {
        YWindowSystem::Get().EndModal(window, result);
        return;
    }
    if (window.inModalUse)
        window.modalResult = result;
    window.CloseWindow();
}

void YControl::RequestClose()
{
    const YControlPointer window(window_);
    // Sub-windows go first, each through its own RequestClose, so that nested windows are asked
    // from the innermost outwards.
    for (const YControlPointer& subWindow : Watch(window->subWindows_))
    {
        if (subWindow)
            subWindow->RequestClose();
    }
    if (window)
        window->EndModal(YModalValue::Cancel);
}

bool YControl::CanClose()
{
    return !confirmClose || YWindows::Get().popups.askQuestion(
                                TranslateText("Are you sure you want to close the application?"), this, true);
}

void YControl::CloseWindow()
{
    const auto lock = LockForWriting();
    const YControlPointer self(this);
    for (const YControlPointer& subWindow : Watch(subWindows_))
    {
        if (subWindow)
            subWindow->CloseWindow();
    }
    // The sub-windows are closed even if this window is hidden, but a hidden window is not hidden
    // or reported as closed a second time.
    if (!self || !visible)
        return;

    // Keeps the owner's next ShowWindow from bringing this window back.
    shown = false;
    HideWindow();
    if (self && ownerWindow_ != nullptr)
        ownerWindow_->ActivateWindow();
    if (self)
        NotifyClosed();
}

void YControl::HideWindow()
{
    const auto lock = LockForWriting();
    const YControlPointer self(this);
    YWindowSystem& system = YWindowSystem::Get();

    // Nobody could end the modal loop of a hidden window.
    if (std::exchange(inModalUse, false) && !modeless && modalResult == YModalValue::None)
        system.EndModal(*this, YModalValue::Cancel);

    // A window that has never loaded its file would overwrite it with defaults.
    const bool wasDeclined = saveStateOnOkOnly && modalResult != YModalValue::None && modalResult != YModalValue::Ok;
    // With saveStateOnOkOnly, a result of Cancel leaves the file as it is, while Ok and None write
    // it.
    if (IsWindow() && autoSaveState && stateLoaded && !wasDeclined)
        SaveWindowState();

    for (const YControlPointer& subWindow : Watch(subWindows_))
    {
        if (subWindow)
            subWindow->HideWindow();
    }
    if (self)
        EndMouseCapture();
    if (self)
        system.Hide(*window_);
    if (!self)
        return;
    visible = false;
    // Comes last, because its handlers may destroy the window.
    NotifyHidden();
}
