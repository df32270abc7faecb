/*
 * Ties an adapter to its record and sends every position along one path: StorePosition() converts
 * it for the kind of value, then Notify() tells the listeners.
 */
#include "plugin/core/automation/ParameterMainBase.h"

#include "core/text/TextUtilities.h"
#include "plugin/core/parameters/YParameterDescription.h"

ParameterMainBase::ParameterMainBase(YParameterDescription& description)
    : name(description.name), key(description.GetQualifiedLabel()), description_(description)
{
    description.adapter = this;
}

void ParameterMainBase::SetPosition(int, const YPosition& position, bool silent)
{
    if (!position.IsNumber())
        return;
    // Held across both calls, so that Notify() runs before another holder of the lock can replace
    // the value just stored.
    const YLockGuard guard = LockOwner();
    StorePosition(position);
    Notify(silent);
}

YString ParameterMainBase::GetGroupName(int) const
{
    return JoinWithDash(JoinWithDash(groupName, key), groupTitle);
}

YString ParameterMainBase::GetHostTitle(int index) const
{
    YString title = GetParameterID(index);
    return title.IsEmpty() ? description_.identifier : title;
}

bool ParameterMainBase::IsRandomizable() const
{
    return description_.flags.randomizable;
}
