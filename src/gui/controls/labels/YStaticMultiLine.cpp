#include "gui/controls/labels/YStaticMultiLine.h"

YStaticMultiLine::YStaticMultiLine(YControl* parent, YString labelName, const YContent& content)
    : YStatic(parent, std::move(labelName), content, true)
{
    if (HasFlags(content->textFlags, TextLayoutFlags::SingleLine))
        EditContent().textFlags = WithFlags(content->textFlags, TextLayoutFlags::SingleLine, false);
}
