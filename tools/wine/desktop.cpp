// Runs a program on a desktop of its own and ends with its exit code: desktop.exe DESKTOP PROGRAM [ARGUMENT...]
// Without a program it closes the desktop: desktop.exe DESKTOP
//
// Windows on one desktop take the activation from each other, so programs that run side by side each get one. The
// program has this one's standard handles and is ended with it; its desktop closes when it has ended.

#include <cstdio>

#include <windows.h>

namespace
{
/// The rest of a command line after its first argument, as the system splits them.
const wchar_t* SkipArgument(const wchar_t* line)
{
    for (bool quoted = false; *line != L'\0' && (quoted || (*line != L' ' && *line != L'\t')); ++line)
        if (*line == L'"')
            quoted = !quoted;
    while (*line == L' ' || *line == L'\t')
        ++line;
    return line;
}

/// Wine closes a desktop when the last program that used it has ended, so one that none used would stay, and with it
/// the display that shows it.
void CloseDesktop(const wchar_t* name)
{
    const HDESK desktop = OpenDesktopW(name, 0, FALSE, GENERIC_ALL);
    if (desktop != nullptr && SetThreadDesktop(desktop))
        PostMessageW(GetDesktopWindow(), WM_CLOSE, 0, 0);
}

/// Says why the program did not start, and closes its desktop, which it never used.
int Fail(const wchar_t* desktop, const char* what)
{
    std::fprintf(stderr, "desktop.exe: %s (error %lu)\n", what, GetLastError());
    CloseDesktop(desktop);
    return 1;
}
/// Starts the program suspended. Under load, Wine now and then fails to bring up a new process before it has run
/// anything of the program, and says no more than that something went wrong inside: such a start is tried again, a
/// little later, a few times, and says so. Any other failure, a program that is not there, say, stands.
bool StartSuspended(wchar_t* command, STARTUPINFOW& startup, PROCESS_INFORMATION& started)
{
    constexpr int kStarts = 4;
    for (int start = 1;; ++start)
    {
        if (CreateProcessW(nullptr, command, nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr, &startup,
                           &started))
            return true;
        const DWORD error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR || start == kStarts)
            return false;
        std::fprintf(stderr, "desktop.exe: the program did not come up (error %lu), so it is started again\n", error);
        Sleep(250 * start);
    }
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 2)
    {
        CloseDesktop(argv[1]);
        return 0;
    }
    if (argc < 3)
    {
        std::fputs("usage: desktop.exe DESKTOP [PROGRAM [ARGUMENT...]]\n", stderr);
        return 2;
    }
    wchar_t* const command = const_cast<wchar_t*>(SkipArgument(SkipArgument(GetCommandLineW())));

    // Should this one be ended, the program ends with it.
    const HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job == nullptr || !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits)))
        return Fail(argv[1], "could not make a job of the program");

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.lpDesktop = argv[1];
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started{};
    if (!StartSuspended(command, startup, started))
        return Fail(argv[1], "could not start the program");
    if (!AssignProcessToJobObject(job, started.hProcess))
    {
        TerminateProcess(started.hProcess, 1);
        return Fail(argv[1], "could not make a job of the program");
    }
    ResumeThread(started.hThread);

    DWORD status = 1;
    WaitForSingleObject(started.hProcess, INFINITE);
    GetExitCodeProcess(started.hProcess, &status);
    CloseDesktop(argv[1]);
    return static_cast<int>(status);
}
