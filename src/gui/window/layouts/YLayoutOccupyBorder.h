#pragma once

#include "gui/window/layouts/YLayout.h"

/// Places nothing, and takes fixed margins off the area.
class YLayoutOccupyBorder final : public YLayout
{
public:
    explicit YLayoutOccupyBorder(YControl& owner, int left = 0, int top = 0, int right = 0, int bottom = 0) noexcept
        : YLayout(owner), left_(left), top_(top), right_(right), bottom_(bottom)
    {
    }

    /// Reads "x1", "y1" and "x2". The bottom margin becomes the same as the top one.
    void LoadAttributes(const YXMLItem& element) override;

    /// Throws YException.
    void AddLoaded(YControl& control) override;

    YRect Place(const YRect& area) override;
    void Measure(YLayoutExtent& extent, SizeComputer computer) override;

private:
    int left_;
    int top_;
    int right_;
    int bottom_;
};
