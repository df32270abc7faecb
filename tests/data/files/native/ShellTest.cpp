/*
 * Compares what the shell functions hand to the system with the entries of a log, for web
 * addresses, mails, programs and documents.
 */
#include "data/files/YFile.h"
#include "support/data/TestFiles.h"
#include "support/standins/data/ShellLog.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

TEST(Shell, OpensOnlyWebAndMailAddresses)
{
    WriteTestFile("C:/x.exe", "");
    for (const char* refused : {"", "C:/x.exe", "file:///C:/x.exe", "ms-settings:", "httpx://a"})
        YFile::ExecuteWWW(refused);
    EXPECT_THAT(TakeShellLog(), ElementsAre());

    for (const char* opened : {"x.exe", "HTTPS://a.test/?q=1%202", "mailto:a@b.test", "a.test/\" --flag"})
        YFile::ExecuteWWW(opened);
    EXPECT_THAT(TakeShellLog(), ElementsAre("open http://x.exe", "open HTTPS://a.test/?q=1%202", "open mailto:a@b.test",
                                            "open http://a.test/%22%20--flag"));
}

TEST(Shell, EscapesTheSubjectOfAMail)
{
    YFile::ExecuteMail("a@b.test", "");
    // The escaped "&" stays part of the subject and cannot add a field.
    YFile::ExecuteMail("a@b.test", u"é &bcc=x");
    EXPECT_THAT(TakeShellLog(),
                ElementsAre("open mailto: a@b.test", "open mailto: a@b.test?subject=%C3%A9%20%26bcc%3Dx"));
}

TEST(Shell, RunsProgramsAndOpensDocumentsWithEachArgumentAsOneWord)
{
    WriteTestFile("C:/my tool.exe", "");
    WriteTestFile("C:/manual.pdf", "");
    // An empty argument keeps its place as "". Inside quotes, a backslash is doubled only before a
    // quote, including the closing one.
    YFile::ExecuteFile("C:/my tool.exe", {"plain", "", R"(say \"hi")", R"(C:\a b\)"});
    YFile::ExecuteFile("C:/manual.pdf", {"a", "b"});
    EXPECT_THAT(TakeShellLog(),
                ElementsAre(R"(run "C:\my tool.exe" plain "" "say \\\"hi\"" "C:\a b\\")", "open C:/manual.pdf a b"));
}
