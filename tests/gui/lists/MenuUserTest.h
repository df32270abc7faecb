#pragma once

#include "gui/lists/menus/YMenu.h"
#include "support/gui/controls/ControlTest.h"

/// ControlTest for tests that work real menus with the mouse.
class MenuUserTest : public ControlTest
{
protected:
    /// Moves the pointer onto a row of an open menu, which selects it, and clicks there.
    void ClickMenuItem(YMenu& menu, int index)
    {
        const YPoint point = menu.GetItemRect(index).GetTopLeft() + YPoint{3, 1};
        MoveTo(menu, point);
        Click(menu, point);
    }
};
