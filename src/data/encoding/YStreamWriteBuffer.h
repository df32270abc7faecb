#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class YStream;

/// Gathers single bytes and writes them to a stream a block at a time.
class YStreamWriteBuffer
{
public:
    /// The target must outlive the buffer.
    YStreamWriteBuffer(YStream& target, std::size_t capacity);

    /// Writes what is pending but cannot report a failure: call Flush() first to learn of one.
    ~YStreamWriteBuffer();

    YStreamWriteBuffer(const YStreamWriteBuffer&) = delete;
    YStreamWriteBuffer& operator=(const YStreamWriteBuffer&) = delete;

    void Put(std::uint8_t byte)
    {
        if (count_ == block_.size())
            Flush();
        block_[count_++] = byte;
    }

    /// Puts the bytes as Put() would, a piece at a time.
    void Put(std::string_view bytes);

    /// Writes the pending bytes to the target.
    void Flush();

private:
    YStream& target_;
    std::vector<std::uint8_t> block_;
    std::size_t count_ = 0;
};
