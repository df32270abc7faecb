/*
 * Carries out window operations by finding the system window's descriptor behind a control and
 * calling it, mostly inside a counted section. A control without a descriptor makes them do
 * nothing or return an empty value. Painting takes one of two ways: a dirty rectangle goes
 * straight to the descriptor, or, inside a PresentScope on the user-interface thread, collects in
 * the descriptor's `unshown` list until the scope ends. It is then painted into the back buffer
 * and copied to the screen, or handed to the system after all. The lists of collected windows hold
 * plain pointers, so a descriptor must go through DestroyNativeWindow().
 */
#include "gui/window/system/YWindowSystem.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/threads/SystemThread.h"
#include "core/threads/YLockGuard.h"
#include "gui/window/control/YControl.h"
#include "gui/window/style/YStyle.h"
#include "gui/window/system/ClickGuard.h"
#include "gui/window/system/YMessageLoopCounter.h"
#include "gui/window/system/YWindows.h"

#include <algorithm>

namespace
{
constexpr std::uint8_t kShapeThreshold = 100;

/// More rectangles than this are not worth copying one by one.
constexpr std::size_t kMostCollectedRects = 16;

// Widens the first factor before multiplying: 50,000 by 50,000 is 2,500,000,000, which a signed
// 32-bit product could not hold.
std::int64_t AreaOf(const YRect& rect)
{
    return std::int64_t{rect.GetWidth()} * rect.GetHeight();
}

/// Keeps no rectangle that another one contains. When the list is full, the new one joins the one that grows least.
void AddCovering(std::vector<YRect>& rects, const YRect& rect)
{
    if (std::ranges::any_of(rects, [&rect](const YRect& kept) { return kept.Contains(rect); }))
        return;
    // Rectangles inside the new one go before the size is tested, so a large rectangle can make
    // its own room in a full list.
    std::erase_if(rects, [&rect](const YRect& kept) { return rect.Contains(kept); });
    if (rects.size() < kMostCollectedRects)
    {
        rects.push_back(rect);
        return;
    }
    // Growth counts the area gained, not the distance. With 10 by 10 kept at the origin, an equal
    // rectangle directly to its right gives 20 by 10, a growth of 100; one 90 further right gives
    // 110 by 10, a growth of 1000.
    const auto growth = [&rect](const YRect& kept) { return AreaOf(kept.United(rect)) - AreaOf(kept); };
    // The list holds at least kMostCollectedRects entries here, so there is always a minimum to
    // dereference. The first of equals wins.
    YRect& nearest = *std::ranges::min_element(rects, {}, growth);
    nearest = nearest.United(rect);
}
} // namespace

// Goes through the control's window, so a nested control yields the descriptor of the window it
// sits in, or null if that has none.
YWindowDescriptor* YWindowDescriptor::Of(const YControl& control) noexcept
{
    return control.GetWindow().descriptor_.get();
}

YWindowSystem& YWindowSystem::Get()
{
    return YWindows::Get().GetSystem();
}

// The calling thread becomes the one that Show(), Invalidate() and PresentScope compare with.
void YWindowSystem::Initialize(YWindows& owner)
{
    owner_ = &owner;
    guiThread_ = CurrentThreadId();
}

template <typename Operation>
void YWindowSystem::WithDescriptor(const YControl& window, Operation operation)
{
    if (YWindowDescriptor* const descriptor = YWindowDescriptor::Of(window))
    {
        const YMessageLoopCounter section(*this);
        operation(*descriptor);
    }
}

// Takes over the descriptor and ends it. Both lists must forget the pointer first. In
// `presenting_` it becomes null instead of being erased, because PresentCollected() may be walking
// that list by index and would skip an entry if the rest moved up.
void YWindowSystem::DestroyNativeWindow(std::unique_ptr<YWindowDescriptor> descriptor)
{
    std::erase(collecting_, descriptor.get());
    std::ranges::replace(presenting_, descriptor.get(), nullptr);
    const YMessageLoopCounter section(*this);
    // After Shutdown() there is no owner left to tell.
    if (owner_ != nullptr)
        owner_->RemoveWindow(*descriptor);
    // Destroyed explicitly so that this happens within the section; the parameter would otherwise
    // outlive it.
    descriptor.reset();
}

void* YWindowSystem::GetNativeHandle(const YControl& window) const
{
    const YWindowDescriptor* const descriptor = YWindowDescriptor::Of(window);
    return descriptor != nullptr ? descriptor->GetHandle() : nullptr;
}

// A null owner and an owner without a system window both come down to a null handle.
void YWindowSystem::SetOwner(YControl& window, const YControl* owner)
{
    void* const handle = owner != nullptr ? GetNativeHandle(*owner) : nullptr;
    WithDescriptor(window, [handle](YWindowDescriptor& descriptor) { descriptor.SetOwner(handle); });
}

