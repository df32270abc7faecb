#pragma once

#include <cstdint>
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

    std::size_t GetCapacity() const { return block_.size(); }

    /// Room for `count` bytes (at most the capacity) straight in the block, after writing the pending bytes when
    /// there is less. Hand the end of what was filled to Commit() before the next call.
    std::uint8_t* Claim(std::size_t count)
    {
        if (count > block_.size() - count_)
            Flush();
        return block_.data() + count_;
    }

    void Commit(const std::uint8_t* end) { count_ = static_cast<std::size_t>(end - block_.data()); }

    /// Writes the pending bytes to the target.
    void Flush();

private:
    YStream& target_;
    std::vector<std::uint8_t> block_;
    std::size_t count_ = 0;
};
