#pragma once

#include "gui/window/control/YWindow.h"

/// The window of a context menu: it has no caption, remembers nothing, and is cancelled when it loses the focus.
/// Fill it, place it with PlaceWindowAt() and show it modally.
class YWindowMenu : public YWindow
{
public:
    explicit YWindowMenu(YString windowName);
};
