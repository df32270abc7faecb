/*
 * Tests a thread that runs a job when a flag is raised and then holds off for an interval before
 * it looks at the flag again. Raises during the hold-off merge into one later run. The job signals
 * a semaphore on each run, so the tests need not guess at times.
 */
#include "core/threads/YThrottledThread.h"

#include "core/threads/YWakeFlag.h"
#include "support/core/ReportLog.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace
{
constexpr std::uint32_t kHour = 3'600'000; ///< milliseconds: an interval that no test waits out

/// Counts the job's runs, and lets the test wait for each.
struct Job
{
    void operator()()
    {
        ++runs;
        ran.Unlock();
    }

    std::atomic<int> runs = 0;
    YSemaphore ran;
};
} // namespace

TEST(YThrottledThread, RunsOnceForABurstOfRaisesAndEndsDuringItsHoldOff)
{
    YWakeFlag flag;
    Job job;
    {
        // The thread is destroyed at the end of this block, in the middle of its hold-off. A
        // destructor that waited out the interval would block for an hour.
        const YThrottledThread thread("burst", flag, kHour, YThread::Priority::Normal, [&job] { job(); });
        flag.Raise();
        job.ran.Lock(kWaitForever);
        for (int i = 0; i < 50; ++i)
            flag.Raise();
    }
    EXPECT_EQ(job.runs, 1);
    EXPECT_TRUE(flag.Take()) << "the raises after the run wait for the next one";
}

TEST(YThrottledThread, ARaiseDuringTheHoldOffRunsTheJobAfterIt)
{
    YWakeFlag flag;
    Job job;
    // Declared after the flag and the job, so it is destroyed first and cannot use them once they
    // are gone.
    const YThrottledThread thread("again", flag, 20, YThread::Priority::Normal, [&job] { job(); });
    for (int run = 1; run <= 3; ++run)
    {
        // From the second round on, this raise comes right after a run, usually within the 20 ms
        // hold-off, and must not be lost.
        flag.Raise();
        job.ran.Lock(kWaitForever);
        EXPECT_EQ(job.runs, run);
    }
}

TEST(YThrottledThread, AJobThatThrowsCostsOneRunOnly)
{
    const ReportLog log;
    YWakeFlag flag;
    Job job;
    bool thrown = false;
    const YThrottledThread thread("thrower", flag, 1, YThread::Priority::Normal, [&] {
        // The job signals before the exception, so the test also sees the failing run. Only the
        // first run throws, and the second shows that the thread survived.
        job();
        if (!std::exchange(thrown, true))
            throw std::runtime_error("once");
    });
    flag.Raise();
    job.ran.Lock(kWaitForever);
    flag.Raise();
    job.ran.Lock(kWaitForever);
    EXPECT_EQ(job.runs, 2);
    EXPECT_THAT(log.GetReports(), testing::Contains(testing::HasSubstr("thrower")));
}
