#pragma once

#include "plugin/core/parameters/YParameterDescription.h"

class YXMLItem;

/// The options of the usual gain: -24 to 24 dB, starting at 0, and left alone by random settings.
YParameterDescription::RealOptions GainOptions(const YString& name, const YString& identifier, const YString& help);

// Early states held half of such a gain. Newer ones say that they do not.

void MarkGainsAsWhole(YXMLItem& state);
bool HoldsHalvedGains(const YXMLItem& state);

/// Doubles a gain that has just been loaded from an early state.
void RestoreHalvedGain(const YXMLItem& state, YParameterDescription& gain);
