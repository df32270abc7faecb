#pragma once

#include "gui/controls/labels/YStatic.h"

/// A label whose text wraps, whatever its flags said, and that stretches both ways.
class YStaticMultiLine : public YStatic
{
public:
    YStaticMultiLine(YControl* parent, YString labelName, const YContent& content = "");
};
