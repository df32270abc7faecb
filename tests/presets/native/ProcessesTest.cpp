/*
 * Checks across a process boundary that two managers adding to one store at the same time keep
 * each other's presets.
 */
#include "presets/PresetTesting.h"

#include <sys/wait.h>
#include <unistd.h>

using PresetProcesses = PresetTest;

TEST_F(PresetProcesses, TwoThatAddAtOnceLoseNothing)
{
    constexpr int kAddsEach = 20;
    const auto addAll = [] {
        Instance own;
        for (int i = 0; i < kAddsEach; ++i)
            own.manager.AddPreset(Answer("Same name"));
    };

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        try
        {
            addAll();
        }
        catch (...)
        {
            _exit(1);
        }
        // Leaving through _exit keeps the child from returning into the test runner it inherited
        // from the fork.
        _exit(0);
    }
    addAll();

    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(manager.CountPresets(), 2 * kAddsEach);
}
