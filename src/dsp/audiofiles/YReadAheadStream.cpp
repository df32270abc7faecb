/*
 * Serves small reads and short forward seeks from a block read ahead of the caller, and passes
 * bulk reads straight to the source once that block is empty. The source therefore stands further
 * on than the caller by the bytes still buffered, and seeks and positions are corrected by that
 * amount.
 */
#include "dsp/audiofiles/YReadAheadStream.h"

#include "core/object/YException.h"

#include <algorithm>
#include <cstring>

namespace
{
/// As much as the readers take of their samples at a time.
constexpr std::size_t kBlockBytes = 64 * 1024;
} // namespace

YReadAheadStream::YReadAheadStream(YStream& source)
    : source_(source), buffer_(source, kBlockBytes), canTellSize_(source.CanTellSize())
{
    if (canTellSize_)
        position_ = source.GetPosition();
}

std::int32_t YReadAheadStream::Read(void* data, std::int32_t size)
{
    std::int32_t total = 0;
    while (total < size)
    {
        // Samples in bulk need no stop in the block, once it has given what it held.
        const std::int32_t wanted = size - total;
        // The test takes the whole request, not the rest of it, so a bulk read stays direct to its
        // end. With 1,000 bytes buffered, a read of 40,000 copies those and asks the source for
        // 39,000.
        if (buffer_.GetBuffered() == 0 && static_cast<std::size_t>(size) >= kBlockBytes / 2)
        {
            const std::int32_t count = source_.Read(static_cast<std::uint8_t*>(data) + total, wanted);
            if (count <= 0)
                break;
            total += count;
            continue;
        }
        const std::span<const std::uint8_t> ahead = buffer_.Peek();
        if (ahead.empty())
            break;
        const std::size_t count = std::min(ahead.size(), static_cast<std::size_t>(wanted));
        std::memcpy(static_cast<std::uint8_t*>(data) + total, ahead.data(), count);
        buffer_.Skip(count);
        total += static_cast<std::int32_t>(count);
    }
    // A short read moves the position by what was handed out, not by what was asked for.
    Advance(total);
    return total;
}

void YReadAheadStream::Seek(std::int64_t offset, YSeekOrigin origin)
{
    const std::int64_t distance = GetSeekDistance(offset, origin);
    const auto ahead = static_cast<std::int64_t>(buffer_.GetBuffered());
    if (distance >= 0 && distance <= ahead)
    {
        buffer_.Skip(static_cast<std::size_t>(distance));
    }
    else if (distance > 0 && !canTellSize_)
    {
        Drop(distance);
    }
    else
    {
        // The source stands behind what is read ahead.
        source_.Seek(distance - ahead, YSeekOrigin::Current);
        // Emptied only after the source has moved, so a seek that throws leaves the block and
        // position_ as they were.
        buffer_.Skip(static_cast<std::size_t>(ahead));
    }
    // Drop() may stop short of the distance, but it runs only where position_ is empty, and then
    // this does nothing.
    Advance(distance);
}

std::int64_t YReadAheadStream::GetPosition()
{
    return position_ ? *position_ : source_.GetPosition() - static_cast<std::int64_t>(buffer_.GetBuffered());
}

std::int64_t YReadAheadStream::GetSize()
{
    if (!size_)
        size_ = source_.GetSize();
    return *size_;
}

bool YReadAheadStream::IsEnd()
{
    // The source can be at its end while the block still holds bytes to hand out.
    return buffer_.GetBuffered() == 0 && source_.IsEnd();
}

void YReadAheadStream::Drop(std::int64_t count)
{
    while (count > 0)
    {
        const std::span<const std::uint8_t> ahead = buffer_.Peek();
        if (ahead.empty())
            return;
        const auto taken = static_cast<std::size_t>(std::min<std::int64_t>(count, std::ssize(ahead)));
        buffer_.Skip(taken);
        count -= static_cast<std::int64_t>(taken);
    }
}

void YReadAheadStream::Advance(std::int64_t count) noexcept
{
    if (position_)
        *position_ += count;
}
