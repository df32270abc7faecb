#pragma once

#include "gui/styles/definition/StyleElements.h"

// The looks that show a value. Positions run from 0 to 1.

/// The filled stretch of a tracker or a progress bar.
struct YSelectorSpan
{
    double low = 0.0;
    double high = 0.0;
};

/// With a width, which only an element with a value button gives, that button takes the right end.
void PaintSelector(const YStyleSelectorElement& element, YDrawer& drawer, YRect rect, YDrawState state,
                   YSelectorSpan span, std::optional<int> valueButtonWidth);

/// The dial is scaled to fit the control.
void PaintRotator(const YStyleRotaryElement& element, YDrawer& drawer, YSize size, YDrawState state, double position);

/// The dial keeps its width, at the left edge. It is never stretched taller, which would make it an oval.
void PaintKnob(const YStyleRotaryElement& element, YDrawer& drawer, YSize size, YDrawState state, double position);
