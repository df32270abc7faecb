#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

class YStream;

/// Takes bytes from a stream a block at a time and hands them out one by one, or as runs.
/// Bytes still in the block when it is destroyed are not given back.
class YStreamReadBuffer
{
public:
    static constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

    /// The source must outlive the buffer. With a capacity of 1 nothing is read ahead.
    YStreamReadBuffer(YStream& source, std::size_t capacity);

    /// What a read beyond the limit throws unless the limit names another; {0} is the limit in megabytes.
    static constexpr const char* kLargerThanLimit = "The document is larger than {0} MB.";

    /// How many bytes may come from the source in all, in whole megabytes; a read beyond throws YException with
    /// `excess`, a pattern that says what grew too large.
    void SetLimit(std::int64_t bytes, const char* excess = kLargerThanLimit) noexcept
    {
        limit_ = bytes;
        excess_ = excess;
    }

    /// The next byte, or nothing at the end of the data.
    std::optional<std::uint8_t> Take()
    {
        if (position_ == filled_ && !Refill())
            return std::nullopt;
        return block_[position_++];
    }

    /// The bytes read ahead and not yet taken, after reading more if there were none. Empty at the end of the data.
    /// Good until the next call.
    std::span<const std::uint8_t> Peek()
    {
        if (position_ == filled_)
            Refill();
        return {block_.data() + position_, filled_ - position_};
    }

    /// Takes `count` of the bytes that Peek() gave.
    void Skip(std::size_t count) noexcept { position_ += count; }

    /// How many bytes are read ahead and not yet taken, without reading more.
    std::size_t GetBuffered() const noexcept { return filled_ - position_; }

private:
    bool Refill();

    YStream& source_;
    std::vector<std::uint8_t> block_;
    std::size_t filled_ = 0;
    std::size_t position_ = 0;
    std::int64_t delivered_ = 0; ///< by the source, in all
    std::int64_t limit_ = kNoLimit;
    const char* excess_ = kLargerThanLimit;
};
