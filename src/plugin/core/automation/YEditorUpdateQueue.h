#pragma once

#include "core/events/YEvent.h"
#include "core/threads/YLock.h"

#include <memory>
#include <vector>

class YAutomationAdapter;

/// Carries "this parameter changed" from any thread to the user-interface thread.
///
/// Whoever changes a value only files its adapter here. A thread of low priority looks at the list ten times a second
/// and posts an event, so the audio thread never needs the global lock and fast automation costs few repaints.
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
    class AutomationUpdateRequestThread;

    void RequestDelivery();
    int GetCount();
    YAutomationAdapter* TakeOldest();

    YLock lock_; ///< guards `pending_`; no other lock is taken under it
    std::vector<YAutomationAdapter*> pending_;
    YEvent<> onUpdateRequest_;
    std::unique_ptr<AutomationUpdateRequestThread> thread_;
};
