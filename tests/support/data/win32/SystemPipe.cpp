/*
 * Implements the pipe operations for Windows, with C runtime descriptors for plain pipes and a
 * server handle for named ones. A named pipe is made first, then waited on by the writer, which
 * gets a descriptor to write with and ends with Finish().
 */
#include "support/data/SystemPipe.h"

#include "data/win32/SystemPath.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <stdexcept>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace system_pipe
{
Ends Open()
{
    constexpr unsigned kCapacity = 64 * 1024;
    int ends[2];
    // Binary mode keeps line feeds from being translated, so the reader gets the exact bytes.
    if (_pipe(ends, kCapacity, _O_BINARY | _O_NOINHERIT) != 0)
        throw std::runtime_error("no pipe");
    return {_fdopen(ends[0], "rb"), ends[1]};
}

std::ptrdiff_t WriteSome(int writing, std::string_view bytes)
{
    // Caps one write at 1048576 bytes, so the size fits the unsigned parameter; the caller loops
    // over the rest.
    constexpr std::size_t kMostAtOnce = 1 << 20;
    return _write(writing, bytes.data(), static_cast<unsigned>(std::min(bytes.size(), kMostAtOnce)));
}

void Close(int writing)
{
    _close(writing);
}

Named MakeNamed(const YString& name)
{
    static std::atomic<int> made = 0;
    // The process number and the counter keep names apart between test processes and within one.
    const YString path = YString("//./pipe/quillfern-") + YString::FromInt(GetCurrentProcessId()) + "-" +
                         YString::FromInt(++made) + "-" + name;
    constexpr DWORD kCapacity = 64 * 1024;
    const HANDLE server = CreateNamedPipeW(ToSystemPath(path).c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT,
                                           1, kCapacity, kCapacity, 0, nullptr);
    if (server == INVALID_HANDLE_VALUE)
        throw std::runtime_error("no named pipe");
    return {path, path.ToUtf8(), reinterpret_cast<std::intptr_t>(server)};
}

int AwaitReader(const Named& pipe)
{
    const auto server = reinterpret_cast<HANDLE>(pipe.server);
    // A reader that came first has connected already.
    if (ConnectNamedPipe(server, nullptr) == FALSE && GetLastError() != ERROR_PIPE_CONNECTED)
    {
        CloseHandle(server);
        return -1;
    }
    // The descriptor takes over the handle, so closing the descriptor closes the pipe's end too,
    // and CloseHandle() must not follow.
    return _open_osfhandle(pipe.server, _O_WRONLY | _O_BINARY);
}

void Finish(int writing)
{
    // Closing the server's end would drop what the reader has not taken yet.
    FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(writing)));
    _close(writing);
}

void Drain(const Named& pipe)
{
    // Opening the pipe also counts as the reader that AwaitReader() waits for.
    const HANDLE reading = CreateFileW(ToSystemPath(pipe.path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (reading == INVALID_HANDLE_VALUE)
        return;
    std::array<char, 64 * 1024> rest;
    DWORD count = 0;
    // Once the writer has closed its end and all is read, ReadFile() fails, which ends the loop.
    while (ReadFile(reading, rest.data(), static_cast<DWORD>(rest.size()), &count, nullptr) != FALSE && count > 0)
    {
    }
    CloseHandle(reading);
}
} // namespace system_pipe
