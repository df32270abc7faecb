#pragma once

#include "gui/controls/values/YControlValue.h"

/// A field with two arrow buttons, "Down" and "Up", that step through a value. A click on the field opens its menu.
class YSwitcher : public YControlValue
{
public:
    YSwitcher(YControl* parent, YString switcherName, YOwnedPointer<YValue> value = {});

    YStretch GetStretchDirections() const override { return YStretch::Across; }
    void GetHelp(YXMLItem& document) const override;
    bool IsFocusable() const override { return true; }
    bool HandleEvent(const YSystemEvent& event) override;
    YStdCursor GetCursor(YPoint localPoint, const YCursor*& ownCursor) const override;

private:
    void AddArrowButton(YString buttonName, YStdIcon icon, int direction);
    bool HandleKey(const YSystemEvent& event);
    void StepOnce(int direction);
};
