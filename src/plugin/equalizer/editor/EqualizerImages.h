#pragma once

#include "dsp/filters/iir/FilterType.h"

class YBitmap;

// The pictures of the equalizer's band controls, read from the library's resources once per process. Each is null
// when the library lacks it, and lives until the library is unloaded. User-interface thread only.

/// "eq" and the type's picture name: a curve of that shape. Null for a type that a band cannot take.
const YBitmap* GetFilterTypeImage(YAudioFilters::FilterType type);

/// "eqeqpoint" and the band's number from 1: a point in the band's colour, marked with that number.
const YBitmap* GetBandPointImage(int band);
