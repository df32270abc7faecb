#include "core/time/SystemClock.h"

#include "core/time/YDateTime.h"

#include <windows.h>

#include <mmsystem.h>

namespace
{
YDateTime ToDateTime(const SYSTEMTIME& time)
{
    return {{static_cast<int16_t>(time.wYear), static_cast<uint8_t>(time.wMonth), static_cast<uint8_t>(time.wDay)},
            {static_cast<uint8_t>(time.wHour), static_cast<uint8_t>(time.wMinute), static_cast<uint8_t>(time.wSecond),
             time.wMilliseconds * 1000u}};
}
} // namespace

uint32_t GetTickMilliseconds() noexcept
{
    return timeGetTime();
}

YDateTime YDateTime::Now() noexcept
{
    SYSTEMTIME time;
    GetLocalTime(&time);
    return ToDateTime(time);
}

YDateTime YDateTime::NowUtc() noexcept
{
    SYSTEMTIME time;
    GetSystemTime(&time);
    return ToDateTime(time);
}
