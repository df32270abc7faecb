#pragma once

#include "gui/styles/definition/StyleElements.h"

class YControl;
struct YStyleTables;

/// Draws a control's frame, and its caption bar and text if it has them. The caption's buttons draw themselves.
void PaintCaptionedElement(const YStyleCaptionedElement& element, const YStyleTables& tables, const YControl& control,
                           YDrawer& drawer);

/// The triangle in the bottom-right corner of a window that can be resized.
void PaintResizeGrip(YDrawer& drawer, const YRect& rect);
