#pragma once

#include "dsp/filters/iir/FilterType.h"

class YBitmap;
class YControl;

/// The picture of a filter type on the band controls, "eq" and the type's picture name among the library's resources:
/// a curve of that shape. Read once per process; null for a type that a band cannot take, or when the library lacks
/// it. User-interface thread only.
const YBitmap* GetFilterTypeImage(YAudioFilters::FilterType type);

/// A copy of a library's picture at the scale of the control's style, which it was not drawn for; the picture itself
/// at the standard scale. Null for null. The copies live as long as the library, and the picture must too.
const YBitmap* ScaleToStyle(const YBitmap* image, const YControl& shownOn);
