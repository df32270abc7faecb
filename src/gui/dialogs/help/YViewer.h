#pragma once

#include "gui/controls/scrolling/YScroller.h"

class YContent;

/// Shows one content, usually rich text, which wraps at the viewer's width and scrolls down.
class YViewer : public YScroller
{
public:
    /// With `autoSize` it asks room for the whole text, in about the screen's proportions and up to half its sides.
    YViewer(YControl* parent, YString viewerName, const YContent& content, bool autoSize);

private:
    YSize ChooseSize(const YContent& content) const;
};
