/*
 * Answers a drawer's questions about icons, fonts, colours and metrics by passing them to a style,
 * adding the control and draw state it was built with. It keeps a reference to the style and a
 * pointer to the control, so both must outlive it.
 */
#include "gui/window/style/YDrawerUsingStyle.h"

#include "gui/window/control/YControl.h"
#include "gui/window/style/YStyle.h"

// The state is read once here; later changes to the control do not reach the drawer, but
// SetState() can replace it.
YDrawerUsingStyle::YDrawerUsingStyle(const YControl& control)
    : style_(control.GetStyle()), control_(&control), state_(control.GetState())
{
    if (control.rendererHook)
        textHaloAlpha = style_.GetTextShadowAlpha(control);
}

const YBitmap& YDrawerUsingStyle::GetStdIcon(YStdIcon icon) const
{
    return style_.GetIcon(icon);
}

const YBitmap& YDrawerUsingStyle::GetStdBitmap(YStdBitmap bitmap) const
{
    return style_.GetBitmap(bitmap);
}

const YFont& YDrawerUsingStyle::GetStdFont(std::optional<YStdFont> font) const
{
    // An explicit font wins, then the control's own, then Normal for a drawer without a control.
    return style_.GetFont(font.value_or(control_ != nullptr ? control_->font : YStdFont::Normal));
}

YColor YDrawerUsingStyle::GetStdColor(YStdColor color) const
{
    return style_.GetColor(color, control_, state_);
}

int YDrawerUsingStyle::GetMetric(YStdMetric metric) const
{
    return style_.GetMetric(metric);
}

int YDrawerUsingStyle::GetStateMetric() const
{
    return GetMetric(HasFlags(state_, YDrawState::Enabled) ? YStdMetric::AlphaEnabled : YStdMetric::AlphaDisabled);
}

int YDrawerUsingStyle::ScaleX(int length) const
{
    return style_.ScaleX(length);
}

int YDrawerUsingStyle::ScaleY(int length) const
{
    return style_.ScaleY(length);
}
