#pragma once

#include "gui/graphics/bitmaps/YAlphaMask.h"

// The pictures of the signal generator editor's two mode buttons, drawn in the style's colour. They are drawn for
// the size they are shown at, so that a scaled style shows them as sharp as an unscaled one.

/// Their size in an unscaled style.
inline constexpr YSize kModeImageSize{24, 16};

/// A wave.
YAlphaMask MakeShapeModeImage(YSize size = kModeImageSize);

/// Falling bars, as a spectrum of harmonics.
YAlphaMask MakeHarmonicsModeImage(YSize size = kModeImageSize);
