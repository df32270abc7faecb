#include "gui/controls/labels/YColorBox.h"

#include "gui/graphics/drawers/YDrawer.h"

YColorBox::YColorBox(YControl* parent, YString boxName, const YContent& content, bool resizable)
    : YControlContent(parent, std::move(boxName), content)
{
    controlType = YControlType::NoBackground;
    passive = true;
    tabStop = false;
    layoutRatio.x = resizable ? layoutRatio.x : 0;
    InitDefaultSize();
}

YSize YColorBox::GetContentSize() const
{
    return GetContent().IsEmpty() ? YSize{1, 1} : YControlContent::GetContentSize();
}

void YColorBox::PaintContent(YDrawer& drawer)
{
    const YRect field = contentRect.Inset(inset, inset);
    const YColor base = color.alpha != 0 ? color : drawer.GetStdColor(colorIndex);
    const YColor fill = base.WithScaledAlpha(alpha).WithScaledAlpha(drawer.GetStateMetric());
    if (cornerRadius == 0)
        drawer.FillRectangle(field, fill);
    else
        drawer.FillRoundRectangle(field, cornerRadius, fill);

    if (!GetContent().IsEmpty())
        YControlContent::PaintContent(drawer);
}
