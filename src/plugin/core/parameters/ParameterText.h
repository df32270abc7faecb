#pragma once

#include "plugin/core/parameters/YParameterDescription.h"
#include "values/numbers/YValueFrequencyLog.h"

/// The range of most frequency parameters, which hold the decimal logarithm of hertz.
inline constexpr double kLog20Hz = YValueFrequencyLog::kLog20Hz;
inline constexpr double kLog20kHz = YValueFrequencyLog::kLog20kHz;

// The common text functions of real parameters (see YParameterTextFunction). Each reads back what it shows, and
// takes a bare number in the unit that it shows.

/// A ratio, as "40.0%".
YString ParameterTextPercent(YParameterDescription& parameter, const YString& text);

/// Seconds, as milliseconds.
YString ParameterTextMs(YParameterDescription& parameter, const YString& text);

/// Cycles, as degrees and a percentage.
YString ParameterTextDegrees(YParameterDescription& parameter, const YString& text);

/// Hertz. A typed frequency of 0 or less changes nothing.
YString ParameterTextFrequency(YParameterDescription& parameter, const YString& text);

/// The decimal logarithm of hertz, as hertz.
YString ParameterTextFrequencyLog(YParameterDescription& parameter, const YString& text);

/// A linear gain, as decibels.
YString ParameterTextVolume(YParameterDescription& parameter, const YString& text);

/// The square root of a gain, as decibels.
YString ParameterTextVolumeSquared(YParameterDescription& parameter, const YString& text);

/// -1..1, as "30% left", "center" or "30% right".
YString ParameterTextPanorama(YParameterDescription& parameter, const YString& text);

/// The text that a real or an integer parameter would show at `number`. The record itself takes the number for the
/// call and then gets its own value back, so that nothing is copied: the caller holds what guards the record, and the
/// lock that its text owner needs.
YString FormatParameterNumber(YParameterDescription& parameter, double number);
YString FormatParameterNumber(YParameterDescription& parameter, int number);
