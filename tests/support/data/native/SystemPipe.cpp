#include "support/data/SystemPipe.h"

#include "support/TestFolder.h"
#include "support/data/TestFiles.h"

#include <array>
#include <atomic>
#include <csignal>
#include <stdexcept>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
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

Named MakeNamed(const YString& name)
{
    static std::atomic<int> made = 0;
    const YString file = YString::FromInt(++made) + "-" + name;
    const std::string location = (TestFolder() / file.ToUtf8()).string();
    if (mkfifo(location.c_str(), 0600) != 0)
        throw std::runtime_error("no named pipe");
    return {TestPath(file), location};
}

int AwaitReader(const Named& pipe)
{
    // Only this thread writes into the pipe, so only it learns from a failed write that the reader has gone.
    sigset_t broken;
    sigemptyset(&broken);
    sigaddset(&broken, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &broken, nullptr);
    return open(pipe.location.c_str(), O_WRONLY);
}

void Finish(int writing)
{
    Close(writing);
}

void Drain(const Named& pipe)
{
    // Without waiting for a writer, which may have finished already.
    const int reading = open(pipe.location.c_str(), O_RDONLY | O_NONBLOCK);
    if (reading < 0)
        return;
    fcntl(reading, F_SETFL, fcntl(reading, F_GETFL) & ~O_NONBLOCK);
    std::array<char, 64 * 1024> rest;
    while (read(reading, rest.data(), rest.size()) > 0)
    {
    }
    close(reading);
}
} // namespace system_pipe
