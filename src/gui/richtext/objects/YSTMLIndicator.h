#pragma once

#include "gui/richtext/objects/YSTMLObject.h"

/// An <indicator>: a bar that reaches from a mark on its scale to a value.
class YSTMLIndicator final : public YSTMLObject
{
public:
    void LoadAttributes(const YSTMLAttributes& attributes) override;
    std::unique_ptr<YSTMLItem> Clone() const override { return std::make_unique<YSTMLIndicator>(*this); }

private:
    void PaintObject(const YSTMLContext& context, YDrawer& drawer, const YRect& rect, bool inverted) const override;

    /// The column of a point of the scale.
    int ToColumn(double point, const YRect& rect) const noexcept;

    YColor barColor_ = YColor::FromRGB(255, 0, 0);
    YColor borderColor_ = kOpaqueBlack;
    double value_ = 0.0;
    double minimum_ = 0.0;
    double maximum_ = 1.0;
    double middle_ = 0.0;
};
