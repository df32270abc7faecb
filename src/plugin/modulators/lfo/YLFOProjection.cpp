/*
 * Maps a level to a control value, either by reading the modulator's wave at a place the level
 * picks or by stretching 0..1 to -1..1.
 */
#include "plugin/modulators/lfo/YLFOProjection.h"

#include "plugin/core/parameters/ParameterText.h"
#include "plugin/modulators/SettingStorage.h"

#include <algorithm>

YLFOProjection::YLFOProjection(const YString& mode, int orderKey)
{
    // By default the rising half of a sine, from its trough to its crest.
    phase.SetReal(
        {.name = mode + " - Phase", .defaultValue = 0.75, .text = ParameterTextDegrees, .orderKey = orderKey});
    intervalSize.SetReal({.name = mode + " - Interval size",
                          .maximum = 2.0,
                          .defaultValue = 0.5,
                          .text = ParameterTextDegrees,
                          .orderKey = orderKey});
}

double YLFOProjection::Values::Project(double level, const YWaveTable::Reader& shape) const noexcept
{
    if (enabled)
        return shape(intervalSize * level + phase);
    // The clamp matters because a randomizer's level can exceed 1: 1.05 would give 1.1.
    return std::clamp(level * 2.0 - 1.0, -1.0, 1.0);
}

void YLFOProjection::Serialize(YXMLArchive archive)
{
    archive.Attribute("Project", enabled, true);
    SerializeSetting(archive, "PhaseShift", phase);
    SerializeSetting(archive, "IntervalSize", intervalSize);
}
