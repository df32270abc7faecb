#include "core/diagnostics/SystemError.h"

#include "core/win32/WideText.h"

#include <memory>
#include <windows.h>

YString GetLastErrorText(const YString& subject)
{
    constexpr DWORD kFlags =
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    const DWORD code = GetLastError();
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(kFlags, nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0)
        return "No error description available.";
    const std::unique_ptr<wchar_t, decltype(&LocalFree)> owner(text, LocalFree);
    return FillSystemMessage(FromSystemText({text, length}), subject).value_or(DescribeSystemError(code));
}
