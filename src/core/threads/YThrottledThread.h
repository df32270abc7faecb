#pragma once

#include "core/threads/YThread.h"

#include <cstdint>
#include <functional>

class YWakeFlag;

/// Runs a job on a thread of its own each time a flag is raised, but not twice within the interval, however often
/// it is raised. While nobody raises it, the thread sleeps: an idle program takes no processor time for it.
///
/// The flag lives as long as the thread or longer. It may belong to something that lives for the whole process,
/// so that threads which do not know whether this thread still exists can raise it.
class YThrottledThread final : public YThread
{
public:
    /// Starts the thread. Throws YException if the system refuses. The job's exceptions cost that one run only.
    YThrottledThread(const char* name, YWakeFlag& flag, std::uint32_t intervalMs, Priority priority,
                     std::function<void()> job);

    /// Waits for a running job to end.
    ~YThrottledThread() override;

private:
    std::int32_t Thread() override;

    /// Sleeps until the interval since the start of the last run is over, waking only to end.
    void HoldOff(std::uint32_t runStartMs);

    const char* name_;
    YWakeFlag& flag_;
    std::uint32_t intervalMs_;
    std::function<void()> job_;
};
