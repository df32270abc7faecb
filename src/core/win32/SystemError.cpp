#include "core/diagnostics/SystemError.h"

#include "core/win32/WideText.h"

#include <memory>
#include <windows.h>

YString GetLastErrorText()
{
    constexpr DWORD kFlags =
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(kFlags, nullptr, GetLastError(), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0)
        return "No error description available.";
    const std::unique_ptr<wchar_t, decltype(&LocalFree)> owner(text, LocalFree);
    return FromSystemText({text, length});
}
