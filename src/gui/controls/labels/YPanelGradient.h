#pragma once

#include "gui/controls/labels/YStatic.h"

/// A label on a vertical gradient, with optional border lines. A left press posts `onChange`; clear `passive` to
/// advertise that with the link cursor.
class YPanelGradient : public YStatic
{
public:
    /// One of the style's colours, made brighter or darker.
    struct Shade
    {
        YStdColor colorIndex = YStdColor::Shape;
        float factor = 1.0f;
    };

    YPanelGradient(YControl* parent, YString panelName, const YContent& content = "");

    void PaintContent(YDrawer& drawer) override;
    bool HandleEvent(const YSystemEvent& event) override;
    YStdCursor GetCursor(YPoint localPoint, const YCursor*& ownCursor) const override;

    // The top and the bottom of the gradient
    Shade shade1{YStdColor::Light};
    Shade shade2{YStdColor::Dark};
    YColor color1; ///< replaces its shade unless it is transparent
    YColor color2;

    // Lines of one pixel
    std::optional<Shade> borderLeft;
    std::optional<Shade> borderTop;
    std::optional<Shade> borderRight;
    std::optional<Shade> borderBottom;

protected:
    virtual void OnClick() { PostChangeEvent(); }

private:
    /// Returns what the lines leave of the rectangle.
    YRect PaintBorders(YDrawer& drawer, YRect rect) const;
};

/// White text on a gradient from dark grey to black.
class YPanelGradientBlack : public YPanelGradient
{
public:
    YPanelGradientBlack(YControl* parent, YString panelName, const YContent& content = "");
};