void YWindowSystem::SetParentWindow(YControl& window, void* hostWindow)
{
    WithDescriptor(window, [hostWindow](YWindowDescriptor& descriptor) { descriptor.Embed(hostWindow); });
}

void YWindowSystem::SetTitle(YControl& window)
{
    WithDescriptor(window, [&window](YWindowDescriptor& descriptor) { descriptor.SetTitle(window.GetCaptionText()); });
}

void YWindowSystem::SetWindowShape(YControl& window, const YAlphaMask& mask)
{
    WithDescriptor(window, [&mask](YWindowDescriptor& descriptor) { descriptor.SetShape(mask, kShapeThreshold); });
}

// The control is updated first and in any case, so it keeps its position even without a system
// window. SetSize() and SetRect() do the same.
void YWindowSystem::SetPosition(YControl& window, YPoint position)
{
    window.position = position;
    WithDescriptor(window, [position](YWindowDescriptor& descriptor) { descriptor.SetBounds(position, {}); });
}

void YWindowSystem::SetSize(YControl& window, YSize size)
{
    window.SetSize(size);
    WithDescriptor(window, [size](YWindowDescriptor& descriptor) { descriptor.SetBounds({}, size); });
}

void YWindowSystem::SetRect(YControl& window, const YRect& rect)
{
    window.position = rect.GetTopLeft();
    window.SetSize(rect.GetSize());
    WithDescriptor(window,
                   [rect](YWindowDescriptor& descriptor) { descriptor.SetBounds(rect.GetTopLeft(), rect.GetSize()); });
}

YRect YWindowSystem::GetRect(const YControl& window) const
{
    const YWindowDescriptor* const descriptor = YWindowDescriptor::Of(window);
    return descriptor != nullptr ? descriptor->GetRect() : YRect{};
}

void YWindowSystem::Maximize(YControl& window)
{
    WithDescriptor(window, [&](YWindowDescriptor& descriptor) {
        // Only the first call stores the rectangle. A second one would otherwise store the work
        // area, and Restore() could not return to the earlier size.
        if (std::exchange(descriptor.isMaximized, true))
            return;
        descriptor.restoredRect = descriptor.GetRect();
        SetRect(window, window.GetScreenWorkArea());
    });
}

void YWindowSystem::Minimize(YControl& window)
{
    WithDescriptor(window, [](YWindowDescriptor& descriptor) { descriptor.Minimize(); });
}

void YWindowSystem::Restore(YControl& window)
{
    WithDescriptor(window, [&](YWindowDescriptor& descriptor) {
        const bool wasMaximized = std::exchange(descriptor.isMaximized, false);
        if (descriptor.IsMinimized())
            descriptor.SetVisible(true);
        else if (wasMaximized && !descriptor.restoredRect.IsEmpty())
            SetRect(window, YRect(descriptor.restoredRect));
    });
}

bool YWindowSystem::IsMaximized(const YControl& window) const
{
    const YWindowDescriptor* const descriptor = YWindowDescriptor::Of(window);
    return descriptor != nullptr && descriptor->isMaximized;
}

bool YWindowSystem::IsMinimized(const YControl& window) const
{
    const YWindowDescriptor* const descriptor = YWindowDescriptor::Of(window);
    return descriptor != nullptr && descriptor->IsMinimized();
}

// On another thread the request is only posted, and the window shows once the user-interface
// thread handles it.
void YWindowSystem::Show(YControl& window)
{
    if (CurrentThreadId() == guiThread_)
        WithDescriptor(window, [&window](YWindowDescriptor& descriptor) {
            if (window.activatesWhenShown)
                descriptor.SetVisible(true);
            else
                descriptor.ShowWithoutActivating();
        });
    else if (YWindowDescriptor* const descriptor = YWindowDescriptor::Of(window))
        descriptor->Post(YWindowDescriptor::Posted::Show, 0);
}

void YWindowSystem::Hide(YControl& window)
{
    if (window.activatesWhenShown)
        hiddenAt_ = GetTime();
    WithDescriptor(window, [](YWindowDescriptor& descriptor) { descriptor.SetVisible(false); });
}

// The unsigned difference survives the wrap of the clock: hidden at 4294967290 and asked at 10
// gives 16 ms. An expired time is cleared, since it could seem recent again after the clock has
// gone round.
bool YWindowSystem::IsClickGuardActive()
{
    if (hiddenAt_ && GetTime() - *hiddenAt_ >= kClickGuardMilliseconds)
        hiddenAt_.reset();
    return hiddenAt_.has_value();
}

