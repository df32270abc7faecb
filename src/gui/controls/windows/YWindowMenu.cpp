/*
 * Makes a plain YWindow behave as a menu purely through inherited fields set once in the
 * constructor.
 */
#include "gui/controls/windows/YWindowMenu.h"

YWindowMenu::YWindowMenu(YString windowName) : YWindow(std::move(windowName))
{
    moveToScreenCenter = false;
    autoSaveState = false;
    cancelOnDeactivate = true;
    standardCaptionButtons = YStandardButtons::Close;
    controlType = YControlType::Menu;
    captionType = YCaptionType::None;
}
