#include "core/threads/YThread.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/module/LibraryState.h"
#include "core/object/YException.h"
#include "core/threads/SystemThread.h"
#include "core/threads/YLockGuard.h"

#include <array>

namespace
{
constexpr std::array kSystemPriorities = {-15, -2, -1, 0, 1, 2, 15};
constexpr int32_t kFailed = -1;
} // namespace

YThread::YThread() = default;

YThread::~YThread()
{
    GuardEntry("YThread::~YThread", [this] {
        // A thread that deletes its own object may get here before Start() has let go of the mutex.
        const YLockGuard guard(handleMutex_);
        Terminate();
        Join(kWaitForever);
    });
}

void YThread::Create()
{
    const YLockGuard guard(handleMutex_);
    if (systemThread_ == nullptr)
        systemThread_ = SystemThread::CreateSuspended(YThreadProc, this);
    if (systemThread_ == nullptr)
        ThrowError("Could not create system thread.");
}

void YThread::Start()
{
    const YLockGuard guard(handleMutex_);

    // The run that an earlier Stop() gave up on comes first: it may have ended since, or be about to.
    if (stopTimedOut_)
        Join(IsTerminating() ? kWaitForever : 0);

    terminating_ = false;
    Create();
    started_ = true;
    systemThread_->Resume();
}

void YThread::SetPriority(Priority priority)
{
    const YLockGuard guard(handleMutex_);
    Create();
    if (!systemThread_->SetPriority(kSystemPriorities.at(static_cast<size_t>(priority))))
        ThrowError("Could not set thread priority.");
}

void YThread::Terminate() noexcept
{
    terminating_ = true;
    WakeUp();
}

bool YThread::Stop(uint32_t timeout)
{
    // Before taking the mutex, whose holder may be waiting for this very thread.
    if (IsCallingThread())
        return false;

    bool mustDelete = false;
    {
        const YLockGuard guard(handleMutex_);
        mustDelete = selfDelete_ && systemThread_ != nullptr && IsLibraryUnloading();
        if (!Join(timeout))
            return false;
    }
    if (mustDelete)
        delete this; // the killed thread cannot do it any more
    return true;
}

void YThread::TerminateAndWait()
{
    Terminate();
    Stop(kWaitForever);
}

bool YThread::Join(uint32_t timeout)
{
    if (systemThread_ == nullptr)
        return true;
    if (IsCallingThread())
        return false;

    if (IsLibraryUnloading())
    {
        systemThread_->Kill();
    }
    else
    {
        if (!started_)
        {
            // A suspended thread would never end; this one now leaves without running the body.
            terminating_ = true;
            started_ = true;
            systemThread_->Resume();
        }
        stopTimedOut_ = !systemThread_->Wait(timeout);
        if (stopTimedOut_)
            return false;
    }

    systemThread_.reset();
    started_ = false;
    stopTimedOut_ = false;
    terminating_ = false;
    exitCode_ = kNoExitCode;
    runningThreadId_ = 0;
    return true;
}

bool YThread::IsCallingThread() const noexcept
{
    return runningThreadId_ == CurrentThreadId();
}

uint32_t YThread::YThreadProc(void* thread) noexcept
{
    auto* const self = static_cast<YThread*>(thread);
    if (self->IsTerminating())
        return 0;
    self->runningThreadId_ = CurrentThreadId();
    return static_cast<uint32_t>(GuardEntry("YThreadProc", kFailed, [self] { return self->Run(); }));
}

int32_t YThread::Run()
{
    int32_t result = 0;
    try
    {
        result = Thread();
        exitCode_ = result;
    }
    catch (const YException&)
    {
        result = kFailed;
    }

    OnThreadEnd();
    if (notifyProcessor_ != nullptr)
    {
        OnThreadNotify.Post(*notifyProcessor_, {this});
        notifyProcessor_->WakeUp();
    }
    if (selfDelete_)
        delete this;
    return result;
}
