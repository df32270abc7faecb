#pragma once

#include "plugin/core/parameters/YParameterDescription.h"

class YSignalGenerator;
class YXMLArchive;

/// Turns the level (0..1) of a follower, an envelope or a randomizer into a control value (-1..1).
struct YLFOProjection
{
    /// The level picks a place in the modulator's shape instead of being the value itself.
    bool enabled = false;
    YParameterDescription phase;        ///< the place for a level of 0, in cycles
    YParameterDescription intervalSize; ///< how many cycles further a level of 1 lies

    /// `mode` begins the names of the settings.
    YLFOProjection(const YString& mode, int orderKey);

    double Project(double level, const YSignalGenerator& shape) const noexcept;

    void Serialize(YXMLArchive archive);
};
