/*
 * Measures, paints and describes a content, and asks GetContentCopy() for it each time, so a
 * subclass that overrides this method changes size, picture and tip together. Methods that hold
 * the lock call others that take it again, so the code relies on a lock that can be nested.
 */
#include "gui/controls/YControlContent.h"

#include "gui/window/style/YDrawerUsingStyle.h"

// OnContentChanged() is not called here: a virtual call from this constructor could not reach the
// override of a subclass.
YControlContent::YControlContent(YControl* parent, YString controlName, const YContent& content)
    : YControl(parent, std::move(controlName)), content_(content)
{
}

void YControlContent::SetContent(const YContent& content)
{
    const auto lock = LockForWriting();
    content_ = content;
    // The hook works on the stored content, before the repaint is requested and under the same
    // lock, so no reader that takes the lock sees the content unadjusted.
    OnContentChanged(content_);
    Invalidate();
}

YContent YControlContent::GetContentCopy() const
{
    const auto lock = LockForReading();
    return content_;
}

void YControlContent::LoadAttributes(const YXMLItem& element)
{
    YControl::LoadAttributes(element);
    content_.Edit().LoadAttributes(element);
}

YSize YControlContent::GetContentSize() const
{
    return MeasureContent(GetContentCopy());
}

YSize YControlContent::MeasureContent(const YContent& content) const
{
    const YControlDrawer drawer(*this);
    return plastic ? YSize{content.GetWidth(drawer), content.GetHeight(drawer)} : content.Measure(drawer);
}

int YControlContent::ComputePlasticSize(YDirection given, int length) const
{
    const auto lock = LockForReading();
    const YControlDrawer drawer(*this);
    const YContent content = GetContentCopy();
    return given == YDirection::Across ? content.GetHeightForWidth(drawer, length)
                                       : content.GetWidthForHeight(drawer, length);
}

void YControlContent::PaintBackground(YDrawer& drawer)
{
    if (!pressedLook)
    {
        YControl::PaintBackground(drawer);
        return;
    }

    const YColor color = drawer.GetStdColor(YStdColor::Shape).Inverted();
    // The 1 added to the metric lets 255 keep the full alpha: an alpha of 200 stays 200 at 255,
    // becomes 100 at 127 and 0 at 0.
    drawer.FillRectangle(GetLocalRect(), color.WithAlpha(((drawer.GetStateMetric() + 1) * color.alpha) >> 8));
}

void YControlContent::PaintContent(YDrawer& drawer)
{
    const auto lock = LockForReading();
    GetContentCopy().Draw(drawer, GetContentRect());
}

YString YControlContent::GetTipText() const
{
    const auto lock = LockForReading();
    const YContent content = GetContentCopy();
    const YString whole = content.GetText();
    // An empty tip means that the text is shown whole.
    return content.GetShownText(YControlDrawer(*this), GetContentRect()) != whole ? whole : YString();
}
