#pragma once

#include "core/events/YEvent.h"
#include "gui/graphs/ranges/YGraphWithRanges.h"

/// A line graph bound to one double that lives elsewhere; the user's drags write it, and `onChange` is posted after
/// each change.
class YLineGraphBase : public YGraphWithRanges
{
public:
    double* value = nullptr; ///< not owned; null shows nothing
    bool wide = false;       ///< with a fainter line on either side
    YEvent<> onChange;
};

/// A vertical line across the drawing area at a value that lives elsewhere, which the user can drag sideways. The
/// line's x axis is its position 0..1; ValueToPosition() and PositionToValue() convert from and to the value.
///
///     YLineGraphVerticalLogFrequency lowCut;
///     lowCut.value = &lowCutLog10;
///     lowCut.onChange.Connect(this, &Equalizer::OnLowCutDragged);
///
/// The value is written on the GUI thread while dragging.
class YLineGraphVertical : public YLineGraphBase
{
public:
    /// The value's place 0..1 along the x axis.
    virtual double ValueToPosition(double value) const { return value; }
    virtual double PositionToValue(double position) const { return position; }

    void Paint(YGraphEditor& editor, YDrawer& drawer) override;
    bool HandleMouse(YGraphEditor& editor, const YSystemEvent& event) override;
    std::optional<YStdCursor> GetCursor(const YGraphEditor& editor, YPoint point) const override;

    bool IsDragging() const noexcept { return dragging_; }

private:
    /// Where the line lies in the editor.
    double GetPixel() const;
    bool IsNear(const YGraphEditor& editor, int x) const;

    bool dragging_ = false;
};

/// The line on a logarithmic axis from 20 Hz to 20 kHz; its value is the base-10 logarithm of the frequency in Hz.
class YLineGraphVerticalLogFrequency : public YLineGraphVertical
{
public:
    double ValueToPosition(double value) const override;
    double PositionToValue(double position) const override;
};
