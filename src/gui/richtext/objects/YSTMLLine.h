#pragma once

#include "gui/richtext/objects/YSTMLObject.h"

/// An <hline>: a rule across its container, with a margin on every side.
class YSTMLLine final : public YSTMLObject
{
public:
    YSTMLLine() noexcept : YSTMLObject({YSTMLSize::Kind::Percent, stml::kWholePercent}) {}

    void LoadAttributes(const YSTMLAttributes& attributes) override;
    std::unique_ptr<YSTMLItem> Clone() const override { return std::make_unique<YSTMLLine>(*this); }
    YSize GetNaturalSize(const YSTMLContext& context) const override;

private:
    void PaintObject(const YSTMLContext& context, YDrawer& drawer, const YRect& rect, bool inverted) const override;

    int thickness_ = 1;
    YStdColor color_ = YStdColor::Shape;
    std::uint8_t alpha_ = 200;
    int marginX_ = 6;
    int marginY_ = 6;
};
