/*
 * Shows two contents beside the dial: a label, which SetContent stores, and the value's text,
 * which YControlValue::Actualise writes to the base content. Both are measured and painted here.
 * The area they are drawn in also decides which clicks ask for text entry.
 */
#include "gui/controls/values/YKnob.h"

#include "gui/window/style/YDrawerUsingStyle.h"

YKnob::YKnob(YControl* parent, YString knobName, YOwnedPointer<YValue> value)
    : YRotator(parent, std::move(knobName), YControlType::Knob, std::move(value))
{
}

void YKnob::SetContent(const YContent& content)
{
    const auto lock = LockForWriting();
    label_ = content;
    OnContentChanged(label_);
    label_.Edit().textFlags = YContent::kCenteredLabelFlags;
    Invalidate();
}

YContent YKnob::GetShownLabel() const
{
    YContent label = label_;
    if (font == YStdFont::Normal && !label->fontId)
        label.Edit().fontId = YStdFont::Bold;
    return label;
}

YSize YKnob::GetContentSize() const
{
    const YSize text = MeasureContent(BuildContent());
    const YSize label = GetShownLabel().Measure(YControlDrawer(*this));
    return {std::max(text.width, label.width), std::max(text.height, label.height)};
}

void YKnob::PaintContent(YDrawer& drawer)
{
    const auto lock = LockForReading();
    const auto [left, top, right, bottom] = GetContentRect();
    // For a height of 31 from 0 the label gets 15 rows and the value 16.
    const int middle = (top + bottom) / 2;
    GetShownLabel().Draw(drawer, {left, top, right, middle});
    GetContentCopy().Draw(drawer, {left, middle, right, bottom});
}

bool YKnob::IsInTextPart(YPoint localPoint) const
{
    // The dial takes a square as wide as the control is high: at height 40, the text part starts
    // at x = 41.
    return localPoint.x > GetCurrentSize().height && contentRect.Contains(localPoint);
}
