#pragma once

#include "gui/window/control/YControl.h"

/// Shows how far a long operation has come. The style paints the bar, and the control the percentage.
class YProgressBar : public YControl
{
public:
    /// Starts at the minimum.
    YProgressBar(YControl* parent, YString barName, double minimum = 0.0, double maximum = 100.0);

    /// Repaints only what has changed.
    void SetValue(double value);
    double GetValue() const noexcept { return value_; }

    /// 0 at the minimum and 1 at the maximum, not clamped; 1 for an empty range.
    double ValueToFraction(double value) const;
    double GetPosition() const { return ValueToFraction(value_); }

    /// Reads "mmin", "mmax" and "value".
    void LoadAttributes(const YXMLItem& element) override;
    YStretch GetStretchDirections() const override { return YStretch::Across; }
    void PaintContent(YDrawer& drawer) override;
    void GetHelp(YXMLItem& document) const override;
    bool IsFocusable() const override { return true; }

private:
    double minimum_;
    double maximum_;
    double value_;
};
