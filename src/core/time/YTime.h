#pragma once

#include <compare>
#include <cstdint>

class YString;

/// A time of day.
struct YTime
{
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
    uint32_t microseconds = 0;

    /// Reads "07:08:09" or "07:08:09.250000". Nothing is validated, and fields that the text lacks are 0.
    static YTime FromString(const YString& text);

    /// The fraction is the count of microseconds without leading zeros, which is how FromString() reads it.
    YString ToString(bool withFraction = false) const;

    auto operator<=>(const YTime&) const = default;
};
