#pragma once

#include "core/events/YEvent.h"
#include "core/threads/YLock.h"
#include "core/threads/YWakeFlag.h"

#include <memory>
#include <vector>

class YAutomationAdapter;
class YThrottledThread;

/// Carries "this parameter changed" from any thread to the user-interface thread.
///
/// Whoever changes a value only files its adapter here. A thread of low priority wakes when one is filed and posts an
/// event, at most ten times a second, so the audio thread never needs the global lock, fast automation costs few
/// repaints, and an idle plug-in costs nothing.
class YEditorUpdateQueue : public YEventTarget
{
public:
    YEditorUpdateQueue();
    ~YEditorUpdateQueue() override;

    /// Makes room for that many adapters, so that Add() does not allocate.
    void Reserve(int adapterCount);

    /// An adapter is held once, however often it is added.
    void Add(YAutomationAdapter& adapter);

    /// Forgets every adapter. Call it before one is deleted.
    void Clear();

    /// Calls UpdateEditor() of the adapters filed so far, in their order. User-interface thread.
    void Deliver();

    /// Start() does nothing while the thread runs; Stop() waits for it.
    void Start();
    void Stop();

private:
    void RequestDelivery();
    int GetCount();
    YAutomationAdapter* TakeOldest();

    YLock lock_; ///< guards `pending_`; no other lock is taken under it
    std::vector<YAutomationAdapter*> pending_;
    YWakeFlag filed_; ///< raised when an adapter joins `pending_`
    YEvent<> onUpdateRequest_;
    std::unique_ptr<YThrottledThread> thread_;
};
