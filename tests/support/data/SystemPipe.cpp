/*
 * Feeds pipes from a background thread, so that a test can read more than a pipe holds at once.
 * Both destructors first make sure that the writer cannot stay blocked, and then join it.
 */
#include "support/data/SystemPipe.h"

#include <array>

namespace
{
/// Stops early once the reading end has gone.
void WriteAll(int writing, std::string_view bytes)
{
    while (!bytes.empty())
    {
        const std::ptrdiff_t count = system_pipe::WriteSome(writing, bytes);
        if (count <= 0)
            return;
        // One write may take only a part, so the rest is offered again.
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}
} // namespace

SystemPipe::SystemPipe(std::string bytes) : bytes_(std::move(bytes))
{
    const system_pipe::Ends ends = system_pipe::Open();
    reading_ = ends.reading;
    stream_ = std::make_unique<YConsoleStream>(reading_, nullptr);
    writer_ = std::thread([this, writing = ends.writing] {
        WriteAll(writing, bytes_);
        system_pipe::Close(writing);
    });
}

SystemPipe::~SystemPipe()
{
    std::array<char, 64 * 1024> rest;
    // The writer may be waiting on a full pipe; reading to the end lets it finish, and without
    // that the join could hang.
    while (std::fread(rest.data(), 1, rest.size(), reading_) > 0)
    {
    }
    writer_.join();
    // The stream was built on this FILE, so it goes first.
    stream_.reset();
    std::fclose(reading_);
}

NamedPipe::NamedPipe(const YString& name, std::string bytes)
    : pipe_(std::make_unique<system_pipe::Named>(system_pipe::MakeNamed(name))), bytes_(std::move(bytes))
{
    writer_ = std::thread([this] {
        const int writing = system_pipe::AwaitReader(*pipe_);
        // Set even when waiting failed, since the writer then no longer needs a reader to free it.
        opened_ = true;
        if (writing < 0)
            return;
        WriteAll(writing, bytes_);
        system_pipe::Finish(writing);
    });
}

NamedPipe::~NamedPipe()
{
    if (!opened_)
        system_pipe::Drain(*pipe_);
    writer_.join();
}

const YString& NamedPipe::GetPath() const noexcept
{
    return pipe_->path;
}
