#pragma once

#include "gui/window/control/YControl.h"

/// What a picture that a control keeps of its own painting depends on besides what it shows: while this stays equal,
/// the kept picture still matches the control in its window.
struct YControlLook
{
    YSize size;
    YPoint positionInWindow;
    YRect visibleClipRect;
    const YStyle* style = nullptr;
    YSize scale; ///< of 1,000 pixels
    YDrawState state{};

    friend bool operator==(const YControlLook&, const YControlLook&) = default;

    static YControlLook Of(const YControl& control)
    {
        constexpr int kScaleProbe = 1000;
        return {.size = control.GetCurrentSize(),
                .positionInWindow = control.positionInWindow,
                .visibleClipRect = control.visibleClipRect,
                .style = &control.GetStyle(),
                .scale = {control.ScaleWidth(kScaleProbe), control.ScaleHeight(kScaleProbe)},
                .state = control.GetState()};
    }
};
