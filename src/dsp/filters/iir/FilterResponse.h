#pragma once

#include "dsp/filters/iir/Filter.h"

#include <span>

namespace YAudioFilters
{
/// The linear gain of sections in series at a frequency in Hz; 1 for no sections.
double GetMagnitudeResponse(std::span<const Filter<double>> sections, double frequency, double sampleRate);
} // namespace YAudioFilters
