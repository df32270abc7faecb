#include "gui/window/system/SystemWarning.h"

#include "core/win32/WideText.h"

#include <windows.h>

void ShowSystemWarning(const YString& text)
{
    MessageBoxW(nullptr, ToSystemText(text).c_str(), nullptr, MB_ICONWARNING);
}
