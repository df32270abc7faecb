#pragma once

#include "gui/window/control/YControl.h"

/// A control that is a window from the start. See YControl::CreateWindow().
class YWindow : public YControl
{
public:
    explicit YWindow(YString windowName, YControl* owner = nullptr, const YString& title = {}, YSize unscaledSize = {})
        : YControl(nullptr, std::move(windowName))
    {
        CreateWindow(owner, title, false, {}, unscaledSize);
    }
};
