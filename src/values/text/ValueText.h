#pragma once

// Short texts for numbers, and their readers. Those of frequencies, levels, times, angles and panoramas are static
// members of the value types. A reader gives nothing for a number that is not finite and, unless it says otherwise,
// takes a text without a number as 0.

#include "core/text/YString.h"

#include <optional>

/// "0.50%" below one percent, else "50.0%".
[[nodiscard]] YString FormatPercent(double ratio);
[[nodiscard]] std::optional<double> ParsePercent(const YString& text);

/// A level that is in decibels already: "+3.00 dB".
[[nodiscard]] YString FormatDecibelValue(double decibels);

/// The text of a frequency given as the base-10 logarithm of Hz.
[[nodiscard]] YString FormatFrequencyFromLog10(double logarithm);
[[nodiscard]] YString FormatFrequencyFromLog10Separated(double logarithm, const YString& separator);

/// Gives nothing for a frequency of 0 or below.
[[nodiscard]] std::optional<double> ParseFrequencyToLog10(const YString& text);

/// The leading number of a text times `scale`. Whatever follows the number is ignored.
[[nodiscard]] std::optional<double> ParseFiniteNumber(const YString& text, double scale = 1.0);

/// Whether "k" or "kHz" follows the leading number.
[[nodiscard]] bool IsInKilohertz(const YString& text);

/// Whether a number is small enough for a unit's special text, such as "silence" or "center".
[[nodiscard]] constexpr bool IsShownAsZero(double number) noexcept
{
    constexpr double kThreshold = 1e-50;
    return number > -kThreshold && number < kThreshold;
}
