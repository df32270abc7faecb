#pragma once

#include "gui/controls/buttons/YColorButton.h"

/// A colour button whose click lets the user choose the colour, through the pop-up service. It follows the choice
/// while that is being made, and posts `onChange` for each step and at the end.
class YColorSelectButton : public YColorButton
{
public:
    using YColorButton::YColorButton;

    void Click(YPoint point = {}) override;

private:
    void OnEditorColorChanged(YColor color);
};
