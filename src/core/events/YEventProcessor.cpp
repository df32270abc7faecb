#include "core/events/YEventProcessor.h"

#include "core/threads/YGlobalLockGuard.h"

#include <algorithm>

YEventProcessor& YEventProcessor::Global()
{
    static YEventProcessor processor;
    return processor;
}

YEventProcessor::~YEventProcessor()
{
    const YGlobalLockGuard guard;
    for (YDeferredEvent* event : queue_)
        event->DropPendingOf(*this);
}

void YEventProcessor::ProcessEvents()
{
    for (;;)
    {
        YGlobalLockGuard guard;
        if (queue_.empty())
            return;
        YDeferredEvent* const event = queue_.front();
        queue_.erase(queue_.begin());

        // The event lets go of the lock itself, once it no longer matters whether another thread destroys it.
        event->RunOldest(*this, guard);
    }
}

bool YEventProcessor::HasPendingEvents() const
{
    const YGlobalLockGuard guard;
    return !queue_.empty();
}

void YEventProcessor::Attach(YDeferredEvent* event)
{
    queue_.push_back(event);
}

void YEventProcessor::Detach(YDeferredEvent* event, std::ptrdiff_t earlier)
{
    auto entry = std::ranges::find(queue_, event);
    for (; earlier > 0; --earlier)
        entry = std::ranges::find(entry + 1, queue_.end(), event);
    queue_.erase(entry);
}
