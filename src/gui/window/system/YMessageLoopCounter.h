#pragma once

#include <memory>

class YWindowSystem;

/// A counted section: a scope in which one thread drives the system's windows. Meanwhile the window procedure
/// refuses other threads, and leaves the deferred events alone, since they could pull the window from under the caller.
class [[nodiscard]] YMessageLoopCounter
{
public:
    explicit YMessageLoopCounter(YWindowSystem& system);
    ~YMessageLoopCounter();

    YMessageLoopCounter(const YMessageLoopCounter&) = delete;
    YMessageLoopCounter& operator=(const YMessageLoopCounter&) = delete;

    static bool IsAnyRunning(YWindowSystem& system);
    static bool IsHeldByAnotherThread(YWindowSystem& system);

private:
    std::shared_ptr<YWindowSystem> system_;
};
