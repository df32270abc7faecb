/*
 * Checks that a guarded entry point returns its result, or a fallback when something is thrown,
 * and that the library's own exception type goes unreported.
 */
#include "core/diagnostics/EntryGuard.h"

#include "core/object/YException.h"
#include "support/core/ReportLog.h"

#include <gmock/gmock.h>

TEST(EntryGuard, LetsNothingOutAndReportsOnlyForeignExceptions)
{
    const ReportLog log;
    EXPECT_TRUE(GuardEntry("quiet", [] {}));
    EXPECT_EQ(GuardEntry("quiet", -1, [] { return 5; }), 5);

    EXPECT_FALSE(GuardEntry("own", [] { ThrowError("Expected."); }));
    // The braces must reach the report unchanged instead of being filled in as a placeholder.
    EXPECT_EQ(GuardEntry("Adapter::{1}", -1, []() -> int { throw std::bad_alloc(); }), -1);
    EXPECT_EQ(GuardEntry("main", nullptr, []() -> int* { throw 7; }), nullptr);

    EXPECT_THAT(log.GetReports(), testing::ElementsAre("SYSTEM EXCEPTION! Adapter::{1}", "SYSTEM EXCEPTION! main"));
}
