#include "core/threads/YThrottledThread.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/threads/YWakeFlag.h"
#include "core/time/SystemClock.h"

YThrottledThread::YThrottledThread(const char* name, YWakeFlag& flag, std::uint32_t intervalMs, Priority priority,
                                   std::function<void()> job)
    : name_(name), flag_(flag), intervalMs_(intervalMs), job_(std::move(job))
{
    SetPriority(priority);
    Start();
}

YThrottledThread::~YThrottledThread()
{
    GuardEntry(name_, [this] {
        Terminate();
        flag_.Interrupt();
        Stop(kWaitForever);
    });
}

std::int32_t YThrottledThread::Thread()
{
    while (!IsTerminating())
    {
        if (!flag_.Take())
        {
            flag_.Wait(kWaitForever);
            continue;
        }
        const std::uint32_t start = GetTickMilliseconds();
        GuardEntry(name_, job_);
        HoldOff(start);
    }
    return 0;
}

void YThrottledThread::HoldOff(std::uint32_t runStartMs)
{
    // A Raise() meanwhile ends the wait early but leaves the flag up, so the next run only comes later.
    for (std::uint32_t passed = GetTickMilliseconds() - runStartMs; passed < intervalMs_ && !IsTerminating();
         passed = GetTickMilliseconds() - runStartMs)
        flag_.Wait(intervalMs_ - passed);
}
