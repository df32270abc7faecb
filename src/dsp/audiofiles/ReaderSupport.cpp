#include "dsp/audiofiles/ReaderSupport.h"

#include "core/object/YException.h"
#include "dsp/audiofiles/YAudioData.h"
#include "dsp/primitives/SampleRates.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace YAudioFile
{
namespace
{
constexpr std::int64_t kBytesPerMegabyte = 1024 * 1024;

} // namespace

std::optional<std::int64_t> FindBytesLeft(YStream& stream)
{
    if (!stream.CanTellSize())
        return std::nullopt;
    return std::max<std::int64_t>(stream.GetSize() - stream.GetPosition(), 0);
}

std::int64_t CountBytesLeft(YStream& stream)
{
    return FindBytesLeft(stream).value_or(0);
}

void CheckFormat(int channelCount, double sampleRate)
{
    if (channelCount < 1 || channelCount > YAudioData::kMaxChannels)
        ThrowInvalidFileContents("Invalid number of channels.");
    if (!(sampleRate >= 1.0 && sampleRate <= kHighestSampleRate))
        ThrowInvalidFileContents("Invalid sample rate.");
}

YAudioTooLong::YAudioTooLong(std::int64_t maxBytes)
    : YException(FormatText("The audio file is too long: its samples would take more than {0} MB of memory.",
                            maxBytes / kBytesPerMegabyte),
                 YErrorCode::InvalidData)
{
}

YAudioTooLong::YAudioTooLong(std::int64_t sampleCount, std::int64_t maxBytes)
    : YException(FormatText("The audio file is too long: its samples would take {0} MB of memory, more than {1} MB.",
                            (sampleCount * std::int64_t{sizeof(float)} + kBytesPerMegabyte - 1) / kBytesPerMegabyte,
                            maxBytes / kBytesPerMegabyte),
                 YErrorCode::InvalidData)
{
}

void CheckDecodedSize(std::int64_t sampleCount, std::int64_t maxBytes)
{
    if (sampleCount > maxBytes / static_cast<std::int64_t>(sizeof(float)))
        throw YAudioTooLong(sampleCount, maxBytes);
}

void StartClip(YAudioData& data, int channelCount, std::int64_t length, std::int64_t maxBytes)
{
    CheckDecodedSize(length * channelCount, maxBytes);
    if (!std::in_range<int>(length))
        throw YAudioTooLong(length * channelCount, maxBytes);
    data.StartAppending(channelCount, static_cast<int>(length));
}

void MakeRoom(YAudioData& data, std::int64_t count, std::int64_t maxBytes)
{
    // Enough for a few seconds of most clips, and not so much that a short one takes much more than it needs.
    constexpr std::int64_t kLeastGrowth = 1 << 18;
    const std::int64_t length = std::int64_t{data.GetAppendedLength()} + count;
    const std::int64_t capacity = data.GetCapacity();
    if (length <= capacity)
        return;
    const std::int64_t most = std::min<std::int64_t>(maxBytes / std::int64_t{sizeof(float)} / data.GetChannelCount(),
                                                     std::numeric_limits<int>::max());
    if (length > most)
        throw YAudioTooLong(maxBytes);
    data.Reserve(static_cast<int>(std::min(std::max(capacity + kLeastGrowth, length), most)));
}

bool IsPlaceholderSize(std::uint32_t size)
{
    // The top eighth of a signed size and all above. No chunk stated so large fits the default budget in any sample
    // width, so only a file that holds less than it states, and could not be read before, reads differently.
    constexpr std::uint32_t kLeastPlaceholder = 0x70000000;
    return size >= kLeastPlaceholder;
}

void ReadPCM(YAudioData& data, YStream& stream, PCMExtent extent, PCMLayout layout, const YString& reason,
             std::int64_t maxBytes)
{
    constexpr std::int64_t kBlockBytes = 64 * 1024;
    YAudioData::CheckPCMBits(layout.bits);
    const std::int64_t frameSize = std::int64_t{layout.bits / 8} * layout.channelCount;
    if (!extent.isPlaceholder)
        CheckDecodedSize(extent.byteCount / frameSize * layout.channelCount, maxBytes);
    const std::int64_t held = std::min(extent.byteCount, CountBytesLeft(stream));
    StartClip(data, layout.channelCount, held / frameSize, maxBytes);

    std::vector<std::uint8_t> block(static_cast<std::size_t>(kBlockBytes / frameSize * frameSize));
    for (std::int64_t left = extent.byteCount; left > 0;)
    {
        const auto wanted = static_cast<std::int32_t>(std::min<std::int64_t>(left, std::ssize(block)));
        const std::int32_t count = stream.ReadFully(block.data(), wanted);
        if (count != wanted && !extent.isPlaceholder)
            ThrowInvalidFileContents(reason);
        // The block holds whole frames, so only the last one read can be cut short.
        left = count == wanted ? left - wanted : 0;
        MakeRoom(data, count / frameSize, maxBytes);
        data.AppendPCM(std::span(block).first(static_cast<std::size_t>(count)), layout.bits, layout.isFloat,
                       layout.order);
    }
    data.FinishAppending();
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

void SkipChunk(YStream& stream, std::int32_t size, std::int32_t consumed)
{
    // Going backwards could make the walk over the chunks endless.
    if (size < consumed)
        ThrowInvalidFileContents("Invalid chunk length.");
    const std::int64_t rest = std::int64_t{size} + size % 2 - consumed;
    // Not past the end where the stream tells it; one that cannot, as a pipe, stops there by itself.
    stream.Seek(std::min(rest, FindBytesLeft(stream).value_or(rest)), YSeekOrigin::Current);
}
} // namespace YAudioFile
