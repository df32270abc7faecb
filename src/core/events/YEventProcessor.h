#pragma once

#include "core/object/YObject.h"

#include <cstddef>
#include <vector>

class YEventProcessor;
class YGlobalLockGuard;

/// What a YEventProcessor needs of the events in its queue. Both operations are entered under the global lock.
class YDeferredEvent
{
protected:
    ~YDeferredEvent() = default;

private:
    friend class YEventProcessor;

    /// Takes the oldest firing posted to `processor`, releases `held` and calls the handlers.
    virtual void RunOldest(const YEventProcessor& processor, YGlobalLockGuard& held) = 0;

    /// Forgets the firings posted to a processor that is being destroyed.
    virtual void DropPendingOf(const YEventProcessor& processor) = 0;
};

/// A queue of posted events. Any thread may post; one thread runs the queue.
class YEventProcessor : public YObject
{
public:
    /// The library's deferred-event queue, which the user-interface thread runs.
    static YEventProcessor& Global();

    YEventProcessor() = default;
    ~YEventProcessor() override;

    YEventProcessor(const YEventProcessor&) = delete;
    YEventProcessor& operator=(const YEventProcessor&) = delete;

    /// Runs the queue until it is empty, events posted meanwhile included. Handlers run without the global lock and
    /// may call this again. If one throws, the exception reaches the caller and the rest waits for the next run.
    void ProcessEvents();

    bool HasPendingEvents() const;

    /// Called by a thread that has just posted its end here, for a processor whose own thread may be asleep.
    virtual void WakeUp() {}

private:
    template <typename Params, typename Handler>
    friend class YEvent;

    /// Adds an entry. The caller holds the global lock.
    void Attach(YDeferredEvent* event);

    /// Removes the event's entry that has `earlier` entries of the same event before it. Likewise under the lock.
    void Detach(YDeferredEvent* event, std::ptrdiff_t earlier = 0);

    std::vector<YDeferredEvent*> queue_; ///< one entry for each post, oldest first
};
