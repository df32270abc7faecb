#pragma once

#include "gui/controls/buttons/YCheckBox.h"

/// A check box with a bold title above a description. Both texts are STML.
class YCheckBoxWithInfo : public YCheckBox
{
public:
    YCheckBoxWithInfo(YControl* parent, YString boxName, const YString& title, const YString& info,
                      const YCheckBinding& state = {});
};
