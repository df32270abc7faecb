#pragma once

#include "gui/controls/buttons/YButton.h"

/// A button whose face is a colour.
class YColorButton : public YButton
{
public:
    /// Without a colour it starts as opaque black.
    YColorButton(YControl* parent, YString buttonName, const YBinding<YColor>& color = {});

    /// Posts no event.
    void BindColor(const YBinding<YColor>& binding);
    YColor GetBoundColor() const;

    /// These three use the attribute "color".
    void LoadAttributes(const YXMLItem& element) override;
    bool SaveState(YXMLItem& item) const override;
    void LoadState(const YXMLItem& item) override;

    YSize GetContentSize() const override;
    void PaintContent(YDrawer& drawer) override;

private:
    void ReadColor(const YXMLItem& item);

    YBinding<YColor> color_{kOpaqueBlack};
};
