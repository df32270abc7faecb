#pragma once

#include "gui/controls/buttons/YButton.h"

/// A button with a bold title above a description, and an icon beside them. Both texts are STML.
class YButtonWithInfo : public YButton
{
public:
    YButtonWithInfo(YControl* parent, YString buttonName, const YString& title, const YString& info,
                    std::optional<YStdIcon> icon = {});
};
