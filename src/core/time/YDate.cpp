#include "core/time/YDate.h"

#include "core/text/YStringFormatter.h"
#include "core/text/YStringScanner.h"

#include <algorithm>
#include <array>

namespace
{
constexpr const char* kPattern = "{0:04}-{1:02}-{2:02}";
constexpr std::array kDaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool IsLeapYear(int year)
{
    return year >= 1 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}
} // namespace

YDate YDate::FromString(const YString& text)
{
    uint16_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;
    YStringScanner(kPattern, text).ReadU16(year).ReadU8(month).ReadU8(day);
    return {static_cast<int16_t>(year), month, day};
}

YString YDate::ToString() const
{
    return YStringFormatter(kPattern).Arg(year).Arg(month).Arg(day).ToString();
}

int32_t YDate::ToDayNumber() const noexcept
{
    const int monthsBefore = std::clamp<int>(month, 1, 12) - 1;
    const int yearsBefore = year - 1;
    const int leapDaysBefore = yearsBefore / 4 - yearsBefore / 100 + yearsBefore / 400;
    const int leapDay = monthsBefore >= 2 && IsLeapYear(year) ? 1 : 0;
    return 365 * yearsBefore + leapDaysBefore + kDaysBeforeMonth[static_cast<size_t>(monthsBefore)] + leapDay + day - 1;
}
