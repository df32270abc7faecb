#pragma once

#include "gui/window/control/YBinding.h"
#include "gui/window/control/YControl.h"

/// A direction in the plane, of length 1, or the zero vector.
struct YVector2D
{
    double x = 0.0;
    double y = 0.0;

    friend constexpr bool operator==(YVector2D, YVector2D) = default;
};

/// Reads "x,y", or "x;y" when that does not give two numbers. A missing number is 0.
YVector2D ParseVector2DText(const YString& text);

/// Edits a direction: a circle with a line from its centre, which a click or a drag of the left button points
/// towards the mouse. Each such step posts `onChange`.
///
///     auto& direction = panel.AddChild<YVector2DEditor>("direction", &settings.direction);
class YVector2DEditor : public YControl
{
public:
    /// Edits the bound pair, which must outlive the editor, or one of its own. Either is scaled to length 1.
    YVector2DEditor(YControl* parent, YString editorName, const YBinding<YVector2D>& vector = {});

    /// Binds another pair, sets the pair that is bound or returns to the own one; then scales the pair to length 1
    /// and repaints. Posts no event.
    void SetVector(const YBinding<YVector2D>& binding);
    YVector2D GetVector() const;

    /// Points the vector from the centre towards a point of the window, and posts `onChange`.
    void SetFromPoint(YPoint inWindow);

    /// Whether the vector's y grows upwards on the screen; by default it grows downwards, as rows do.
    void SetUpward(bool isUpward);
    bool IsUpward() const;

    /// Reads "value", a vector text.
    void LoadAttributes(const YXMLItem& element) override;

    /// 64 x 64 at the style's scale.
    YSize GetContentSize() const override;
    void PaintContent(YDrawer& drawer) override;
    void GetHelp(YXMLItem& document) const override;
    bool IsFocusable() const override { return true; }
    bool HandleEvent(const YSystemEvent& event) override;

    /// Keeps "x" and "y".
    bool SaveState(YXMLItem& item) const override;
    void LoadState(const YXMLItem& item) override;

private:
    YPoint GetCenter() const;
    void Normalize() noexcept;

    YBinding<YVector2D> vector_;
    bool upward_ = false;
};
