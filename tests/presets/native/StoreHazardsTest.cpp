/*
 * Puts the store through two hazards, a second process writing at the same time and a disk that
 * fills up during a write, and checks that no preset is lost.
 */
#include "presets/PresetTesting.h"
#include "support/data/native/FullDisk.h"

#include <sys/wait.h>
#include <unistd.h>

using StoreHazards = PresetTest;

TEST_F(StoreHazards, TwoProcessesThatAddAtOnceLoseNothing)
{
    constexpr int kAddsEach = 20;
    const auto addAll = [] {
        Instance own;
        for (int i = 0; i < kAddsEach; ++i)
            static_cast<void>(own.manager.AddPreset(Answer("Same name")));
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
            // An exception must not unwind into the child's copy of the test runner, so it becomes
            // an exit status that the parent checks.
            _exit(1);
        }
        _exit(0);
    }
    // Runs before the wait, so that both processes can be adding at once.
    addAll();

    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(manager.CountPresets(), 2 * kAddsEach);
}

TEST_F(StoreHazards, AFullDiskLeavesTheStoreAsItWas)
{
    std::string presets;
    for (int index = 0; index < 10; ++index)
        presets += R"(<preset name="Kept )" + std::to_string(index) + R"("/>)";
    WriteStore(presets);
    const std::string before = ReadTestFile(path);

    EXPECT_TRUE(FailsOnAFullDisk([&] { static_cast<void>(manager.AddPreset(Answer("New"))); }));
    EXPECT_TRUE(FailsOnAFullDisk([&] { manager.StoreCurrentPreset(); }));
    EXPECT_EQ(ReadTestFile(path), before);

    // The failed attempts must not block later ones: the same add now succeeds and makes 10
    // presets 11.
    EXPECT_TRUE(manager.AddPreset(Answer("New")));
    EXPECT_EQ(manager.CountPresets(), 11);
}
