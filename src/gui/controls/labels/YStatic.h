#pragma once

#include "gui/controls/YControlContent.h"

/// A label. It takes no input and shows its parent's cursor.
class YStatic : public YControlContent
{
public:
    /// Only a resizable label takes a share of the spare width.
    YStatic(YControl* parent, YString labelName, const YContent& content = "", bool resizable = false);
};

/// The parent's last layout. One that has none gets a grid of two columns.
YLayout& GetLabelLayout(YControl& parent);

/// Puts a new label and then `control`, a child of `parent`, into that layout. The label is shown and enabled together
/// with the control.
YStatic& AddLabeledControl(YControl& parent, const YContent& label, YControl& control);
