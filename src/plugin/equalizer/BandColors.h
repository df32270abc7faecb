#pragma once

#include "gui/graphics/colors/YColor.h"

/// The colour that marks a band (counted from 0) in the graph and on its controls. Neighbours differ in hue and in
/// brightness, and the colours repeat after eight bands.
YColor GetBandColor(int band) noexcept;
