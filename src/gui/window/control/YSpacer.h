#pragma once

#include "gui/window/control/YControl.h"

/// Takes room in a layout and draws nothing.
class YSpacer : public YControl
{
public:
    /// The style scales `room`.
    YSpacer(YControl* parent, YString spacerName, YSize room) : YControl(parent, std::move(spacerName))
    {
        controlType = YControlType::Empty;
        minimalClientSize = room;
        layoutRatio = {0, 0};
    }
};
