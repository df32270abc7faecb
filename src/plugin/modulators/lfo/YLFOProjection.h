#pragma once

#include "dsp/signal/generator/YWaveTable.h"
#include "plugin/core/parameters/YParameterDescription.h"

class YXMLArchive;

/// Turns the level (0..1) of a follower, an envelope or a randomizer into a control value (-1..1).
struct YLFOProjection
{
    /// The level picks a place in the modulator's shape instead of being the value itself.
    bool enabled = false;
    YParameterDescription phase;        ///< the place for a level of 0, in cycles
    YParameterDescription intervalSize; ///< how many cycles further a level of 1 lies

    /// The settings as they stand at one time, which can still read a level once they have changed.
    struct Values
    {
        bool enabled = false;
        double phase = 0.0;
        double intervalSize = 0.0;

        /// Through `shape`, the modulator's wave as these settings read it.
        double Project(double level, const YWaveTable::Reader& shape) const noexcept;
    };

    /// `mode` begins the names of the settings.
    YLFOProjection(const YString& mode, int orderKey);

    Values GetValues() const noexcept { return {enabled, phase.real.value, intervalSize.real.value}; }

    void Serialize(YXMLArchive archive);
};
