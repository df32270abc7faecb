#pragma once

#include "gui/controls/values/YDraggableValue.h"

/// The smallest value control: a field that shows the text over a faint bar and is dragged vertically.
class YValueButton : public YDraggableValue
{
public:
    YValueButton(YControl* parent, YString buttonName, YOwnedPointer<YValue> value = {});

    /// Selects the next item of a discrete value (1) or the previous one (-1), wrapping around.
    void Cycle(int direction);

    YStretch GetStretchDirections() const override { return YStretch::Across; }
    void GetHelp(YXMLItem& document) const override;
    YStdCursor GetCursor(YPoint localPoint, const YCursor*& ownCursor) const override;

    bool menuMode = false;  ///< a left click opens the menu; set from the start for a value of 1 to 19 items
    bool cycleMode = false; ///< left and right clicks step through the items

protected:
    bool HandleGesture(const YSystemEvent& event, Drag drag) override;

private:
    void OnLeftClick(const YSystemEvent& event);
};
