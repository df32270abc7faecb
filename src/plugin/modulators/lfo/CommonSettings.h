#pragma once

#include "plugin/core/parameters/ParameterText.h"

// The kinds of setting that several sources of a modulator have.

/// 0 to 100%.
inline YParameterDescription::RealOptions PercentSetting(YString name, double defaultValue, int orderKey)
{
    return {.name = std::move(name), .defaultValue = defaultValue, .text = ParameterTextPercent, .orderKey = orderKey};
}

/// Seconds from 0, with the short times spread out.
inline YParameterDescription::RealOptions TimeSetting(YString name, double maximum, double defaultValue, int orderKey)
{
    return {.name = std::move(name),
            .maximum = maximum,
            .defaultValue = defaultValue,
            .curve = YParameterCurve::Square,
            .text = ParameterTextMs,
            .orderKey = orderKey};
}

/// The decimal logarithm of 20 Hz to 20 kHz.
inline YParameterDescription::RealOptions FrequencySetting(YString name, double defaultValue, int orderKey)
{
    return {.name = std::move(name),
            .minimum = kLog20Hz,
            .maximum = kLog20kHz,
            .defaultValue = defaultValue,
            .text = ParameterTextFrequencyLog,
            .orderKey = orderKey};
}

/// A linear level up to 1, shown in decibels.
inline YParameterDescription::RealOptions ThresholdSetting(YString name, double defaultValue, YParameterCurve curve,
                                                           int orderKey)
{
    return {.name = std::move(name),
            .defaultValue = defaultValue,
            .curve = curve,
            .text = ParameterTextVolume,
            .orderKey = orderKey};
}
