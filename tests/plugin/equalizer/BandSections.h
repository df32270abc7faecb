/*
 * Builds the reference sections for a band and its harmonics, each with its own gain and
 * frequency.
 */
#pragma once

#include "dsp/filters/iir/Filter.h"
#include "plugin/equalizer/BandPoint.h"

#include <cmath>
#include <vector>

/// A band's sections as a band with repetitions has them, before any bound.
inline std::vector<YAudioFilters::Filter<double>> DesignBand(YAudioFilters::FilterType type, double gainDb,
                                                             double frequency, double q, double depth, double semitones,
                                                             double rate)
{
    std::vector<YAudioFilters::Filter<double>> sections;
    // Section 0 is the band itself. From 1000 Hz and 12 dB, a depth of 0.5 and an octave's step
    // give 2000 Hz at 6 dB next.
    for (int section = 0; section <= BandHarmonics::kMaxCount && frequency < rate / 2.0; ++section)
    {
        sections.emplace_back().Design(type, gainDb, frequency, rate, q);
        gainDb *= depth;
        frequency *= std::exp2(semitones / BandHarmonics::kOctave);
    }
    return sections;
}
