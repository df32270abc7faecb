#include "core/threads/SystemThread.h"

#include "Deadline.h"
#include "core/threads/YSemaphore.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace
{
struct Launch
{
    SystemThread::Procedure procedure;
    void* argument;
    YSemaphore resumed;
};

void* RunWhenResumed(void* sharedLaunch)
{
    const std::unique_ptr<std::shared_ptr<Launch>> owner(static_cast<std::shared_ptr<Launch>*>(sharedLaunch));
    Launch& launch = **owner;
    launch.resumed.Lock(kWaitForever);
    launch.procedure(launch.argument);
    return nullptr;
}

YSemaphore parked;

/// A thread that has yielded, for as long as it lives.
struct YieldingThread
{
    YieldingThread()
    {
        if (!isTestsThread)
            ++othersAlive;
    }

    ~YieldingThread()
    {
        if (!isTestsThread)
            --othersAlive;
    }

    YieldingThread(const YieldingThread&) = delete;
    YieldingThread& operator=(const YieldingThread&) = delete;

    const bool isTestsThread = gettid() == getpid(); ///< the program's first thread, which runs the tests
    static inline std::atomic<int> othersAlive = 0;
};

[[noreturn]] void ParkForEver(int /*signal*/)
{
    parked.Unlock();
    for (;;)
        pause();
}

class PosixThread final : public SystemThread
{
public:
    PosixThread(pthread_t thread, std::shared_ptr<Launch> launch) : thread_(thread), launch_(std::move(launch)) {}

    ~PosixThread() override
    {
        if (!joined_)
            pthread_detach(thread_);
    }

    void Resume() override { launch_->resumed.Unlock(); }

    /// Priorities would only make tests depend on the machine's load.
    bool SetPriority(int /*priority*/) override { return true; }

    bool Wait(uint32_t timeout) override
    {
        const timespec deadline = Deadline(timeout);
        joined_ = joined_ || pthread_timedjoin_np(thread_, nullptr, &deadline) == 0;
        return joined_;
    }

    /// POSIX cannot end a thread without unwinding it; one that never leaves a signal handler is as good as dead.
    void Kill() override
    {
        if (Wait(0))
            return;
        std::signal(SIGUSR1, ParkForEver);
        pthread_kill(thread_, SIGUSR1);
        while (parked.Lock(1) != kLockAcquired && !Wait(0))
            YieldThread();
    }

private:
    pthread_t thread_;
    std::shared_ptr<Launch> launch_;
    bool joined_ = false;
};
} // namespace

void YSleep(uint32_t milliseconds) noexcept
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

/// A yield hands the processor to another thread that is ready to run. Here only the test program's own threads are
/// waited for: handing it to other programs as well, as the system's yield does on a busy machine, would make a test's
/// time depend on the machine's load, since the thread that runs the tests yields at every release that frees a
/// window's lock, and on a processor that a busy program shares such a thread gets a sliver of it. So that thread
/// yields only while another thread of the program lives that has yielded, which is how a thread that polls for a lock
/// waits; every other thread always yields.
void YieldThread() noexcept
{
    thread_local const YieldingThread self;
    if (!self.isTestsThread || YieldingThread::othersAlive.load(std::memory_order_relaxed) > 0)
        std::this_thread::yield();
}

uint32_t CurrentThreadId() noexcept
{
    return static_cast<uint32_t>(gettid());
}

std::unique_ptr<SystemThread> SystemThread::CreateSuspended(Procedure procedure, void* argument)
{
    const auto launch = std::make_shared<Launch>();
    launch->procedure = procedure;
    launch->argument = argument;

    auto* const threadsShare = new std::shared_ptr<Launch>(launch);
    pthread_t thread{};
    if (pthread_create(&thread, nullptr, RunWhenResumed, threadsShare) != 0)
    {
        delete threadsShare;
        return nullptr;
    }
    return std::make_unique<PosixThread>(thread, launch);
}

bool SystemThread::StartDetached(Procedure procedure, void* argument)
{
    // No library to keep loaded here: letting go of the thread detaches it.
    const std::unique_ptr<SystemThread> thread = CreateSuspended(procedure, argument);
    if (thread != nullptr)
        thread->Resume();
    return thread != nullptr;
}

namespace thread_storage
{
std::optional<uint32_t> Allocate() noexcept
{
    pthread_key_t key = 0;
    if (pthread_key_create(&key, nullptr) != 0)
        return std::nullopt;
    return key;
}

void Free(uint32_t index) noexcept
{
    pthread_key_delete(index);
}

uintptr_t Get(uint32_t index) noexcept
{
    return reinterpret_cast<uintptr_t>(pthread_getspecific(index));
}

void Set(uint32_t index, uintptr_t value) noexcept
{
    pthread_setspecific(index, reinterpret_cast<void*>(value));
}
} // namespace thread_storage
