/*
 * Records program starts and opened targets as lines of text instead of carrying them out;
 * TakeShellLog() hands over the lines and empties the log.
 */
#include "data/files/SystemShell.h"

#include "ShellLog.h"
#include "WorkingFolder.h"
#include "data/files/SystemFiles.h"

namespace
{
YStringList shellLog;
} // namespace

YStringList TakeShellLog()
{
    return std::exchange(shellLog, {});
}

namespace system_shell
{
void SetWorkingFolder(const YString& path)
{
    WorkingFolder() = path;
}

std::optional<int32_t> StartProgram(const YString& program, const YStringList& commandLine, bool /*wait*/)
{
    if (!program.EndsWithNoCase(".exe") || !system_files::GetKind(program))
        return std::nullopt;
    shellLog.Add("run " + commandLine.Join(" "));
    return 0;
}

std::optional<int32_t> Open(const YString& target, const YString& parameters, const YString& /*folder*/, bool /*wait*/)
{
    // A drive letter's colon stands at index 1, as in "W:\a.txt", so only a later one, as in
    // "mailto:x" with 6, marks an address.
    const bool isAddress = target.Find(u':') > 1;
    if (!isAddress && !system_files::GetKind(target))
        return std::nullopt;
    shellLog.Add(("open " + target + u' ' + parameters).Trimmed());
    return 0;
}
} // namespace system_shell
