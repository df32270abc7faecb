#include "core/time/YDateTime.h"

#include "core/object/YException.h"

YDateTime YDateTime::FromString(const YString& text)
{
    const YString trimmed = text.Trimmed();
    const int space = trimmed.Find(u' ');
    if (space < 0)
        ThrowError("Invalid datetime format.");
    return {YDate::FromString(trimmed.Left(space)), YTime::FromString(trimmed.Mid(space + 1))};
}

YString YDateTime::ToString() const
{
    return date.ToString() + u' ' + time.ToString();
}

int64_t YDateTime::ToSeconds() const noexcept
{
    return ((int64_t{date.ToDayNumber()} * 24 + time.hour) * 60 + time.minute) * 60 + time.second;
}

int64_t YDateTime::ToMicroseconds() const noexcept
{
    return ToSeconds() * 1'000'000 + time.microseconds;
}
