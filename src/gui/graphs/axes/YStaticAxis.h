#pragma once

#include "gui/graphs/axes/YAxisRenderer.h"
#include "gui/window/control/YControl.h"

/// A scale beside another control: the labels of an axis renderer with a tick at each, horizontal when the control is
/// wider than high. The renderer belongs to the owner and must outlive the control.
class YStaticAxis : public YControl
{
public:
    YStaticAxis(YControl* parent, YString axisName, YAxisRenderer* axisRenderer);

    void PaintContent(YDrawer& drawer) override;

    YAxisRenderer* renderer;
    YAxisSettings settings;
};
