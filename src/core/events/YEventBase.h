#pragma once

#include "core/events/YEventTarget.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

/// The handler list of YCallback and YEvent, whatever their parameters. It is a target itself, so that one event
/// can relay another. Any thread may change the list; the global lock guards that.
class YEventBase : public YEventTarget
{
public:
    ~YEventBase() override;

    YEventBase(const YEventBase&) = delete;
    YEventBase& operator=(const YEventBase&) = delete;

    int GetHandlerCount() const noexcept;
    bool HasHandlers() const noexcept { return GetHandlerCount() > 0; }

    void RemoveHandlersOf(YEventTarget* target);

    /// Throws YException for an index outside the list.
    void RemoveHandlerAt(int index);
    void RemoveAllHandlers();

protected:
    using Invoker = std::function<void(const void* params)>;

    struct HandlerRecord;
    using HandlerList = std::vector<std::shared_ptr<HandlerRecord>>;

    /// The handlers at one moment; null when there are none. A list is replaced, never edited, so taking a snapshot
    /// allocates nothing, and it stays whole whatever the handlers do to the event.
    using Snapshot = std::shared_ptr<const HandlerList>;

    YEventBase() = default;

    void AddInvoker(YEventTarget* target, Invoker invoker);
    Snapshot TakeSnapshot() const noexcept;

    /// Calls the handlers in order, skipping those that have been removed or whose event has died meanwhile.
    static void Dispatch(const Snapshot& handlers, const void* params);

private:
    void Publish(HandlerList handlers);
    void RemoveHandlersIf(const std::function<bool(const HandlerRecord&)>& unwanted);

    Snapshot handlers_;
    mutable std::atomic_flag handlersBusy_; ///< held only to copy the pointer, so firing needs no global lock
};
