/*
 * Tests the life of a thread object: starting, asking it to end, waiting for it, restarting,
 * deleting itself and failing. TestThread runs a function given by the test and signals semaphores
 * when the body begins and when the end hook runs, so the tests wait for real events and not for
 * guessed times. Stop asks the thread to end and waits up to a limit, and its result tells whether
 * the thread has ended.
 */
#include "core/threads/YThread.h"

#include "core/module/LibraryState.h"
#include "core/object/YException.h"
#include "core/threads/SystemThread.h"
#include "support/core/ReportLog.h"

#include <gmock/gmock.h>

namespace
{
class TestThread final : public YThread
{
public:
    using Body = std::function<int32_t(TestThread&)>;
    using YThread::SetSelfDelete;
    using YThread::WaitForWakeUp;

    explicit TestThread(Body body) : body_(std::move(body)) {}
    // The wait has to happen in this destructor: the body and the semaphores are destroyed before
    // the base class destructor runs, and the thread may still be using them.
    ~TestThread() override { TerminateAndWait(); }

    std::atomic<int> runs = 0;
    YSemaphore begun;
    YSemaphore ended;

private:
    int32_t Thread() override
    {
        ++runs;
        begun.Unlock();
        return body_(*this);
    }

    void OnThreadEnd() override { ended.Unlock(); }

    Body body_;
};

int32_t SleepUntilTerminated(TestThread& thread)
{
    // The request is checked again after each wake-up, because a wake-up alone does not mean that
    // the thread should end.
    while (!thread.IsTerminating())
        thread.WaitForWakeUp(kWaitForever);
    return 0;
}

class WakeableProcessor final : public YEventProcessor
{
public:
    void WakeUp() override { woken.Unlock(); }

    YSemaphore woken;
};
} // namespace

TEST(YThread, RunsItsBodyAndAnnouncesItsEnd)
{
    WakeableProcessor processor;
    YEventTarget listener;
    YThread* announced = nullptr;
    TestThread thread([](TestThread&) { return 42; });
    thread.OnThreadNotify.Connect(&listener, [&](const YOnThreadNotifyParams& params) { announced = params.thread; });
    thread.SetNotifyProcessor(&processor);

    // Start discards a request to end made before it, so the body still runs.
    thread.Terminate();
    thread.Start();
    processor.woken.Lock(kWaitForever);
    // The announcement is delivered here, on the test's own thread, so announced needs no lock.
    processor.ProcessEvents();
    EXPECT_EQ(announced, &thread);
    EXPECT_EQ(thread.GetExitCode(), 42);

    EXPECT_TRUE(thread.Stop(kWaitForever));
    // A successful Stop clears the exit code and leaves the object ready for another Start.
    EXPECT_EQ(thread.GetExitCode(), YThread::kNoExitCode);
    thread.Start();
    EXPECT_TRUE(thread.Stop(kWaitForever));
    EXPECT_EQ(thread.runs, 2);
}

TEST(YThread, OneThatWasNeverStartedStopsWithoutRunning)
{
    TestThread thread(SleepUntilTerminated);
    thread.SetPriority(YThread::Priority::Low);
    EXPECT_TRUE(thread.Stop(kWaitForever));
    EXPECT_EQ(thread.runs, 0);
}

TEST(YThread, DestructionWakesAWaitingBody)
{
    TestThread thread(SleepUntilTerminated);
    thread.Start();
    // Makes sure that the body is running when the destructor asks it to end. Without a wake-up
    // from there the test would hang.
    thread.begun.Lock(kWaitForever);
}

TEST(YThread, ATimedOutStopKeepsTheThreadAndItsRequestToEnd)
{
    YSemaphore gate;
    // The body ignores the request to end and waits for the gate, so the short stops below must
    // time out.
    TestThread thread([&gate](TestThread&) { return static_cast<int32_t>(gate.Lock(kWaitForever)); });
    thread.Start();
    thread.begun.Lock(kWaitForever);
    thread.Terminate();

    EXPECT_FALSE(thread.Stop(1));
    EXPECT_FALSE(thread.Stop(0));
    EXPECT_TRUE(thread.IsTerminating());

    gate.Unlock();
    // The first run has been asked to end, so this must lead to a second run and not count as
    // already started. The gate counts its releases, one for each run.
    thread.Start();
    gate.Unlock();
    EXPECT_TRUE(thread.Stop(kWaitForever));
    EXPECT_EQ(thread.runs, 2);
}

TEST(YThread, NeverWaitsForItself)
{
    // The thread may still be inside Unlock() when the test has returned.
    static YSemaphore deleted;
    // The deleter runs even for a null pointer, as soon as the last copy is gone. The copy moved
    // into the body dies with the thread object, so the signal proves the deletion. It is a shared
    // pointer because std::function needs a body that can be copied.
    std::shared_ptr<void> signalOnDeletion(nullptr, [](void*) { deleted.Unlock(); });
    bool stopped = true;

    auto* const thread = new TestThread([&stopped, signal = std::move(signalOnDeletion)](TestThread& self) {
        // Called on the thread itself, Stop returns false at once; waiting would never end.
        stopped = self.Stop(kWaitForever);
        return 0;
    });
    thread->SetSelfDelete(true);
    thread->Start();
    deleted.Lock(kWaitForever);
    EXPECT_FALSE(stopped);
}

TEST(YThread, OnlyAForeignExceptionSkipsTheEndAndIsReported)
{
    const ReportLog log;
    TestThread own([](TestThread&) -> int32_t { ThrowError("Expected."); });
    TestThread foreign([](TestThread&) -> int32_t { throw std::runtime_error("unexpected"); });
    for (TestThread* thread : {&own, &foreign})
    {
        thread->Start();
        EXPECT_TRUE(thread->Stop(kWaitForever));
    }

    // The end hook ran after the error from ThrowError but not after the foreign exception, whose
    // semaphore is still at 0. Both threads could nevertheless be stopped.
    EXPECT_EQ(own.ended.Lock(0), kLockAcquired);
    EXPECT_EQ(foreign.ended.Lock(0), kLockBusy);
    EXPECT_THAT(log.GetReports(), testing::ElementsAre("SYSTEM EXCEPTION! YThreadProc"));
}

TEST(YThread, IsKilledInsteadOfAwaitedWhileTheLibraryUnloads)
{
    // This body never looks at the request to end, so an endless Stop can return only by killing
    // the thread.
    TestThread thread([](TestThread&) -> int32_t {
        for (;;)
            YSleep(1000);
    });
    thread.Start();
    thread.begun.Lock(kWaitForever);

    SetLibraryUnloading(true);
    EXPECT_TRUE(thread.Stop(kWaitForever));
    // Restores normal stopping for later tests.
    SetLibraryUnloading(false);
}
