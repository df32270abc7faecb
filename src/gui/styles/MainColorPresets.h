#pragma once

#include "gui/styles/definition/YStyleSource.h"

class YBaseStyle;
class YStyle;

// A preset of a style's main colours has them in its attributes "value0" to "value3".

void SaveMainColorPreset(const YBaseStyle& style, YXMLItem& preset);

/// Applies the colours to the style and its windows. One that the preset lacks stays as it is.
void LoadMainColorPreset(YBaseStyle& style, const YXMLItem& preset);

/// The four colours side by side, at the scale of `style`. One that the preset lacks is black.
YBitmap MakeMainColorPresetIcon(const YStyle& style, const YXMLItem& preset);
