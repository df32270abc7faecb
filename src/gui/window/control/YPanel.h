#pragma once

#include "gui/window/control/YControl.h"

/// Holds other controls and takes no input itself.
class YPanel : public YControl
{
public:
    explicit YPanel(YControl* parent, YString panelName = {}, bool framed = true)
        : YControl(parent, std::move(panelName))
    {
        tabStop = false;
        passive = true;
        controlType = framed ? YControlType::Panel : YControlType::Empty;
        InitDefaultSize();
    }
};

/// A panel that draws nothing.
class YContainer : public YPanel
{
public:
    explicit YContainer(YControl* parent, YString containerName = {}) : YPanel(parent, std::move(containerName), false)
    {
    }
};
