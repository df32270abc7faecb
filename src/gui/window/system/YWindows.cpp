/*
 * Holds the one current user interface in an atomic pointer and keeps the list of its system
 * windows. The constructor ties window system, style and two helper threads together, and the
 * destructor takes them apart in an order that matters. Other threads raise a flag after posting
 * an event; the force-execute thread answers it by having the window system post a wake-up,
 * through a listed window if one accepts it. The list has its own lock, as that thread reads it
 * too.
 */
#include "gui/window/system/YWindows.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/threads/YLockGuard.h"
#include "core/threads/YThrottledThread.h"
#include "core/threads/YWakeFlag.h"
#include "gui/window/control/YControl.h"
#include "gui/window/painting/YControlInvalidator.h"
#include "gui/window/style/YStyle.h"

namespace
{
/// The force-execute thread posts at most once in this many milliseconds, however often events are posted.
constexpr std::uint32_t kForceExecuteInterval = 10;

std::atomic<YWindows*> currentWindows = nullptr;

/// Raised by any thread that has posted an event. It is made when the library loads and outlives every user
/// interface, so that raising it never waits and is always safe.
YWakeFlag eventsPending;
} // namespace

void MarkDeferredEventsPending() noexcept
{
    eventsPending.Raise();
}

YWindows::YWindows(YModule& module, std::unique_ptr<YStyle> defaultStyle, std::unique_ptr<YWindowSystem> system,
                   Threads threads)
    : module_(module),
      system_(system != nullptr ? std::move(system) : YWindowSystem::Create()),
      defaultStyle_(std::move(defaultStyle))
{
    // The style's definition is loaded with a system that already knows its owner and thread.
    system_->Initialize(*this);
    defaultStyle_->LoadDefinition(*this);
    if (threads == Threads::Start)
    {
        invalidatorThread_ = std::make_unique<YThrottledThread>(
            "YControlInvalidatorThread::Thread", YControlInvalidator::GetPendingFlag(), YControlInvalidator::kInterval,
            YThread::Priority::Idle, YControlInvalidator::ProcessAll);
        forceExecuteThread_ = std::make_unique<YThrottledThread>("YWindows::YForceExecuteEventsThread", eventsPending,
                                                                 kForceExecuteInterval, YThread::Priority::Low,
                                                                 [this] { system_->SendForceExecuteEvents(); });
    }
    // Set last, so that a constructor that throws leaves no pointer to a half-made object.
    currentWindows = this;
}

YWindows::~YWindows()
{
    // The threads go first, since the force-execute one calls through system_.
    invalidatorThread_.reset();
    forceExecuteThread_.reset();

    // Each turn looks up the newest window again, because destroying it takes it off the list,
    // possibly with others. This must precede Shutdown(), after which the system no longer reports
    // removed windows and the list would not empty.
    while (!descriptors_.IsEmpty())
    {
        YControl& window = descriptors_.Last()->GetWindow();
        window.paintingEnabled = false;
        GuardEntry("YWindows::~YWindows", [&window] { window.DetachFromRendererRecursive(); });
        window.DestroyNativeWindow();
    }

    system_->Shutdown();
    defaultStyle_.reset();
    YWindows* self = this;
    // Clears the pointer only if it still names this object, not one set by Adopt() or a later
    // constructor.
    currentWindows.compare_exchange_strong(self, nullptr);
}

YWindows* YWindows::TryGet() noexcept
{
    return currentWindows;
}

YWindows& YWindows::Get()
{
    YWindows* const windows = TryGet();
    if (windows == nullptr)
        ThrowError(YErrorCode::NotInitialized, "The user interface has not been created.");
    return *windows;
}

void YWindows::Adopt(YWindows* windows) noexcept
{
    currentWindows = windows;
}

// Returns a copy made under the lock, so the caller can destroy windows while walking it. The lock
// does not keep the controls alive afterwards.
YArray<YControl*> YWindows::GetWindowList() const
{
    const YLockGuard guard(listLock_);
    YArray<YControl*> windows;
    for (const YWindowDescriptor* descriptor : descriptors_)
        windows.Add(&descriptor->GetWindow());
    return windows;
}

void YWindows::AddWindow(YWindowDescriptor& descriptor)
{
    const YLockGuard guard(listLock_);
    descriptors_.Add(&descriptor);
}

void YWindows::RemoveWindow(YWindowDescriptor& descriptor)
{
    const YLockGuard guard(listLock_);
    descriptors_.Remove(&descriptor);
}

// Stops at the first window that accepts the message. False means that the list is empty or that
// none did. The lock keeps descriptors from leaving the list meanwhile.
bool YWindows::PostExecuteEvents() const
{
    const YLockGuard guard(listLock_);
    return std::ranges::any_of(descriptors_, [](YWindowDescriptor* descriptor) {
        return descriptor->Post(YWindowDescriptor::Posted::ExecuteEvents, 0);
    });
}

void YWindows::SetCursorOverride(std::optional<YStdCursor> cursor)
{
    cursorOverride_ = cursor;
    RefreshCursorAtMouse();
}

void YWindows::RefreshCursorAtMouse()
{
    if (YControl* const window = system_->GetActiveFrameworkWindow())
        window->RefreshMouseCursor();
}

// The old value is saved before the new one is set, so scopes nest: a dialog's scope with none
// inside a wait cursor's scope brings the wait cursor back when it ends.
YCursorOverrideScope::YCursorOverrideScope(std::optional<YStdCursor> cursor)
    : previous_(YWindows::Get().GetCursorOverride())
{
    YWindows::Get().SetCursorOverride(cursor);
}

YCursorOverrideScope::~YCursorOverrideScope()
{
    // Get() throws if the user interface has gone by now, and an exception must not leave a
    // destructor.
    GuardEntry("SetGlobalCursorOverride", [this] { YWindows::Get().SetCursorOverride(previous_); });
}
