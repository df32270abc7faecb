#pragma once

#include "plugin/core/parameters/YParameterDescription.h"
#include "values/numbers/YValueFrequencyLog.h"

/// The range of most frequency parameters, which hold the decimal logarithm of hertz.
inline constexpr double kLog20Hz = YValueFrequencyLog::kLog20Hz;
inline constexpr double kLog20kHz = YValueFrequencyLog::kLog20kHz;

// The common text functions of real parameters (see YParameterTextFunction). Each reads back what it shows, and
// takes a bare number in the unit that it shows.

/// A ratio, as "40.0%".
YString ParameterTextPercent(const YParameterDescription& parameter, double& value, const YString& text);

/// Seconds, as milliseconds.
YString ParameterTextMs(const YParameterDescription& parameter, double& value, const YString& text);

/// Cycles, as degrees and a percentage.
YString ParameterTextDegrees(const YParameterDescription& parameter, double& value, const YString& text);

/// Hertz. A typed frequency of 0 or less changes nothing.
YString ParameterTextFrequency(const YParameterDescription& parameter, double& value, const YString& text);

/// The decimal logarithm of hertz, as hertz.
YString ParameterTextFrequencyLog(const YParameterDescription& parameter, double& value, const YString& text);

/// A linear gain, as decibels.
YString ParameterTextVolume(const YParameterDescription& parameter, double& value, const YString& text);

/// The square root of a gain, as decibels.
YString ParameterTextVolumeSquared(const YParameterDescription& parameter, double& value, const YString& text);

/// -1..1, as "30% left", "center" or "30% right".
YString ParameterTextPanorama(const YParameterDescription& parameter, double& value, const YString& text);

/// A mix of -2..2 that fades the wet signal in up to 1 and the dry one out from there to 2, as "100% wet, 40% dry";
/// below 0 the wet signal is inverted.
YString ParameterTextWetDry(const YParameterDescription& parameter, double& value, const YString& text);

/// The gains that such a mix gives the wet signal (its sign the wet polarity) and the dry one, as its text shows them.
double GetWetGainOfMix(double mix) noexcept;
double GetDryGainOfMix(double mix) noexcept;

/// The text that a real or an integer parameter shows at `number`: its text function's, else its format's, else the
/// plain number. It reads only what is fixed in the record, so it needs no lock.
YString FormatParameterNumber(const YParameterDescription& parameter, double number);
YString FormatParameterNumber(const YParameterDescription& parameter, int number);

/// The number that a typed text gives a real or an integer parameter, wherever it is typed: its text function's
/// reading, which leaves `current` where it reads nothing, else the text's leading number (an integer's may carry the
/// "+" that a format such as "{+0}" shows). It reads only what is fixed in the record, so it needs no lock.
double ParseParameterNumber(const YParameterDescription& parameter, double current, const YString& text);