bool YWindowSystem::IsVisible(const YControl& window) const
{
    const YWindowDescriptor* const descriptor = YWindowDescriptor::Of(window);
    return descriptor != nullptr && descriptor->IsVisible();
}

void YWindowSystem::Activate(YControl& window)
{
    // Releasing the capture can run handlers that destroy the window, so it is checked again
    // before the descriptor is looked up.
    const YControlPointer watched(&window);
    SetMouseCapture(window, false);
    if (watched)
        WithDescriptor(window, [](YWindowDescriptor& descriptor) { descriptor.Activate(); });
}

YWindowSystem::PresentScope::PresentScope(YWindowSystem& system)
{
    if (CurrentThreadId() != system.guiThread_)
        return;
    // Keeps the system alive until the scope has ended, even if the YWindows goes meanwhile. It
    // comes before the count, which therefore stays right if this throws.
    system_ = system.shared_from_this();
    ++system.presentScopes_;
}

YWindowSystem::PresentScope::~PresentScope()
{
    if (system_ == nullptr)
        return;
    YWindowSystem& system = *system_;
    // Lowered first, so that zero below means the outermost scope. An inner scope that ends inside
    // a running section does neither and leaves its rectangles to the outer one.
    --system.presentScopes_;
    GuardEntry("YWindowSystem::PresentScope", [&system] {
        if (!YMessageLoopCounter::IsAnyRunning(system))
            system.PresentCollected();
        else if (system.presentScopes_ == 0)
            system.InvalidateCollected();
    });
}

void YWindowSystem::Invalidate(const YControl& window, const YRect& rect)
{
    YWindowDescriptor* const descriptor = YWindowDescriptor::Of(window);
    if (descriptor == nullptr)
        return;
    // The thread is tested first, so other threads never read the two fields after it, which have
    // no lock. What is invalidated during presenting goes to the system, as the lists are then in
    // use.
    if (CurrentThreadId() == guiThread_ && presentScopes_ > 0 && !isPresenting_)
        Collect(*descriptor, rect);
    else
        descriptor->Invalidate(rect);
}

// Keeps a descriptor in `collecting_` just while its `unshown` list has entries. That is why
// emptiness is tested before adding: the window is listed once, however many rectangles follow.
void YWindowSystem::Collect(YWindowDescriptor& descriptor, const YRect& rect)
{
    if (rect.IsEmpty())
        return;
    if (descriptor.unshown.empty())
        collecting_.push_back(&descriptor);
    AddCovering(descriptor.unshown, rect);
}

void YWindowSystem::PresentCollected()
{
    if (isPresenting_)
        return;
    isPresenting_ = true;
    // `presenting_` is empty here, so the swap leaves `collecting_` empty and ready for new
    // entries.
    presenting_.swap(collecting_);
    // A window that goes meanwhile leaves a null behind.
    for (std::size_t index = 0; index < presenting_.size(); ++index)
    {
        if (YWindowDescriptor* const descriptor = presenting_[index])
            PresentCollected(*descriptor);
    }
    presenting_.clear();
    isPresenting_ = false;
}

// Shows one window's rectangles, or invalidates them with the system where direct copying is not
// possible. The caller has set isPresenting_, so whatever the painting invalidates does not land
// in these lists.
void YWindowSystem::PresentCollected(YWindowDescriptor& descriptor)
{
    if (descriptor.unshown.empty())
        return;
    // `shownRects_` is empty on entry, so the descriptor starts afresh while its rectangles are
    // shown.
    shownRects_.swap(descriptor.unshown);
    YControl& window = descriptor.GetWindow();
    // With a back buffer of another size PaintWindow() would make a new one and repaint
    // everything, and copying just these rectangles would not be enough.
    if (descriptor.IsVisible() && !descriptor.IsMinimized() &&
        descriptor.backBuffer->GetSize() == window.GetCurrentSize())
    {
        const YControlPointer watched(&window);
        const YMessageLoopCounter section(*this);
        const YLockGuard guard(paintLock_);
        const std::shared_ptr<const YBitmap> backBuffer = PaintWindow(window);
        // A control that painted may have closed the window.
        const bool lives = watched && YWindowDescriptor::Of(window) == &descriptor;
        // If the window is gone or has another descriptor, `descriptor` must not be touched and
        // the rectangles are dropped. If Present() returns false, they go on to the system below.
        if (!lives || descriptor.Present(*backBuffer, shownRects_))
        {
            shownRects_.clear();
            return;
        }
    }
    for (const YRect& rect : shownRects_)
        descriptor.Invalidate(rect);
    shownRects_.clear();
}

