#pragma once

#include "gui/controls/YControlContent.h"

/// A field of one colour, which may also show a content. It takes no input.
class YColorBox : public YControlContent
{
public:
    /// Only a resizable box takes a share of the spare width.
    YColorBox(YControl* parent, YString boxName, const YContent& content = "", bool resizable = false);

    YSize GetContentSize() const override;
    void PaintContent(YDrawer& drawer) override;

    YStdColor colorIndex = YStdColor::Shape;
    YColor color;             ///< replaces the style's colour unless it is transparent
    std::uint8_t alpha = 255; ///< scales the alpha of either
    int cornerRadius = 0;
    int inset = 0; ///< of the field, in the content rectangle
};
