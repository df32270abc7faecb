#pragma once

#include "gui/window/content/YContent.h"
#include "gui/window/control/YControl.h"

/// The base of the controls that show a YContent: it measures the content and paints it. The window's lock guards it.
class YControlContent : public YControl
{
public:
    YControlContent(YControl* parent, YString controlName, const YContent& content);

    /// Repaints, but does not measure the window again.
    virtual void SetContent(const YContent& content);
    const YContent& GetContent() const noexcept { return content_; }

    /// What the control shows at this moment.
    virtual YContent GetContentCopy() const;

    /// Changes the content in place. Repainting is left to the caller.
    YContentData& EditContent() { return content_.Edit(); }

    /// Also reads the attributes of the content.
    void LoadAttributes(const YXMLItem& element) override;
    YSize GetContentSize() const override;
    int ComputePlasticSize(YDirection given, int length) const override;
    void PaintBackground(YDrawer& drawer) override;
    void PaintContent(YDrawer& drawer) override;

    /// The text, when the content rectangle shows it cut.
    YString GetTipText() const override;

protected:
    /// May adjust a content that the control has just been given.
    virtual void OnContentChanged(YContent& /*content*/) {}

    /// Its natural size, or for a plastic control its least width and its least height.
    YSize MeasureContent(const YContent& content) const;

private:
    YContent content_;
};
