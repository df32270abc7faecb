#include "plugin/core/automation/ParameterMainBase.h"

#include "core/text/TextUtilities.h"
#include "plugin/core/parameters/YParameterDescription.h"

#include <cmath>

ParameterMainBase::ParameterMainBase(YParameterDescription& description)
    : name(description.name), key(description.GetQualifiedLabel()), description_(description)
{
    description.adapter = this;
}

void ParameterMainBase::SetValue01(int, double value01, bool silent)
{
    if (std::isnan(value01))
        return;
    const YLockGuard guard = LockOwner();
    StoreValue01(ClampTo01(value01));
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