void YWindowSystem::InvalidateCollected()
{
    for (YWindowDescriptor* const descriptor : collecting_)
    {
        for (const YRect& rect : descriptor->unshown)
            descriptor->Invalidate(rect);
        descriptor->unshown.clear();
    }
    collecting_.clear();
}

// The control travels as a bare address. It may be gone when the message arrives, so the receiver
// must check it before use.
void YWindowSystem::PostInvalidate(const YControl& control)
{
    if (YWindowDescriptor* const descriptor = YWindowDescriptor::Of(control))
        descriptor->Post(YWindowDescriptor::Posted::Invalidate, reinterpret_cast<std::uintptr_t>(&control));
}

void YWindowSystem::UpdateWindow(YControl& window)
{
    YWindowDescriptor* const collected = YWindowDescriptor::Of(window);
    if (collected != nullptr && !collected->unshown.empty() && !isPresenting_)
    {
        // The window leaves the list before its rectangles are taken, or a later round would find
        // it there with nothing to show.
        std::erase(collecting_, collected);
        isPresenting_ = true;
        PresentCollected(*collected);
        isPresenting_ = false;
    }
    WithDescriptor(window, [](YWindowDescriptor& descriptor) { descriptor.Update(); });
}

// Returns shared ownership, so the bitmap outlives a window that closes while it paints.
// PresentCollected() and CaptureWindow() hold paintLock_ around the call and while they read the
// result.
std::shared_ptr<const YBitmap> YWindowSystem::PaintWindow(YControl& window)
{
    const std::shared_ptr<YBitmap> backBuffer = YWindowDescriptor::Of(window)->backBuffer;
    YRenderer_YBitmap& renderer = window.GetStyle().GetRenderer();
    // A new bitmap holds none of the earlier drawing, so the whole window has to be marked dirty
    // before it is painted.
    if (backBuffer->GetSize() != window.GetCurrentSize())
    {
        backBuffer->Create(window.GetCurrentSize(), true);
        renderer.InvalidateControl(window, window.GetLocalRect());
    }

    // What has been drawn before a control fails is still shown.
    GuardEntry("YWindowSystemMSWindows::PaintWindow", [&] { renderer.PaintWindow(window, *backBuffer); });
    return backBuffer;
}

YBitmap YWindowSystem::CaptureWindow(YControl& window)
{
    if (YWindowDescriptor::Of(window) == nullptr)
        return {};

    const YLockGuard guard(paintLock_);
    // A copy, so that making the pixels opaque leaves the back buffer's own alpha alone.
    YBitmap picture = *PaintWindow(window.GetWindow());
    for (YColor& pixel : picture.GetColors())
        pixel.alpha = 255;
    return picture;
}

void YWindowSystem::SetTimer(YControl& control, int milliseconds)
{
    // The control's address serves as the timer's number, so a later call for the same control
    // names the same timer.
    if (YWindowDescriptor* const descriptor = YWindowDescriptor::Of(control))
        descriptor->SetTimer(reinterpret_cast<std::uintptr_t>(&control), milliseconds);
}

void YWindowSystem::SetInputEnabled(bool mouse, bool keyboard) noexcept
{
    isMouseEnabled_ = mouse;
    isKeyboardEnabled_ = keyboard;
}

void YWindowSystem::SetMouseCapture(YControl& window, bool isOn)
{
    WithDescriptor(window, [this, isOn](YWindowDescriptor& descriptor) {
        if (isOn)
            descriptor.CaptureMouse();
        else
            ReleaseCapture();
    });
}

void YWindowSystem::DropMouseCapture()
{
    const YMessageLoopCounter section(*this);
    // The flag stands only while ReleaseCapture() runs, and so covers a notice that arrives within
    // that call.
    isDroppingCapture_ = true;
    ReleaseCapture();
    isDroppingCapture_ = false;
}

void YWindowSystem::TrackMouseLeave(YControl& window)
{
    if (YWindowDescriptor* const descriptor = YWindowDescriptor::Of(window))
        descriptor->TrackMouseLeave();
}

void YWindowSystem::SetCursor(const YCursor& cursor)
{
    const YMessageLoopCounter section(*this);
    ShowCursor(cursor);
}

// With the pointer at (500, 300) and the window at (450, 280) this gives (50, 20).
// SetMousePosition() adds the corner back.
YPoint YWindowSystem::GetWindowMousePosition(const YControl& window) const
{
    // A window has no frame of the system's, so its client area begins at its corner.
    return GetScreenMousePosition() - GetRect(window).GetTopLeft();
}

void YWindowSystem::SetMousePosition(const YControl& window, YPoint point)
{
    WithDescriptor(window, [this, point](YWindowDescriptor& descriptor) {
        MovePointer(descriptor.GetRect().GetTopLeft() + point);
    });
}
