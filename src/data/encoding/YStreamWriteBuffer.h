#pragma once

#include <cstdint>
#include <span>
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

    /// The free part of the block, for a caller that fills it directly and hands the end of what it filled to
    /// Commit() before anything else is put.
    std::span<std::uint8_t> GetRoom() { return std::span(block_).subspan(count_); }

    void Commit(const std::uint8_t* end) { count_ = static_cast<std::size_t>(end - block_.data()); }

    /// Writes the pending bytes to the target.
    void Flush();

private:
    YStream& target_;
    std::vector<std::uint8_t> block_;
    std::size_t count_ = 0;
};
