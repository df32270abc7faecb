#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class YStream;

/// Takes bytes from a stream a block at a time and hands them out one by one.
/// Bytes still in the block when it is destroyed are not given back.
class YStreamReadBuffer
{
public:
    /// The source must outlive the buffer. With a capacity of 1 nothing is read ahead.
    YStreamReadBuffer(YStream& source, std::size_t capacity);

    /// The next byte, or nothing at the end of the data.
    std::optional<std::uint8_t> Take()
    {
        if (position_ == filled_ && !Refill())
            return std::nullopt;
        return block_[position_++];
    }

private:
    bool Refill();

    YStream& source_;
    std::vector<std::uint8_t> block_;
    std::size_t filled_ = 0;
    std::size_t position_ = 0;
};
