#pragma once

#include "gui/window/layouts/YLayoutSideBase.h"

enum class YSide
{
    Left,
    Top,
    Right,
    Bottom,
};

/// Docks a column or a row against one side of the area, as thick as its thickest child, and hands the rest on.
class YLayoutSide : public YLayoutSideBase
{
public:
    /// Throws YException for a value that is no side.
    YLayoutSide(YControl& owner, YSide side);

    YRect Place(const YRect& area) override;
    void Measure(YLayoutExtent& extent, SizeComputer computer) override;
    void MeasureMinimal(YLayoutExtent& extent) override;
    YStretch GetStretchDirections() const override;

private:
    bool IsAtStart() const noexcept { return side_ == YSide::Left || side_ == YSide::Top; }

    /// A plastic child that has the side to itself is made as thick as it needs to be at this length.
    void FitSolePlasticChild(int length);

    YSide side_;
};

/// A YLayoutSide whose side is part of its type.
template <YSide Side>
class YLayoutSideT final : public YLayoutSide
{
public:
    explicit YLayoutSideT(YControl& owner) : YLayoutSide(owner, Side) {}
};

using YLayoutLeft = YLayoutSideT<YSide::Left>;
using YLayoutTop = YLayoutSideT<YSide::Top>;
using YLayoutRight = YLayoutSideT<YSide::Right>;
using YLayoutBottom = YLayoutSideT<YSide::Bottom>;
