/*
 * Keeps a count and a thread id in the window system, both under its loopLock_, so nested sections
 * add up and other threads can ask about them.
 */
#include "gui/window/system/YMessageLoopCounter.h"

#include "core/threads/SystemThread.h"
#include "core/threads/YLockGuard.h"
#include "gui/window/system/YWindowSystem.h"

YMessageLoopCounter::YMessageLoopCounter(YWindowSystem& system) : system_(system.shared_from_this())
{
    const YLockGuard guard(system.loopLock_);
    ++system.loopCount_;
    system.loopOwner_ = CurrentThreadId();
}

YMessageLoopCounter::~YMessageLoopCounter()
{
    const YLockGuard guard(system_->loopLock_);
    --system_->loopCount_;
}

bool YMessageLoopCounter::IsAnyRunning(YWindowSystem& system)
{
    const YLockGuard guard(system.loopLock_);
    return system.loopCount_ > 0;
}

bool YMessageLoopCounter::IsHeldByAnotherThread(YWindowSystem& system)
{
    const YLockGuard guard(system.loopLock_);
    // The id is not cleared when the last section ends, so it means something only while the count
    // is above zero.
    return system.loopCount_ > 0 && system.loopOwner_ != CurrentThreadId();
}
