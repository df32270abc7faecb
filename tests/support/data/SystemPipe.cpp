#include "support/data/SystemPipe.h"

#include <array>

SystemPipe::SystemPipe(std::string bytes) : bytes_(std::move(bytes))
{
    const system_pipe::Ends ends = system_pipe::Open();
    reading_ = ends.reading;
    stream_ = std::make_unique<YConsoleStream>(reading_, nullptr);
    writer_ = std::thread([this, writing = ends.writing] {
        for (std::string_view rest = bytes_; !rest.empty();)
        {
            const std::ptrdiff_t count = system_pipe::WriteSome(writing, rest);
            if (count <= 0)
                break;
            rest.remove_prefix(static_cast<std::size_t>(count));
        }
        system_pipe::Close(writing);
    });
}

SystemPipe::~SystemPipe()
{
    std::array<char, 64 * 1024> rest;
    while (std::fread(rest.data(), 1, rest.size(), reading_) > 0)
    {
    }
    writer_.join();
    stream_.reset();
    std::fclose(reading_);
}
