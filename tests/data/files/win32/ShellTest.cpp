#include "core/object/YException.h"
#include "data/files/YFile.h"

#include <gmock/gmock.h>

TEST(Shell, WaitsForAProgramsExitCode)
{
    const YString interpreter = YFile::GetSystemPath(YFile::SystemPath::System) + "/system32/cmd.exe";
    EXPECT_EQ(YFile::ExecuteFile(interpreter, {"/c", "exit", "7"}, {}, true), 7);
}

TEST(Shell, ReportsAFileThatCannotBeExecuted)
{
    EXPECT_THAT([] { YFile::ExecuteFile("C:/missing.exe"); },
                testing::ThrowsMessage<YException>(testing::StartsWith("Could not execute file \"C:/missing.exe\". ")));
}
