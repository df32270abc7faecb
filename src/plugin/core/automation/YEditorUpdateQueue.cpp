/*
 * Collects changed adapters under a lock and passes them on in the order of their filing. Add()
 * raises a flag that wakes the throttled thread, RequestDelivery() posts an event from there, and
 * Deliver() takes the adapters out and updates their editors. The queue holds plain pointers, so
 * an adapter must not be deleted while it waits here.
 */
#include "plugin/core/automation/YEditorUpdateQueue.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/threads/YLockGuard.h"
#include "core/threads/YThrottledThread.h"
#include "gui/window/system/YWindows.h"
#include "plugin/core/automation/YAutomationAdapter.h"

#include <algorithm>

namespace
{
constexpr std::uint32_t kUpdateInterval = 100; ///< least milliseconds between two update events
} // namespace

YEditorUpdateQueue::YEditorUpdateQueue()
{
    onUpdateRequest_.Connect(this, &YEditorUpdateQueue::Deliver);
}

YEditorUpdateQueue::~YEditorUpdateQueue() = default;

void YEditorUpdateQueue::Reserve(int adapterCount)
{
    const YLockGuard guard(lock_);
    pending_.reserve(adapterCount);
}

void YEditorUpdateQueue::Add(YAutomationAdapter& adapter)
{
    const YLockGuard guard(lock_);
    // An adapter that is still waiting needs no second wake, since its first filing raised the
    // flag.
    if (std::ranges::find(pending_, &adapter) != pending_.end())
        return;
    pending_.push_back(&adapter);
    filed_.Raise();
}

void YEditorUpdateQueue::Clear()
{
    const YLockGuard guard(lock_);
    pending_.clear();
}

void YEditorUpdateQueue::Deliver()
{
    // One at a time, because an update may delete other adapters. Those filed meanwhile wait for the next round.
    for (int remaining = GetCount(); remaining > 0; --remaining)
    {
        // Null when Clear() has emptied the queue since the count was taken.
        if (YAutomationAdapter* const adapter = TakeOldest())
            GuardEntry("YAudioPlugin::AutomationAdapter::UpdateEditor", [adapter] { adapter->UpdateEditor(); });
    }
}

void YEditorUpdateQueue::Start()
{
    if (!thread_)
        thread_ =
            std::make_unique<YThrottledThread>("YAudioPlugin::AutomationUpdateRequestThread", filed_, kUpdateInterval,
                                               YThread::Priority::Lowest, [this] { RequestDelivery(); });
}

void YEditorUpdateQueue::Stop()
{
    thread_.reset();
    // Only after the thread has ended, or it could post another event behind this call.
    onUpdateRequest_.CancelPending();
}

void YEditorUpdateQueue::RequestDelivery()
{
    // The adapters that raised the flag may have been delivered or cleared by now.
    if (GetCount() == 0)
        return;
    // One waiting event is enough, because Deliver() counts what is filed when it runs.
    if (!onUpdateRequest_.HasPending())
        onUpdateRequest_.Post();
    MarkDeferredEventsPending();
}

int YEditorUpdateQueue::GetCount()
{
    const YLockGuard guard(lock_);
    return static_cast<int>(pending_.size());
}

// The lock is released on return, so UpdateEditor() runs without it and may itself file adapters.
YAutomationAdapter* YEditorUpdateQueue::TakeOldest()
{
    const YLockGuard guard(lock_);
    if (pending_.empty())
        return nullptr;
    YAutomationAdapter* const adapter = pending_.front();
    pending_.erase(pending_.begin());
    return adapter;
}
