/*
 * Records the controls and windows along the chain of owners as pointers that become null, so that
 * one later scan tells whether any of them was destroyed.
 */
#include "gui/window/control/YOwnerWatch.h"

#include "gui/window/control/YControl.h"

#include <algorithm>

YOwnerWatch::YOwnerWatch(YControl* owner)
{
    for (YControl* control = owner; control != nullptr; control = control->GetWindow().GetOwnerWindow())
    {
        chain_.emplace_back(control);
        if (&control->GetWindow() != control)
            chain_.emplace_back(&control->GetWindow());
    }
}

bool YOwnerWatch::HasGone() const noexcept
{
    return std::ranges::any_of(chain_, [](const YControlPointer& control) { return !control; });
}
