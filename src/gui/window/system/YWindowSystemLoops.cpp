// The framework's own message loops. The host owns the real one; these run for dialogs and during long work, and must
// hand on every message that they take, since most are the host's.
#include "core/diagnostics/EntryGuard.h"
#include "core/diagnostics/ReportSink.h"
#include "gui/window/control/YControl.h"
#include "gui/window/system/YMessageLoopCounter.h"
#include "gui/window/system/YWindows.h"

namespace
{
constexpr int kMaxMessagesPerCall = 1024;
// Bounds a run of paints, timers and wake-ups, which could otherwise keep ProcessMessages() busy
// up to the limit above.
constexpr int kMaxRecurringInARow = 10;

// False once the window is gone, has lost its system window or has a result. The result is read
// under the window's lock because another thread may set it.
bool AwaitsResult(const YControlPointer& window)
{
    if (!window)
        return false;
    const auto lock = window->LockForReading();
    return window->HasNativeWindow() && window->modalResult == YModalValue::None;
}
} // namespace

void YWindowSystem::RunDeferredEvents()
{
    GuardEntry("YEventProcessor::ProcessEvents", [] { YEventProcessor::Global().ProcessEvents(); });
}

// An ordinary message sets the recurring count back to 0. With nothing but recurring ones, the
// eleventh raises it to 11 and ends the loop, and 11 is returned. Quit and Nothing break out
// before the increment and are not counted.
int YWindowSystem::ProcessMessages()
{
    int count = 0;
    {
        const YMessageLoopCounter section(*this);
        for (int recurring = 0; count < kMaxMessagesPerCall && recurring <= kMaxRecurringInARow; ++count)
        {
            const Pumped pumped = PumpMessage(false);
            // The request was meant for a loop further out, so it is posted again for that one to
            // find.
            if (pumped == Pumped::Quit)
                PostQuit();
            if (pumped == Pumped::Quit || pumped == Pumped::Nothing)
                break;
            recurring = pumped == Pumped::RecurringMessage ? recurring + 1 : 0;
        }
    }
    // Runs after this call's own counted section has closed.
    RunDeferredEvents();
    return count;
}

void YWindowSystem::RunModalLoop(YControl& window)
{
    // A handled message may destroy the YWindows, while this loop still uses the system's fields.
    const auto keepAlive = shared_from_this();
    const YControlPointer watched(&window);
    // Numbers start at 1 and grow, so a late EndModal message can be told from one for the present
    // loop.
    ModalLoop loop{++modalLoopsStarted_};
    if (const auto lock = window.LockForWriting(); window.HasNativeWindow())
        YWindowDescriptor::Of(window)->modalLoop = loop.number;

    ModalLoop* const outerLoop = std::exchange(innermostLoop_, &loop);
    while (!loop.wasWoken && AwaitsResult(watched))
    {
        const Pumped pumped = PumpMessage(true);
        if (pumped == Pumped::Quit)
            PostQuit();
        if (pumped == Pumped::Quit || pumped == Pumped::Nothing)
            break;
        RunDeferredEvents();
    }
    innermostLoop_ = outerLoop;
}

// The result is stored before the message is posted: the loop may be asleep in PumpMessage(), and
// must find the result when it wakes.
void YWindowSystem::EndModal(YControl& window, YModalValue result)
{
    if (window.modalResult != YModalValue::None)
    {
        NoOperation("YWindowSystemMSWindows::EndModal called more than once");
        return;
    }
    window.modalResult = result;
    if (YWindowDescriptor* const descriptor = YWindowDescriptor::Of(window))
        descriptor->Post(YWindowDescriptor::Posted::EndModal, descriptor->modalLoop);
}

void YWindowSystem::RunMessageLoop()
{
    const YMessageLoopCounter section(*this);
    while (owner_ != nullptr)
    {
        const Pumped pumped = PumpMessage(true);
        // Unlike the other loops this one does not repeat Quit, as it is the loop that Quit()
        // ends.
        if (pumped == Pumped::Quit || pumped == Pumped::Nothing)
            return;
        RunDeferredEvents();
    }
}

void YWindowSystem::SendForceExecuteEvents() noexcept
{
    GuardEntry("YWindowSystemMSWindows::SendForceExecuteEvents", [this] {
        // If no window accepts the message, the thread itself is woken.
        if (owner_ != nullptr && !owner_->PostExecuteEvents())
            PostWakeUp(guiThread_);
    });
}
