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

// Kept in address order: a target such as a plug-in's controller set holds hundreds of events, each of which is
// attached while the plug-in is built and detached while it is destroyed.
void YEventTarget::AttachUnique(YEventBase* event)
{
    const auto place = std::ranges::lower_bound(events_, event);
    if (place == events_.end() || *place != event)
        events_.insert(place, event);
}

void YEventTarget::Detach(YEventBase* event)
{
    const auto place = std::ranges::lower_bound(events_, event);
    if (place != events_.end() && *place == event)
        events_.erase(place);
}
