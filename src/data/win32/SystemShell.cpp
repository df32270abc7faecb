#include "data/files/SystemShell.h"

#include "data/win32/SystemPath.h"

#include <cerrno>
#include <process.h>
#include <windows.h>

#include <shellapi.h>

namespace
{
/// The system error for one of the shell's own reasons that it gives in place of an instance; nothing for the others,
/// which have the numbers of system errors and come as the last error too.
std::optional<DWORD> ToSystemError(HINSTANCE answer)
{
    switch (reinterpret_cast<INT_PTR>(answer))
    {
    case SE_ERR_SHARE:
        return ERROR_SHARING_VIOLATION;
    case SE_ERR_ASSOCINCOMPLETE:
    case SE_ERR_NOASSOC:
        return ERROR_NO_ASSOCIATION;
    case SE_ERR_DDETIMEOUT:
    case SE_ERR_DDEFAIL:
    case SE_ERR_DDEBUSY:
        return ERROR_DDE_FAIL;
    case SE_ERR_DLLNOTFOUND:
        return ERROR_DLL_NOT_FOUND;
    default:
        return std::nullopt;
    }
}
} // namespace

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
    {
        // A shell may leave the last error as its own attempt to start the document as a program set it.
        if (const std::optional<DWORD> reason = ToSystemError(request.hInstApp))
            SetLastError(*reason);
        return std::nullopt;
    }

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
