#include "gui/controls/labels/YStatic.h"

#include "gui/window/layouts/YLayoutGrid.h"

YStatic::YStatic(YControl* parent, YString labelName, const YContent& content, bool resizable)
    : YControlContent(parent, std::move(labelName), content)
{
    controlType = YControlType::Static;
    passive = true;
    tabStop = false;
    if (!resizable)
        layoutRatio.x = 0;
    InitDefaultSize();
}

YStatic& AddLabeledControl(YControl& parent, const YContent& label, YControl& control)
{
    const auto lock = parent.LockForWriting();
    YLayout& layout = GetLabelLayout(parent);
    auto& labelControl = parent.AddChild<YStatic>(control.name + "Label", label);
    labelControl.layoutRatio = {0, 0};
    control.layoutRatio.x = 100;
    control.labelControl = &labelControl;
    layout.AddLoaded(labelControl);
    layout.AddLoaded(control);
    return labelControl;
}

YLayout& GetLabelLayout(YControl& parent)
{
    YLayout* const last = parent.GetLastLayout();
    return last != nullptr ? *last : parent.AddLayout<YLayoutGrid>(2);
}
