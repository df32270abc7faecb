#pragma once

#include "gui/controls/values/YDraggableValue.h"

/// A dial of a fixed size, turned by dragging vertically. The style draws it; the value's text lies over it.
class YRotator : public YDraggableValue
{
public:
    YRotator(YControl* parent, YString rotatorName, YOwnedPointer<YValue> value = {});

    void GetHelp(YXMLItem& document) const override;
    YStdCursor GetCursor(YPoint localPoint, const YCursor*& ownCursor) const override;

protected:
    YRotator(YControl* parent, YString rotatorName, YControlType type, YOwnedPointer<YValue> value);

    bool HandleGesture(const YSystemEvent& event, Drag drag) override;
};
