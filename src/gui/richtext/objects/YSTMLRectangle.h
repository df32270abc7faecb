#pragma once

#include "gui/richtext/objects/YSTMLObject.h"

/// A <rectangle>: a patch of colour, with or without an outline.
class YSTMLRectangle final : public YSTMLObject
{
public:
    void LoadAttributes(const YSTMLAttributes& attributes) override;
    std::unique_ptr<YSTMLItem> Clone() const override { return std::make_unique<YSTMLRectangle>(*this); }

private:
    void PaintObject(const YSTMLContext& context, YDrawer& drawer, const YRect& rect, bool inverted) const override;

    YColor fillColor_ = YColor::FromRGB(255, 0, 0);
    YColor borderColor_;
};
