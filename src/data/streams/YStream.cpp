/*
 * Supplies the default behaviour of streams. Basic services throw until a subclass overrides them,
 * while lines, fills, forward seeks and copies are built on Read() and Write(). ReadFully() evens
 * out short reads, and CopyTo() and the block-wise skipping in Seek() rely on it to take a short
 * block as the end of the data. ReadAllText() and ReadAllAsHex() collect the content in a memory
 * stream through CopyTo().
 */
#include "data/streams/YStream.h"

#include "core/object/YException.h"
#include "data/streams/YHexaStream.h"
#include "data/streams/YMemoryStream.h"

#include <algorithm>
#include <array>

namespace
{

constexpr std::int32_t kScratchSize = 1024;
constexpr std::int32_t kCopyBlockSize = 4096;
constexpr std::int32_t kLineChunkSize = 256;

} // namespace

YStream* YStream::GetSubstream()
{
    ThrowNotImplemented("return substream");
}

void YStream::Write(const void*, std::int32_t)
{
    ThrowNotImplemented("write to stream");
}

void YStream::WriteFill(std::int32_t count)
{
    const std::array<char, kScratchSize> zeros{};
    // The count may end below zero: 2500 goes 1476, 452, -572, with writes of 1024, 1024 and 452
    // bytes.
    for (; count > 0; count -= kScratchSize)
        Write(zeros.data(), std::min(count, kScratchSize));
}

std::int32_t YStream::Read(void*, std::int32_t)
{
    ThrowNotImplemented("read from stream");
}

YLineStatus YStream::ReadLineBuffer(char* buffer, std::int32_t capacity)
{
    std::int32_t length = 0;
    YLineStatus status = YLineStatus::BufferFull;
    // One byte stays free for the terminator. A capacity of 1 or less therefore reads nothing and
    // answers BufferFull.
    while (length + 1 < capacity && status == YLineStatus::BufferFull)
    {
        char byte = 0;
        // Data that ends after some stored bytes still makes a whole line. A lone carriage return
        // is not stored, so after it the answer is EndOfStream.
        if (Read(&byte, 1) < 1)
            status = length == 0 ? YLineStatus::EndOfStream : YLineStatus::Complete;
        else if (byte == '\n' || byte == '\0')
            status = YLineStatus::Complete;
        else if (byte != '\r')
            buffer[length++] = byte;
    }
    if (capacity > 0)
        buffer[length] = '\0';
    return status;
}

void YStream::WriteText(const YString& text)
{
    WriteBytes(text.ToDefaultEncoding());
}

void YStream::WriteTextLine(const YString& text)
{
    WriteText(text);
    WriteBytes("\n");
}

void YStream::Seek(std::int64_t offset, YSeekOrigin origin)
{
    std::int64_t distance = GetSeekDistance(offset, origin);
    if (distance < 0)
        ThrowNotImplemented("backward seek in a stream");

    std::array<char, kScratchSize> scratch;
    for (; distance > 0; distance -= kScratchSize)
    {
        const auto wanted = static_cast<std::int32_t>(std::min<std::int64_t>(distance, kScratchSize));
        // A short read means that the data has ended, and the stream stays there.
        if (ReadFully(scratch.data(), wanted) < wanted)
            return;
    }
}

std::int64_t YStream::GetSeekDistance(std::int64_t offset, YSeekOrigin origin)
{
    if (origin == YSeekOrigin::Start)
        return offset - GetPosition();
    // At position 100 of 1000 bytes, an offset of -10 gives a distance of 890.
    if (origin == YSeekOrigin::End)
        return offset + GetSize() - GetPosition();
    if (origin != YSeekOrigin::Current)
        ThrowInvalidSeekOrigin();
    return offset;
}

std::int64_t YStream::GetPosition()
{
    ThrowNotImplemented("get stream position");
}

void YStream::Flush()
{
    ThrowNotImplemented("flush stream");
}

bool YStream::IsEnd()
{
    ThrowNotImplemented("end of stream test");
}

void YStream::Truncate()
{
    ThrowNotImplemented("truncate stream");
}

std::int64_t YStream::GetSize()
{
    ThrowNotImplemented("stream size detection");
}

bool YStream::CanTellSize() noexcept
{
    // Matches GetSize() and GetPosition() here, which throw. A subclass that overrides both has to
    // override this as well.
    return false;
}

bool YStream::IsOpen()
{
    return true;
}

std::int32_t YStream::ReadFully(void* data, std::int32_t size)
{
    std::int32_t total = 0;
    while (total < size)
    {
        // Asks again for the remainder, since a stream may deliver less than was wanted before its
        // end. The -1 of a socket ends the loop without being added to the total.
        const std::int32_t delivered = Read(static_cast<char*>(data) + total, size - total);
        if (delivered < 1)
            break;
        total += delivered;
    }
    return total;
}

void YStream::ReadExactly(void* data, std::int32_t size)
{
    // A size of 0 succeeds without reading; a negative size fails, because ReadFully() returns 0
    // for it.
    if (ReadFully(data, size) != size)
        ThrowReadError();
}

bool YStream::ReadLineText(YString& line)
{
    line.Clear();
    std::array<char, kLineChunkSize> chunk{};
    YLineStatus status = YLineStatus::BufferFull;
    while (status == YLineStatus::BufferFull)
    {
        status = ReadLineBuffer(chunk.data(), kLineChunkSize);
        line.Append(chunk.data());
    }
    // EndOfStream can follow a full chunk: a last line of 255 bytes without a line feed fills the
    // first chunk, and the second call finds nothing. The text gathered by then still counts as a
    // line.
    return !line.IsEmpty() || status != YLineStatus::EndOfStream;
}

YString YStream::ReadLine()
{
    YString line;
    if (!ReadLineText(line))
        ThrowError(YErrorCode::InvalidData, "Could not load a line from stream.");
    return line;
}

YString YStream::ReadAllText(bool fromStart)
{
    // The default Seek() cannot go back, so this needs a stream that can, or one still at its
    // start.
    if (fromStart)
        Seek(0);
    YMemoryStream content;
    CopyTo(content);

    std::string text(content.GetChars());
    // Must come before the removal below, which would drop zero bytes as control characters. The
    // removal compares unsigned bytes, so those from 128 up, the parts of UTF-8 characters, are
    // kept.
    std::ranges::replace(text, '\0', '\n');
    std::erase_if(text, [](unsigned char byte) { return byte < ' ' && byte != '\n' && byte != '\t'; });
    return YString::FromNarrow(text);
}

YString YStream::ReadAllAsHex(bool fromStart)
{
    if (fromStart)
        Seek(0);
    YMemoryStream digits;
    YHexaStream encoder(&digits);
    CopyTo(encoder);
    return YString::FromNarrow(digits.GetChars());
}

void YStream::CopyTo(YStream& target)
{
    std::array<char, kCopyBlockSize> block;
    std::int32_t count = kCopyBlockSize;
    // Content of exactly 8192 bytes takes three rounds; the last gets nothing and writes nothing.
    while (count == kCopyBlockSize)
    {
        count = ReadFully(block.data(), kCopyBlockSize);
        if (count > 0)
            target.Write(block.data(), count);
    }
}

void YStream::ThrowReadError()
{
    ThrowError(YErrorCode::InvalidData, "Could not read required data from stream.");
}

void YStream::ThrowInvalidSeekOrigin()
{
    throw YException("Invalid seek origin.", YErrorCode::InvalidArgument);
}

void YStream::ThrowNotOpen()
{
    ThrowError(YErrorCode::NotInitialized, "Stream has not been initialized.");
}
