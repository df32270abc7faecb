#pragma once

#include "data/files/YConsoleStream.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

/// A pipe of the system, which another thread fills with `bytes` and then closes, as a program that writes into this
/// one's standard input does: read through GetStream(), which cannot tell its size and seeks forward only, by reading.
class SystemPipe
{
public:
    explicit SystemPipe(std::string bytes);

    /// Takes what was not read, so that the writer can finish, and closes the pipe.
    ~SystemPipe();

    SystemPipe(const SystemPipe&) = delete;
    SystemPipe& operator=(const SystemPipe&) = delete;

    YStdFileStream& GetStream() noexcept { return *stream_; }

private:
    std::string bytes_;
    std::FILE* reading_ = nullptr;
    std::unique_ptr<YConsoleStream> stream_;
    std::thread writer_;
};

/// What differs between the systems.
namespace system_pipe
{
struct Ends
{
    std::FILE* reading;
    int writing; ///< a descriptor
};

/// Throws std::runtime_error if there is none.
Ends Open();

/// Writes some of the bytes, at least one, and returns their number; 0 or less once the reading end has gone.
std::ptrdiff_t WriteSome(int writing, std::string_view bytes);

void Close(int writing);
} // namespace system_pipe
