#pragma once

#include "core/time/YDate.h"
#include "core/time/YTime.h"

/// A date and a time of day, without a time zone.
struct YDateTime
{
    YDate date;
    YTime time;

    /// The computer's local time, to the millisecond.
    static YDateTime Now() noexcept;
    static YDateTime NowUtc() noexcept;

    /// Reads "2011-05-03 07:08:09". Throws YException if no space parts the date from the time.
    static YDateTime FromString(const YString& text);
    YString ToString() const;

    /// Whole seconds since the start of 1 January of year 1.
    int64_t ToSeconds() const noexcept;
    int64_t ToMicroseconds() const noexcept;

    auto operator<=>(const YDateTime&) const = default;
};
