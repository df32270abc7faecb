#pragma once

#include "gui/window/layouts/YLayoutSideBase.h"

/// Fills the whole area with a row or a column, and leaves nothing for later layouts or the client control.
class YLayoutClient : public YLayoutSideBase
{
public:
    YLayoutClient(YControl& owner, YDirection along) noexcept : YLayoutSideBase(owner, along) {}

    YRect Place(const YRect& area) override;
    void Measure(YLayoutExtent& extent, SizeComputer computer) override;
};

class YLayoutHorizontal final : public YLayoutClient
{
public:
    explicit YLayoutHorizontal(YControl& owner) noexcept : YLayoutClient(owner, YDirection::Across) {}
};

class YLayoutVertical final : public YLayoutClient
{
public:
    explicit YLayoutVertical(YControl& owner) noexcept : YLayoutClient(owner, YDirection::Down) {}
};
