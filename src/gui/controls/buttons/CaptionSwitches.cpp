/*
 * Carries a click on a caption's real button to its record, and from there to handlers that may
 * enable or disable the owner's children.
 */
#include "gui/controls/buttons/CaptionSwitches.h"

#include "gui/controls/buttons/YButton.h"
#include "gui/window/control/YCaptionButton.h"

void SyncCaptionButtonValue(YControl& owner, const YButton& button, YCaptionButton& record)
{
    // Must come before the call: SetBoundStateFlag() reads the new state from the record.
    record.switched.Set(button.IsSwitched());
    record.onClick.Call({{&owner}, &record});
}

void SetBoundStateFlag(const YOnItemParams<YCaptionButton*>& click)
{
    auto& owner = dynamic_cast<YControl&>(*click.sender);
    owner.childrenEnabled = click.item->switched.Get();
    owner.UpdateLayout();
}
