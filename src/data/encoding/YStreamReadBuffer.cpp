#include "data/encoding/YStreamReadBuffer.h"

#include "data/streams/YStream.h"

#include <algorithm>

YStreamReadBuffer::YStreamReadBuffer(YStream& source, std::size_t capacity)
    : source_(source), block_(std::max<std::size_t>(capacity, 1))
{
}

bool YStreamReadBuffer::Refill()
{
    const std::int32_t delivered = source_.Read(block_.data(), static_cast<std::int32_t>(block_.size()));
    position_ = 0;
    filled_ = static_cast<std::size_t>(std::max(delivered, 0));
    return filled_ > 0;
}
