/*
 * Converts the wide words from Windows to UTF-8, without the program's name, and passes them to
 * RunCommandLine.
 */
#include "core/win32/WideText.h"
#include "host/program/Commands.h"

#include <vector>

int wmain(int count, wchar_t** words)
{
    std::vector<std::string> arguments;
    for (int index = 1; index < count; ++index)
        arguments.push_back(FromSystemText(words[index]).ToUtf8());
    return host::RunCommandLine(arguments);
}
