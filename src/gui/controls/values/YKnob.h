#pragma once

#include "gui/controls/values/YRotator.h"

/// A dial with a label above the value's text to its right. A click on the text opens the text entry.
class YKnob : public YRotator
{
public:
    YKnob(YControl* parent, YString knobName, YOwnedPointer<YValue> value = {});

    /// Sets the label; the content proper is always the value's text.
    void SetContent(const YContent& content) override;
    const YContent& GetLabel() const noexcept { return label_; }

    YSize GetContentSize() const override;
    YStretch GetStretchDirections() const override { return YStretch::Across; }
    void PaintContent(YDrawer& drawer) override;

protected:
    bool IsInTextPart(YPoint localPoint) const override;

private:
    /// Bold, unless the label or the control has a font of its own.
    YContent GetShownLabel() const;

    YContent label_;
};
