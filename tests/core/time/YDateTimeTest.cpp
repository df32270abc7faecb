/*
 * Checks date numbering against std::chrono, the text forms in both directions, and the clock
 * against std::time. Day numbers start at 0 on 1 January of year 1, and seconds and microseconds
 * build on them, so a shifted origin breaks the first two tests.
 */
#include "core/time/YDateTime.h"

#include "core/object/YException.h"

#include <gmock/gmock.h>

#include <chrono>

TEST(YDate, DayNumbersFollowTheGregorianCalendar)
{
    using namespace std::chrono;
    const sys_days first = 1y / January / 1;
    // Eleven-day steps over 2,499 years give about 83,000 dates, which still land on varied days
    // and months.
    for (sys_days today = first; today < sys_days(2500y / January / 1); today += days(11))
    {
        const year_month_day civil = today;
        const YDate date{static_cast<int16_t>(int(civil.year())), static_cast<uint8_t>(unsigned(civil.month())),
                         static_cast<uint8_t>(unsigned(civil.day()))};
        ASSERT_EQ(date.ToDayNumber(), (today - first).count()) << date.ToString();
    }
    // Months outside 1 to 12 are clamped: 0 gives the number of 2000-01-01, and 13 counts as
    // December.
    EXPECT_EQ((YDate{2000, 0, 1}.ToDayNumber()), 730119);
    EXPECT_EQ((YDate{2000, 13, 1}.ToDayNumber()), (YDate{2000, 12, 1}.ToDayNumber()));
}

TEST(YDateTime, CountsSecondsAndMicroseconds)
{
    const YDateTime moment{{2000, 1, 1}, {1, 2, 3, 500}};
    EXPECT_EQ(moment.ToSeconds(), 730119 * int64_t{86400} + 3723);
    EXPECT_EQ(moment.ToMicroseconds(), moment.ToSeconds() * 1'000'000 + 500);
}

TEST(YDateTime, TextsReadBack)
{
    const YDateTime moment{{2011, 5, 3}, {7, 8, 9, 250000}};
    EXPECT_EQ(moment.ToString(), "2011-05-03 07:08:09");
    EXPECT_EQ(moment.time.ToString(true), "07:08:09.250000");
    EXPECT_EQ(YDateTime().ToString(), "1980-01-01 00:00:00");

    EXPECT_EQ(YDateTime::FromString("2011-05-03 07:08:09.250000"), moment);
    EXPECT_EQ(YDateTime::FromString("  2011-05-03 07:08:09  "), (YDateTime{{2011, 5, 3}, {7, 8, 9, 0}}));
    // Missing parts stay 0, the day included, whereas a date with no time at all throws.
    EXPECT_EQ(YDateTime::FromString("2011-05 07"), (YDateTime{{2011, 5, 0}, {7, 0, 0, 0}}));
    EXPECT_THAT([] { YDateTime::FromString(" 2011-05-03 "); },
                testing::ThrowsMessage<YException>("Invalid datetime format."));
}

TEST(YDateTime, ReadsTheSystemClock)
{
    const int64_t unixEpoch = YDateTime{{1970, 1, 1}, {}}.ToSeconds();
    const int64_t before = std::time(nullptr);
    const int64_t utc = YDateTime::NowUtc().ToSeconds() - unixEpoch;
    EXPECT_GE(utc, before - 1);
    EXPECT_LE(utc, std::time(nullptr) + 1);
    // Local time is at most 14 hours from UTC; 15 leaves slack.
    EXPECT_LT(std::abs(YDateTime::Now().ToSeconds() - unixEpoch - utc), 15 * 3600);
}
