#pragma once

#include "gui/graphics/drawers/YDrawerToYBitmap.h"

class YControl;
class YStyle;

/// A drawer that answers the questions about the style. It has no bitmap until it is given one.
class YDrawerUsingStyle : public YDrawerToYBitmap
{
public:
    /// For drawing that belongs to no control.
    explicit YDrawerUsingStyle(const YStyle& style) noexcept : style_(style) {}

    /// In the control's style, font and present state.
    explicit YDrawerUsingStyle(const YControl& control);

    const YBitmap& GetStdIcon(YStdIcon icon) const override;
    const YBitmap& GetStdBitmap(YStdBitmap bitmap) const override;
    const YFont& GetStdFont(std::optional<YStdFont> font = {}) const override;
    YColor GetStdColor(YStdColor color) const override;
    int GetMetric(YStdMetric metric) const override;
    int GetStateMetric() const override;
    int ScaleX(int length) const override;
    int ScaleY(int length) const override;
    YDrawState GetState() const override { return state_; }
    void SetState(YDrawState state) override { state_ = state; }

private:
    const YStyle& style_;
    const YControl* control_ = nullptr;
    YDrawState state_ = YDrawState::Enabled;
};

/// The drawer with which a control measures its content outside painting: `YControlDrawer drawer(*this);`
using YControlDrawer = YDrawerUsingStyle;
