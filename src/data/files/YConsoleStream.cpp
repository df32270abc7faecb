#include "data/files/YConsoleStream.h"

#include <cstring>
#include <cwchar>

YLineStatus YConsoleStream::ReadLineBuffer(char* buffer, int32_t capacity)
{
    if (capacity < 1)
        return YLineStatus::EndOfStream;
    buffer[0] = '\0';
    if (std::fgets(buffer, capacity, GetReadHandle()) == nullptr)
        return YLineStatus::EndOfStream;
    buffer[std::strcspn(buffer, "\r\n")] = '\0';
    return YLineStatus::Complete;
}

void YConsoleStream::WriteText(const YString& text)
{
    const std::u16string units = text.ToWide();
    std::fputws(std::wstring(units.begin(), units.end()).c_str(), GetWriteHandle());
}

void YConsoleStream::WriteTextLine(const YString& text)
{
    WriteText(text + u'\n');
}
