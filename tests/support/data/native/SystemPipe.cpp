#include "support/data/SystemPipe.h"

#include <stdexcept>

#include <unistd.h>

namespace system_pipe
{
Ends Open()
{
    int ends[2];
    if (pipe(ends) != 0)
        throw std::runtime_error("no pipe");
    return {fdopen(ends[0], "rb"), ends[1]};
}

std::ptrdiff_t WriteSome(int writing, std::string_view bytes)
{
    return write(writing, bytes.data(), bytes.size());
}

void Close(int writing)
{
    close(writing);
}
} // namespace system_pipe
