// Tests that end in each way that a test program can stop short. tools/test/run must fail each of them but Passes;
// CTest runs them one at a time (CMakeLists.txt).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

namespace
{
/// Ends this process with a signal, as another process's kill would. The program runs on Linux also under Wine, so
/// Linux's own system calls reach it there too, past Wine, which would otherwise end it in its own orderly way.
void SendToThisThread(long signal)
{
    // x86-64 Linux system call numbers
    constexpr long kGetProcessId = 39;
    constexpr long kGetThreadId = 186;
    constexpr long kSignalThread = 234;
    long process = kGetProcessId;
    asm volatile("syscall" : "+a"(process) : : "rcx", "r11", "memory");
    long thread = kGetThreadId;
    asm volatile("syscall" : "+a"(thread) : : "rcx", "r11", "memory");
    // Sent to this very thread, the signal ends the process before the call returns.
    long result = kSignalThread;
    asm volatile("syscall" : "+a"(result) : "D"(process), "S"(thread), "d"(signal) : "rcx", "r11", "memory");
}

constexpr long kTerminate = 15; ///< SIGTERM on Linux
constexpr long kKill = 9;       ///< SIGKILL on Linux, which the kernel's out-of-memory killer sends
} // namespace

TEST(EarlyEnd, Passes)
{
    SUCCEED();
}

TEST(EarlyEnd, Fails)
{
    ADD_FAILURE() << "as it should";
}

TEST(EarlyEnd, Exits)
{
    std::exit(0);
}

TEST(EarlyEnd, Aborts)
{
    std::abort();
}

TEST(EarlyEnd, Crashes)
{
    // On a thread of its own, where googletest catches no exception of the system's.
    std::thread([] { *static_cast<volatile int*>(nullptr) = 1; }).join();
}

TEST(EarlyEnd, IsTerminated)
{
    SendToThisThread(kTerminate);
}

TEST(EarlyEnd, IsKilled)
{
    SendToThisThread(kKill);
}

// Runs until it is ended from outside, as a test that hangs does; only tools/test/leaves-nothing runs it. It says so
// first, with the file that marks its run.
TEST(EarlyEnd, DISABLED_Hangs)
{
    std::printf("hangs, marked by %s\n", std::getenv("TEST_PREMATURE_EXIT_FILE"));
    std::fflush(stdout);
    std::promise<void>().get_future().wait();
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
