#pragma once

#include "core/threads/YSemaphore.h"

#include <atomic>

/// "There is work": raised by any number of threads, taken by the one thread that does the work, which sleeps on
/// it meanwhile. Raising it neither waits nor allocates, so the audio thread may raise it.
class YWakeFlag
{
public:
    /// Wakes the waiting thread, unless the flag is raised already. Any thread.
    void Raise() noexcept
    {
        if (!raised_.exchange(true))
            wakeUp_.Unlock();
    }

    /// Lowers the flag and says whether it was raised. The working thread only.
    bool Take() noexcept { return raised_.exchange(false); }

    /// Waits until the flag is raised or Interrupt() is called, or for the time-out (milliseconds). It may also
    /// return early after a Raise() that came while the flag was being taken: look at it with Take().
    void Wait(uint32_t timeout) noexcept { wakeUp_.Lock(timeout); }

    /// Ends the current or next Wait() without raising the flag.
    void Interrupt() noexcept { wakeUp_.Unlock(); }

private:
    std::atomic<bool> raised_ = false;
    YSemaphore wakeUp_;
};
