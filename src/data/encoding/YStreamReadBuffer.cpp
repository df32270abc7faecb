/*
 * Refills the block once it is used up, and counts what the source has delivered against the
 * limit.
 */
#include "data/encoding/YStreamReadBuffer.h"

#include "core/object/YException.h"
#include "data/streams/YStream.h"

#include <algorithm>

namespace
{
constexpr int kMegabyteBits = 20;
} // namespace

YStreamReadBuffer::YStreamReadBuffer(YStream& source, std::size_t capacity)
    : source_(source), block_(std::max<std::size_t>(capacity, 1))
{
}

bool YStreamReadBuffer::Refill()
{
    const std::int32_t delivered = source_.Read(block_.data(), static_cast<std::int32_t>(block_.size()));
    position_ = 0;
    // A negative result is treated like the end of the data.
    filled_ = static_cast<std::size_t>(std::max(delivered, 0));
    delivered_ += static_cast<std::int64_t>(filled_);
    if (delivered_ > limit_)
    {
        // Emptied before throwing, so that a later Take() cannot hand out bytes from beyond the
        // limit.
        filled_ = 0;
        ThrowError(YErrorCode::InvalidData, excess_, limit_ >> kMegabyteBits);
    }
    return filled_ > 0;
}
