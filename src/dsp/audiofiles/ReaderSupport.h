#pragma once

#include "core/object/YException.h"
#include "data/streams/YStream.h"

#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "dsp/audiofiles/YAudioData.h"

/// What the readers share.
namespace YAudioFile
{
/// Empties a clip for a reader to fill, and empties it again if the reader leaves by an exception: a file that is
/// refused keeps nothing of what was decoded, nor the memory that it took. A reader makes one first of all.
class YClipFilling
{
public:
    explicit YClipFilling(YAudioData& data) noexcept : data_(data), exceptions_(std::uncaught_exceptions())
    {
        data.Reset();
    }

    ~YClipFilling()
    {
        if (std::uncaught_exceptions() > exceptions_)
            data_.Reset();
    }

    YClipFilling(const YClipFilling&) = delete;
    YClipFilling& operator=(const YClipFilling&) = delete;

private:
    YAudioData& data_;
    int exceptions_; ///< in flight when the reader began
};

/// What is left of a stream, if it can tell its size and position.
std::optional<std::int64_t> FindBytesLeft(YStream& stream);

/// What is left of a stream that can tell its size and position, or 0.
std::int64_t CountBytesLeft(YStream& stream);

/// Refuses a clip that the record cannot hold or that could not be played: one at a rate below 1 Hz or above the
/// highest at which a plug-in runs.
void CheckFormat(int channelCount, double sampleRate);

/// What a reader throws for a file whose samples would take more than the caller's budget of bytes. Load() passes it
/// on when it tries the readers in turn: the file was recognised.
class YAudioTooLong final : public YException
{
public:
    /// For samples of which it is known only that they go on past the budget.
    explicit YAudioTooLong(std::int64_t maxBytes);

    /// For a number of samples, over all channels, that the file states or that it holds at least.
    YAudioTooLong(std::int64_t sampleCount, std::int64_t maxBytes);
};

/// Throws YAudioTooLong unless that many samples, over all channels, fit into the budget as 32-bit floats.
void CheckDecodedSize(std::int64_t sampleCount, std::int64_t maxBytes);

/// Empties the clip for decoding into it, with room for `length` samples in each channel (see
/// YAudioData::StartAppending()). Throws YAudioTooLong if they would not fit into the budget.
void StartClip(YAudioData& data, int channelCount, std::int64_t length, std::int64_t maxBytes);

/// Room for `count` more samples in each channel, with some to spare within the budget, so that appending block by
/// block adds room only now and then. Nothing that is appended moves until YAudioData::FinishAppending(). Throws
/// YAudioTooLong when the samples would not fit into the budget.
void MakeRoom(YAudioData& data, std::int64_t count, std::int64_t maxBytes);

bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view tag);

/// Reads a fixed-size record, or refuses the file for `reason`.
template <int Size>
std::array<std::uint8_t, Size> ReadRecord(YStream& stream, const YString& reason)
{
    std::array<std::uint8_t, Size> bytes;
    if (stream.Read(bytes.data(), Size) != Size)
        ThrowInvalidFileContents(reason);
    return bytes;
}

/// Interleaved samples as a file holds them.
struct PCMLayout
{
    int bits;
    int channelCount;
    bool isFloat = false;
    YAudioData::ByteOrder order = YAudioData::ByteOrder::LittleEndian;
};

/// Whether a chunk's 32-bit size is a placeholder, as a writer that cannot go back to fill it in leaves it: one writing
/// to a pipe states about the most that the field holds, 0xFFFFFFFF, 0x7FFFFFFF, or a little less that a limit of its
/// own rounds to whole frames.
bool IsPlaceholderSize(std::uint32_t size);

/// The bytes of samples that a chunk's header states.
struct PCMExtent
{
    std::int64_t byteCount;
    bool isPlaceholder = false; ///< if so, the samples run to the end of the stream, if that comes first
};

/// Reads the bytes of interleaved PCM that `extent` states into the clip block by block. A stated size that would not
/// fit the budget refuses the file at once, and one that the stream ends before refuses it for `reason`; a placeholder
/// refuses it only for what the stream holds. The clip starts with room for what the stream holds, so that no header
/// sizes it alone; an incomplete last frame is dropped.
void ReadPCM(YAudioData& data, YStream& stream, PCMExtent extent, PCMLayout layout, const YString& reason,
             std::int64_t maxBytes);

/// Reads `limit` bytes, or as many as the stream has left. Memory grows with what the stream holds or what arrives,
/// never with `limit`.
std::vector<std::uint8_t> ReadUpTo(YStream& stream, std::int64_t limit);

/// Moves past the body of a RIFF or IFF chunk and the pad byte that follows an odd one, `consumed` bytes into it.
void SkipChunk(YStream& stream, std::int32_t size, std::int32_t consumed = 0);
} // namespace YAudioFile
