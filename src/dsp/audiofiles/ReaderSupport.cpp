#include "dsp/audiofiles/ReaderSupport.h"

#include "core/object/YException.h"
#include "dsp/audiofiles/YAudioData.h"

#include <algorithm>
#include <cmath>

namespace YAudioFile
{
namespace
{
constexpr std::int64_t kBytesPerMegabyte = 1024 * 1024;

/// What is left of a stream that can tell its size and position, or 0.
std::int64_t CountBytesLeft(YStream& stream)
{
    try
    {
        return std::max<std::int64_t>(stream.GetSize() - stream.GetPosition(), 0);
    }
    catch (const YException&)
    {
        return 0;
    }
}
} // namespace

void CheckFormat(int channelCount, double sampleRate)
{
    if (channelCount < 1 || channelCount > YAudioData::kMaxChannels)
        ThrowInvalidFileContents("Invalid number of channels.");
    if (!std::isfinite(sampleRate) || sampleRate < 1.0)
        ThrowInvalidFileContents("Invalid sample rate.");
}

YAudioTooLong::YAudioTooLong(std::int64_t maxBytes)
    : YException(FormatText("The audio file is too long: its samples would take more than {0} MB of memory.",
                            maxBytes / kBytesPerMegabyte),
                 YErrorCode::InvalidData)
{
}

void CheckDecodedSize(std::int64_t sampleCount, std::int64_t maxBytes)
{
    if (sampleCount > maxBytes / static_cast<std::int64_t>(sizeof(float)))
        throw YAudioTooLong(maxBytes);
}

std::int64_t CountPCMSamples(std::int64_t byteCount, int bits)
{
    constexpr int kBitsPerByte = 8;
    return byteCount / std::max(bits / kBitsPerByte, 1);
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view tag)
{
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()).starts_with(tag);
}

std::vector<std::uint8_t> ReadUpTo(YStream& stream, std::int64_t limit)
{
    constexpr std::int64_t kBlockSize = 64 * 1024;
    // Room for what the stream holds at once, so that a long clip is not copied from block to ever larger block.
    std::vector<std::uint8_t> bytes;
    bytes.reserve(std::min(limit, CountBytesLeft(stream)));
    while (std::ssize(bytes) < limit)
    {
        const std::int64_t start = std::ssize(bytes);
        const auto wanted = static_cast<std::int32_t>(std::min(limit - start, kBlockSize));
        bytes.resize(start + wanted);
        const std::int32_t count = std::max(stream.Read(&bytes[start], wanted), 0);
        bytes.resize(start + count);
        if (count == 0)
            break;
    }
    return bytes;
}

std::vector<std::uint8_t> ReadSamples(YStream& stream, std::int64_t count, const YString& reason)
{
    std::vector<std::uint8_t> bytes = ReadUpTo(stream, count);
    if (std::ssize(bytes) < count)
        ThrowInvalidFileContents(reason);
    return bytes;
}

void SkipChunk(YStream& stream, std::int32_t size, std::int32_t consumed)
{
    // Going backwards could make the walk over the chunks endless.
    if (size < consumed)
        ThrowInvalidFileContents("Invalid chunk length.");
    const std::int64_t rest = std::int64_t{size} + size % 2 - consumed;
    stream.Seek(std::min(rest, stream.GetSize() - stream.GetPosition()), YSeekOrigin::Current);
}
} // namespace YAudioFile
