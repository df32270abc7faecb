/*
 * Starts real programs and documents on Windows and checks the exit code and the messages for
 * files that cannot be run. The expected texts are built from the system's own messages where
 * possible, so they hold in any system language.
 */
#include "core/diagnostics/SystemError.h"
#include "core/object/YException.h"
#include "data/files/FileNames.h"
#include "data/files/YFile.h"
#include "support/data/TestFiles.h"

#include <gmock/gmock.h>

#include <windows.h>

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

TEST(Shell, WaitsForAProgramsExitCode)
{
    const YString interpreter = YFile::GetSystemPath(YFile::SystemPath::System) + "/system32/cmd.exe";
    // The last argument makes the call wait, and its result is then the program's exit code.
    EXPECT_EQ(YFile::ExecuteFile(interpreter, {"/c", "exit", "7"}, {}, true), 7);
}

TEST(Shell, ReportsAFileThatCannotBeExecutedByItsSystemPathInAWholeMessage)
{
    EXPECT_THAT([] { YFile::ExecuteFile("C:/missing.exe"); },
                testing::ThrowsMessage<YException>(StartsWith("Could not execute file \"C:\\missing.exe\". ")));

    // The system's reason for this one names the file too.
    const YString notAProgram = TestPath("not a program.exe");
    WriteTestFile(notAProgram, "text");
    const std::string shown = DisplayPath(notAProgram).ToUtf8();
    try
    {
        YFile::ExecuteFile(notAProgram);
        ADD_FAILURE() << "a text file ran";
    }
    catch (const YException& error)
    {
        const std::string message = error.message.ToUtf8();
        // The system's message has a placeholder for the file's name, so a remaining "%" would
        // mean that it was not filled in.
        EXPECT_THAT(message, AllOf(StartsWith("Could not execute file \"" + shown + "\". "), Not(HasSubstr("%")),
                                   Not(HasSubstr("/"))));
        // The first mention starts at offset 24, after the opening quote. With a path of at least
        // 24 characters the search starts behind that, so a hit is the name within the system's
        // reason.
        EXPECT_NE(message.find(shown, shown.size() + 1), std::string::npos) << message;
    }
}

TEST(Shell, ReportsADocumentThatNoProgramOpensByTheShellsReason)
{
    // Not by the reason why it could not be started as a program, which is tried first.
    SetLastError(ERROR_NO_ASSOCIATION);
    // Setting the error code and fetching its text gives the shell's reason in the system's
    // language.
    const YString reason = GetLastErrorText();
    const YString document = TestPath("page.quillfern-unknown");
    WriteTestFile(document, "text");
    const YString expected = "Could not execute file \"" + DisplayPath(document) + "\". " + reason;
    EXPECT_THAT([&] { YFile::ExecuteFile(document); }, testing::ThrowsMessage<YException>(expected.ToUtf8()));
}
