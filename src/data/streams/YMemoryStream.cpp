/*
 * Keeps a byte sequence that is its own, shared with others or outside memory. Reading goes
 * through GetBytes(), which picks the current holder; changes go through MakePrivate(), which
 * copies first unless this stream is the sole owner. The position stays between 0 and the size, so
 * subtracting it from the size cannot wrap around.
 */
#include "data/streams/YMemoryStream.h"

#include "core/object/YException.h"

#include <algorithm>
#include <limits>

namespace
{

constexpr std::int64_t kMaxSize = std::numeric_limits<std::int32_t>::max();

std::size_t ToCount(std::int32_t size)
{
    // Negative sizes count as zero; a bare cast would make them huge.
    return static_cast<std::size_t>(std::max(size, 0));
}

/// The first room is exactly what is asked for; later room doubles until it suffices.
std::size_t GrownCapacity(std::size_t capacity, std::size_t needed)
{
    if (capacity == 0)
        return needed;
    // From a capacity of 100, a need of 350 gives 200, then 400.
    while (capacity < needed)
        capacity *= 2;
    return capacity;
}

} // namespace

void YMemoryStream::Clear()
{
    own_.reset();
    shared_.reset();
    outside_ = {};
    position_ = 0;
}

void YMemoryStream::Attach(const void* data, std::int32_t size)
{
    Clear();
    if (data)
        outside_ = {static_cast<const std::uint8_t*>(data), ToCount(size)};
}

void YMemoryStream::AttachShared(YSharedBytes bytes)
{
    Clear();
    shared_ = std::move(bytes);
}

YSharedBytes YMemoryStream::GetData() const
{
    // Handing out own_ raises its use count, so the next MakePrivate() copies and the caller's
    // bytes stay as they are.
    if (own_)
        return own_;
    if (shared_)
        return shared_;
    return std::make_shared<std::vector<std::uint8_t>>(outside_.begin(), outside_.end());
}

std::span<const std::uint8_t> YMemoryStream::GetBytes() const
{
    if (own_)
        return *own_;
    if (shared_)
        return *shared_;
    return outside_;
}

std::string_view YMemoryStream::GetChars() const
{
    const auto bytes = GetBytes();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::vector<std::uint8_t>& YMemoryStream::MakePrivate()
{
    // A count of 0 means shared, outside or no content; above 1, GetData() or a copied stream
    // holds the same vector. The new vector is built before the old holder is let go, as the view
    // points into it.
    if (own_.use_count() != 1)
    {
        const auto bytes = GetBytes();
        own_ = std::make_shared<std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
        shared_.reset();
        outside_ = {};
    }
    return *own_;
}

void YMemoryStream::Reserve(std::int32_t size)
{
    std::vector<std::uint8_t>& bytes = MakePrivate();
    bytes.reserve(GrownCapacity(bytes.capacity(), ToCount(size)));
    // Cuts but never lengthens: of 10 bytes, a size of 4 keeps 4 and a size of 50 keeps 10. The
    // position is then pulled back to the new end if it lay beyond.
    bytes.resize(std::min(bytes.size(), ToCount(size)));
    position_ = std::min(position_, bytes.size());
}

void YMemoryStream::Compact()
{
    MakePrivate().shrink_to_fit();
}

void YMemoryStream::Write(const void* data, std::int32_t size)
{
    if (size < 1)
        return;
    // Comes before MakePrivate(), so a refused write leaves the stream unchanged.
    if (size > kMaxSize - GetPosition())
        ThrowError(YErrorCode::InvalidData, "Memory stream is too large.");

    std::vector<std::uint8_t>& bytes = MakePrivate();
    const std::size_t end = position_ + ToCount(size);
    if (end > bytes.capacity())
        bytes.reserve(GrownCapacity(bytes.capacity(), end));

    // Bytes beyond the old end are appended, never zero-filled first.
    const auto* source = static_cast<const std::uint8_t*>(data);
    // With 10 bytes and the position at 8, writing 5 overwrites 2, appends 3 and ends at 13.
    const std::size_t overwritten = std::min(bytes.size() - position_, ToCount(size));
    std::copy_n(source, overwritten, bytes.data() + position_);
    bytes.insert(bytes.end(), source + overwritten, source + size);
    position_ = end;
}

std::int32_t YMemoryStream::Read(void* data, std::int32_t size)
{
    const std::size_t count = std::min(ToCount(size), GetBytes().size() - position_);
    std::copy_n(GetCurrentData(), count, static_cast<std::uint8_t*>(data));
    position_ += count;
    return static_cast<std::int32_t>(count);
}

YLineStatus YMemoryStream::ReadLineBuffer(char* buffer, std::int32_t capacity)
{
    const std::string_view content = GetChars();
    std::int32_t length = 0;
    YLineStatus status = IsEnd() ? YLineStatus::EndOfStream : YLineStatus::BufferFull;
    while (length + 1 < capacity && status == YLineStatus::BufferFull)
    {
        // The end of the content stands in for a line feed, so a last line without one is still
        // Complete.
        const char byte = position_ < content.size() ? content[position_++] : '\n';
        if (byte == '\n')
            status = YLineStatus::Complete;
        else if (byte != '\r')
            buffer[length++] = byte;
    }
    if (capacity > 0)
        buffer[length] = '\0';
    return status;
}

void YMemoryStream::Seek(std::int64_t offset, YSeekOrigin origin)
{
    std::int64_t base = 0;
    if (origin == YSeekOrigin::Current)
        base = GetPosition();
    else if (origin == YSeekOrigin::End)
        base = GetSize();
    else if (origin != YSeekOrigin::Start)
        ThrowInvalidSeekOrigin();
    // Clamping the offset, not the sum, keeps huge offsets from overflowing. With 10 bytes and the
    // position at 6, moving by 7 is cut to 4 and ends at 10.
    position_ = static_cast<std::size_t>(base + std::clamp(offset, -base, GetSize() - base));
}
