/*
 * Clicks on press and then from a timer, so YButton's click on release is overridden away. A
 * redraw that comes while the timer runs is taken as its tick.
 */
#include "gui/controls/buttons/YRepeaterButton.h"

namespace
{
constexpr double kAcceleration = 0.9; ///< on the interval, for each click
}

bool YRepeaterButton::HandleEvent(const YSystemEvent& event)
{
    const YControlPointer self(this);
    const bool handled = YButton::HandleEvent(event);
    if (self && !IsMouseHeld() && !IsEnterHeld())
        StopTimer();
    return handled;
}

void YRepeaterButton::Redraw()
{
    if (timerRunning)
        OnTimer();
    else
        YButton::Redraw();
}

void YRepeaterButton::StartRepeat(YPoint point)
{
    // The mouse or Enter is already repeating, so the second press must not restart it.
    if (IsMouseHeld() && IsEnterHeld())
        return;
    currentInterval_ = initialInterval;
    StartTimer(currentInterval_);
    Click(point);
}

void YRepeaterButton::OnTimer()
{
    // A window that is no longer active will not see the key come up.
    const bool isHeld = IsMouseHeld() || (IsEnterHeld() && GetWindow().active);
    if (!isHeld || !IsEnabledInTree())
    {
        StopTimer();
        return;
    }

    // From 200 the interval goes to 180, 162, 145 and on down to minimalInterval. The timer is set
    // before Click, which may destroy the button.
    currentInterval_ = std::max(static_cast<int>(currentInterval_ * kAcceleration), minimalInterval);
    StartTimer(currentInterval_);
    Click(GetMousePosition());
}
