#include "core/events/YEventBase.h"

#include "core/containers/IndexCheck.h"
#include "core/threads/SystemThread.h"
#include "core/threads/YGlobalLockGuard.h"

#include <algorithm>

struct YEventBase::HandlerRecord
{
    HandlerRecord(YEventTarget* handlerTarget, Invoker invoker) : target(handlerTarget), invoke(std::move(invoker)) {}

    YEventTarget* target;
    Invoker invoke;
    std::atomic<bool> removed = false; ///< tells the snapshots that still hold the record
};

namespace
{
class SpinGuard
{
public:
    explicit SpinGuard(std::atomic_flag& busy) : busy_(busy)
    {
        while (busy_.test_and_set(std::memory_order_acquire))
            YieldThread();
    }

    ~SpinGuard() { busy_.clear(std::memory_order_release); }

private:
    std::atomic_flag& busy_;
};
} // namespace

YEventBase::~YEventBase()
{
    RemoveAllHandlers();
}

int YEventBase::GetHandlerCount() const noexcept
{
    const Snapshot handlers = TakeSnapshot();
    return handlers != nullptr ? static_cast<int>(handlers->size()) : 0;
}

void YEventBase::RemoveHandlersOf(YEventTarget* target)
{
    RemoveHandlersIf([target](const HandlerRecord& handler) { return handler.target == target; });
}

void YEventBase::RemoveHandlerAt(int index)
{
    const YGlobalLockGuard guard;
    CheckIndex(index, GetHandlerCount());
    const HandlerRecord* const unwanted = (*handlers_)[static_cast<size_t>(index)].get();
    RemoveHandlersIf([unwanted](const HandlerRecord& handler) { return &handler == unwanted; });
}

void YEventBase::RemoveAllHandlers()
{
    RemoveHandlersIf([](const HandlerRecord&) { return true; });
}

void YEventBase::AddInvoker(YEventTarget* target, Invoker invoker)
{
    const YGlobalLockGuard guard;
    HandlerList handlers = handlers_ != nullptr ? *handlers_ : HandlerList();
    handlers.push_back(std::make_shared<HandlerRecord>(target, std::move(invoker)));
    Publish(std::move(handlers));
    target->AttachUnique(this);
}

YEventBase::Snapshot YEventBase::TakeSnapshot() const noexcept
{
    const SpinGuard guard(handlersBusy_);
    return handlers_;
}

void YEventBase::Dispatch(const Snapshot& handlers, const void* params)
{
    if (handlers == nullptr)
        return;
    for (const auto& handler : *handlers)
    {
        if (!handler->removed)
            handler->invoke(params);
    }
}

void YEventBase::Publish(HandlerList handlers)
{
    Snapshot replacement = handlers.empty() ? nullptr : std::make_shared<const HandlerList>(std::move(handlers));
    const SpinGuard guard(handlersBusy_);
    handlers_.swap(replacement);
}

void YEventBase::RemoveHandlersIf(const std::function<bool(const HandlerRecord&)>& unwanted)
{
    const YGlobalLockGuard guard;
    const Snapshot before = handlers_;
    if (before == nullptr)
        return;

    HandlerList kept;
    for (const auto& handler : *before)
    {
        if (unwanted(*handler))
            handler->removed = true;
        else
            kept.push_back(handler);
    }

    for (const auto& handler : *before)
    {
        const auto sameTarget = [&handler](const auto& other) { return other->target == handler->target; };
        if (handler->removed && std::ranges::none_of(kept, sameTarget))
            handler->target->Detach(this);
    }
    Publish(std::move(kept));
}
