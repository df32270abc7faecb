#include "core/events/YEventTarget.h"

#include "core/events/YEventBase.h"
#include "core/threads/YGlobalLockGuard.h"

#include <algorithm>

YEventTarget::~YEventTarget()
{
    DisconnectFromEvents();
}

void YEventTarget::DisconnectFromEvents()
{
    const YGlobalLockGuard guard;
    while (!events_.empty())
        events_.back()->RemoveHandlersOf(this);
}

void YEventTarget::AttachUnique(YEventBase* event)
{
    if (std::ranges::find(events_, event) == events_.end())
        events_.push_back(event);
}

void YEventTarget::Detach(YEventBase* event)
{
    std::erase(events_, event);
}
