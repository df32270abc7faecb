#include "data/files/SystemShell.h"

#include "data/win32/SystemPath.h"

#include <cerrno>
#include <process.h>
#include <windows.h>

#include <shellapi.h>

namespace system_shell
{
void SetWorkingFolder(const YString& path)
{
    SetCurrentDirectoryW(ToSystemPath(path).c_str());
}

std::optional<int32_t> StartProgram(const YString& program, const YStringList& commandLine, bool wait)
{
    // The run-time library joins the words with spaces, so they may as well go in as one.
    const std::wstring line = ToSystemText(commandLine.Join(" "));
    const wchar_t* const words[] = {line.c_str(), nullptr};

    // Only errno tells a failure from a program that ran and returned -1.
    errno = 0;
    const intptr_t result = _wspawnv(wait ? _P_WAIT : _P_NOWAIT, ToSystemPath(program).c_str(), words);
    if (result == -1 && errno != 0)
        return std::nullopt;
    return static_cast<int32_t>(result);
}

std::optional<int32_t> Open(const YString& target, const YString& parameters, const YString& folder, bool wait)
{
    const std::wstring targetText = ToSystemText(target);
    const std::wstring parameterText = ToSystemText(parameters);
    const std::wstring folderText = ToSystemPath(folder);

    SHELLEXECUTEINFOW request{};
    request.cbSize = sizeof(request);
    request.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOCLOSEPROCESS;
    request.lpVerb = L"open";
    request.lpFile = targetText.c_str();
    request.lpParameters = parameterText.c_str();
    request.lpDirectory = folder.IsEmpty() ? nullptr : folderText.c_str();
    request.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&request))
        return std::nullopt;

    // There is no process when a program that was already running took the document.
    DWORD exitCode = 0;
    if (request.hProcess != nullptr)
    {
        if (wait && WaitForSingleObject(request.hProcess, INFINITE) == WAIT_OBJECT_0)
            GetExitCodeProcess(request.hProcess, &exitCode);
        CloseHandle(request.hProcess);
    }
    return static_cast<int32_t>(exitCode);
}
} // namespace system_shell
