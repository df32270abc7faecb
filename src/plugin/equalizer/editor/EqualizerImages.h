#pragma once

#include "dsp/filters/iir/FilterType.h"

class YBitmap;

/// The picture of a filter type on the band controls, "eq" and the type's picture name among the library's resources:
/// a curve of that shape. Read once per process; null for a type that a band cannot take, or when the library lacks
/// it. User-interface thread only.
const YBitmap* GetFilterTypeImage(YAudioFilters::FilterType type);
