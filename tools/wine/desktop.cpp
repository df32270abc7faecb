// Runs a program on a desktop of its own and ends with its exit code: desktop.exe DESKTOP PROGRAM [ARGUMENT...]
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

int Fail(const char* what)
{
    std::fprintf(stderr, "desktop.exe: %s (error %lu)\n", what, GetLastError());
    return 1;
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3)
    {
        std::fputs("usage: desktop.exe DESKTOP PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    wchar_t* const command = const_cast<wchar_t*>(SkipArgument(SkipArgument(GetCommandLineW())));

    // Should this one be ended, the program ends with it.
    const HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job == nullptr || !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits)))
        return Fail("could not make a job of the program");

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.lpDesktop = argv[1];
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, command, nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr, &startup,
                        &started))
        return Fail("could not start the program");
    if (!AssignProcessToJobObject(job, started.hProcess))
    {
        TerminateProcess(started.hProcess, 1);
        return Fail("could not make a job of the program");
    }
    ResumeThread(started.hThread);

    DWORD status = 1;
    WaitForSingleObject(started.hProcess, INFINITE);
    GetExitCodeProcess(started.hProcess, &status);

    // Wine closes a desktop when the last program that used it has ended, so one that never used it would stay.
    const HDESK desktop = OpenDesktopW(argv[1], 0, FALSE, GENERIC_ALL);
    if (desktop != nullptr && SetThreadDesktop(desktop))
        PostMessageW(GetDesktopWindow(), WM_CLOSE, 0, 0);
    return static_cast<int>(status);
}
