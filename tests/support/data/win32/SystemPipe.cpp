#include "support/data/SystemPipe.h"

#include <algorithm>
#include <stdexcept>

#include <fcntl.h>
#include <io.h>

namespace system_pipe
{
Ends Open()
{
    constexpr unsigned kCapacity = 64 * 1024;
    int ends[2];
    if (_pipe(ends, kCapacity, _O_BINARY | _O_NOINHERIT) != 0)
        throw std::runtime_error("no pipe");
    return {_fdopen(ends[0], "rb"), ends[1]};
}

std::ptrdiff_t WriteSome(int writing, std::string_view bytes)
{
    constexpr std::size_t kMostAtOnce = 1 << 20;
    return _write(writing, bytes.data(), static_cast<unsigned>(std::min(bytes.size(), kMostAtOnce)));
}

void Close(int writing)
{
    _close(writing);
}
} // namespace system_pipe
