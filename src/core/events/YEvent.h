#pragma once

#include "core/containers/IndexCheck.h"
#include "core/events/YCallback.h"
#include "core/events/YEventProcessor.h"
#include "core/threads/YGlobalLockGuard.h"

#include <algorithm>

/// An event whose handlers are called at once, or later by the thread that runs a YEventProcessor.
///
/// Any thread may post. Once the lists have grown to their working size, posting allocates nothing. A destroyed
/// event leaves its queue, and its pending firings never run. `Params` has a member `YEventProcessor* processor`.
template <typename Params = YOnNotifyParams, typename Handler = YHandlerNoAdditionals>
class YEvent : public YCallback<Params, Handler>, private YDeferredEvent
{
public:
    ~YEvent() override { CancelPending(); }

    /// Posts to the processor that the parameters name; without one, calls the handlers at once.
    void Fire(const Params& params = {})
    {
        if (params.processor != nullptr)
            Post(*params.processor, params);
        else
            this->Call(params);
    }

    /// A handler that passes another event on as this one, keeping its sender and its timing:
    ///
    ///     list.onSelect.Connect(&onChange, &YEvent<>::Relay);
    void Relay(const Params& params) { Fire(params); }

    /// Queues one firing for the user-interface thread. Without handlers it queues nothing and returns false.
    bool Post(const Params& params = {}) { return Post(YEventProcessor::Global(), params); }

    bool Post(YEventProcessor& processor, const Params& params)
    {
        const YGlobalLockGuard guard;
        if (!this->HasHandlers())
            return false;
        pending_.emplace_back(params).processor = &processor;
        processor.Attach(this);
        return true;
    }

    /// Runs the oldest pending firing now, ahead of its turn in the queue. Throws YException if there is none.
    void Execute()
    {
        YGlobalLockGuard guard;
        if (pending_.empty())
            ThrowIndexOutOfRange();
        YEventProcessor& processor = *pending_.front().processor;
        processor.Detach(this);
        RunOldest(processor, guard);
    }

    bool HasPending() const
    {
        const YGlobalLockGuard guard;
        return !pending_.empty();
    }

    void CancelPending()
    {
        CancelPendingIf([](const Params&) { return true; });
    }

    /// Drops the pending firings that `unwanted` picks, such as those that name an item about to be deleted.
    template <typename Predicate>
    void CancelPendingIf(Predicate unwanted)
    {
        const YGlobalLockGuard guard;
        for (size_t index = pending_.size(); index-- > 0;)
        {
            const auto firing = pending_.begin() + static_cast<std::ptrdiff_t>(index);
            if (unwanted(std::as_const(*firing)))
            {
                const auto earlier = std::ranges::count(pending_.begin(), firing, firing->processor, ProcessorOf);
                firing->processor->Detach(this, earlier);
                pending_.erase(firing);
            }
        }
    }

private:
    static const YEventProcessor* ProcessorOf(const Params& params) { return params.processor; }

    void RunOldest(const YEventProcessor& processor, YGlobalLockGuard& held) override
    {
        const auto oldest = std::ranges::find(pending_, &processor, ProcessorOf);
        const Params params = std::move(*oldest);
        pending_.erase(oldest);
        const auto handlers = this->TakeSnapshot();
        held.Release();
        YEventBase::Dispatch(handlers, &params);
    }

    void DropPendingOf(const YEventProcessor& processor) override
    {
        std::erase_if(pending_, [&processor](const Params& params) { return params.processor == &processor; });
    }

    std::vector<Params> pending_; ///< oldest first, each with one entry in its processor's queue
};
