#pragma once

#include "data/files/YConsoleStream.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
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

namespace system_pipe
{
struct Named;
}

/// A named pipe of the system, which another thread fills with `bytes` once a reader has opened it by its path, and
/// then closes: what a program reads when it is handed a pipe, or its standard input, as a file to open.
class NamedPipe
{
public:
    /// `name` ends the path, so that it can give the extension by which a file is read.
    NamedPipe(const YString& name, std::string bytes);

    /// Opens the pipe and takes what is left if no reader did, so that the writer can finish.
    ~NamedPipe();

    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    const YString& GetPath() const noexcept;

private:
    std::unique_ptr<system_pipe::Named> pipe_;
    std::string bytes_;
    std::atomic<bool> opened_ = false; ///< by a reader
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

/// A named pipe, as the system's code and this side of the test reach it.
struct Named
{
    YString path;             ///< what the system's code opens
    std::string location;     ///< what the writer and Drain() open
    std::intptr_t server = 0; ///< an end that the system holds open for the writer, where it has one
};

/// Makes a named pipe whose path ends in `name`, for a reader to open as a file.
Named MakeNamed(const YString& name);

/// Waits until a reader has opened the pipe, and returns a descriptor for writing into it, or -1. Writing after the
/// reader has gone does not end the process, but fails.
int AwaitReader(const Named& pipe);

/// Waits until the reader has taken what was written or has gone, and closes the writing end.
void Finish(int writing);

/// Opens the pipe for reading, if it is still there, and takes what it holds until its writer closes it.
void Drain(const Named& pipe);
} // namespace system_pipe
