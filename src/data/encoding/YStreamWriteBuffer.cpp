#include "data/encoding/YStreamWriteBuffer.h"

#include "data/streams/YStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

YStreamWriteBuffer::YStreamWriteBuffer(YStream& target, std::size_t capacity)
    : target_(target), block_(std::max<std::size_t>(capacity, 1))
{
}

YStreamWriteBuffer::~YStreamWriteBuffer()
{
    try
    {
        Flush();
    }
    catch (...)
    {
        // An exception from a destructor would end the host.
    }
}

void YStreamWriteBuffer::Put(std::string_view bytes)
{
    while (!bytes.empty())
    {
        if (count_ == block_.size())
            Flush();
        const std::size_t count = std::min(bytes.size(), block_.size() - count_);
        std::memcpy(block_.data() + count_, bytes.data(), count);
        count_ += count;
        bytes.remove_prefix(count);
    }
}

void YStreamWriteBuffer::Flush()
{
    // The count goes first, so that the destructor does not repeat a write that failed.
    if (count_ > 0)
        target_.Write(block_.data(), static_cast<std::int32_t>(std::exchange(count_, 0)));
}
