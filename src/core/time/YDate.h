#pragma once

#include <compare>
#include <cstdint>

class YString;

/// A day of the proleptic Gregorian calendar.
struct YDate
{
    int16_t year = 1980;
    uint8_t month = 1; ///< 1 to 12
    uint8_t day = 1;   ///< 1 to 31

    /// Reads "2011-05-03". Nothing is validated, and fields that the text lacks are 0.
    static YDate FromString(const YString& text);
    YString ToString() const;

    /// Days since 1 January of year 1. A month outside 1 to 12 counts as the nearer end of the year.
    int32_t ToDayNumber() const noexcept;

    auto operator<=>(const YDate&) const = default;
};
