/*
 * Checks how placeholders in system messages are replaced by a file name, and when the text is
 * refused because a placeholder cannot be filled.
 */
#include "core/diagnostics/SystemError.h"

#include <gtest/gtest.h>

TEST(SystemError, FillsTheNameOfWhatFailedIntoTheSystemsMessage)
{
    const YString file = u"C:\\Users\\Ada\\Documents\\Sperrow_documentation.htm";
    // "%n" becomes a line break, "%%" a percent sign, and "%0" ends the message. "%12" counts as
    // insert twelve, not as "%1" before a 2, so it gives nothing.
    const struct
    {
        const char* message;
        std::optional<YString> expected;
    } cases[] = {
        {"%1 is not a valid application.\r\n", file + " is not a valid application.\r\n"},
        {"Bad EXE format for %1.\r\n", "Bad EXE format for " + file + ".\r\n"},
        {"Cannot open %1!s!: access denied.%n", "Cannot open " + file + ": access denied.\r\n"},
        {"Done 100%% here.%0 and nothing of this", YString("Done 100% here.")},
        {"The file exists.\r\n", YString("The file exists.\r\n")},
        {"A lone %", YString("A lone %")},
        {"Insert %2 into drive %1.\r\n", std::nullopt},
        {"Line %12 is wrong.", std::nullopt},
    };
    for (const auto& [message, expected] : cases)
        EXPECT_EQ(FillSystemMessage(message, file), expected) << message;

    EXPECT_EQ(FillSystemMessage("Bad EXE format for %1.", {}), std::nullopt) << "with nothing to fill in";
    // Without a name to fill in, the description falls back to the number.
    EXPECT_EQ(DescribeSystemError(193), "System error 193.");
}
