#pragma once

#include "gui/controls/edit/YEdit.h"

/// An edit that starts out multi-line, and takes the height that its layout offers.
class YMultiLineEdit : public YEdit
{
public:
    YMultiLineEdit(YControl* parent, YString editName, YString text = {}, bool showKeyButton = true)
        : YEdit(parent, std::move(editName), std::move(text), showKeyButton)
    {
        SetMultiLine(true);
        layoutRatio.y = 100;
    }
};
