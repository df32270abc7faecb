#pragma once

#include "gui/graphics/bitmaps/YAlphaMask.h"

// The pictures of the signal generator editor's two mode buttons, 24 x 16, drawn in the style's colour.

/// A wave.
YAlphaMask MakeShapeModeImage();

/// Falling bars, as a spectrum of harmonics.
YAlphaMask MakeHarmonicsModeImage();
