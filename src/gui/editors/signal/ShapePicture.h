#pragma once

#include "gui/graphics/bitmaps/YBitmap.h"

/// One period of a basic shape of the signal generator, 54 x 25 on a transparent ground, for the rows of the signal
/// type menu: bars from the middle row in the inverse of `color`, under a line in `color`.
YBitmap DrawShapePicture(int shape, YColor color);
