#pragma once

#include "dsp/primitives/PrimCpuLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

/// Forces a processor level while it lives.
class ScopedCpuLevel
{
public:
    explicit ScopedCpuLevel(int level) { PrimForceCpuLevel(kPrimCpuCodeOfLevel[level]); }
    ~ScopedCpuLevel() { PrimForceCpuLevel(kPrimCpuCodeOfLevel[previous_]); }

    ScopedCpuLevel(const ScopedCpuLevel&) = delete;
    ScopedCpuLevel& operator=(const ScopedCpuLevel&) = delete;

private:
    int previous_ = PrimCpuLevel;
};

/// Runs each test once at every level, and skips the levels that this processor lacks:
///
///     using SumTest = EveryLevelTest;
///     INSTANTIATE_AT_EVERY_LEVEL(SumTest);
///     TEST_P(SumTest, Adds) { ... }
class EveryLevelTest : public testing::TestWithParam<int>
{
public:
    static std::string NameOf(const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); }

    /// What this processor can run, by the compiler's own probes.
    static int HighestLevel()
    {
        const bool supported[kPrimLevelCount] = {
            true, __builtin_cpu_supports("sse3") != 0, __builtin_cpu_supports("ssse3") != 0,
            __builtin_cpu_supports("sse4.1") != 0, __builtin_cpu_supports("avx") != 0};
        return static_cast<int>(std::ranges::count(supported, true)) - 1;
    }

protected:
    static int Level() { return GetParam(); }

    void SetUp() override
    {
        if (Level() > HighestLevel())
        {
            GTEST_SKIP() << "This processor cannot run the level.";
        }
    }

private:
    ScopedCpuLevel level_{Level()};
};

#define INSTANTIATE_AT_EVERY_LEVEL(Suite)                                                                              \
    INSTANTIATE_TEST_SUITE_P(, Suite, testing::Range(0, kPrimLevelCount), EveryLevelTest::NameOf)
